#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine.generated.h"

class UGameViewportClient;

// The engine object of the running program.
UCLASS(Config = Engine, Transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	UEngine(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UGameViewportClient* GameViewport;
};

extern ENGINE_API UEngine* GEngine;
