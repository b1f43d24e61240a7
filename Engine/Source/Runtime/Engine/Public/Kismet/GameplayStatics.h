#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "GameplayStatics.generated.h"

class APlayerController;

// Game-wide queries and switches for a world, reached through any object in it.
UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UGameplayStatics(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The controller at that index of the world's player controller list, or null.
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
	// False when the object is in no world.
	static bool SetGamePaused(const UObject* WorldContextObject, bool bPaused);
	static bool IsGamePaused(const UObject* WorldContextObject);
};
