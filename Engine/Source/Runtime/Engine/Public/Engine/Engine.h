#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine.generated.h"

class UGameInstance;
class UGameViewportClient;
class UWorld;

// The engine object of the running program.
UCLASS(Config = Engine, Transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	UEngine(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY()
	UGameViewportClient* GameViewport;

	// The class that "GameViewportClientClassName" names, as InitializeObjectReferences found it.
	UClass* GameViewportClientClass;

	// Finds the classes that [/Script/Engine.Engine] of GEngineIni names: "GameViewportClientClassName"
	// as "/Script/Package.ClassName"; UGameViewportClient when that is no concrete subclass of it.
	virtual void InitializeObjectReferences();

	// Creates the game viewport client of the configured class for the game instance, with this
	// engine as its outer, initialises it and makes it GameViewport. Once: later calls return
	// that client while it is not being destroyed, and make a new one when it is. Null without a
	// game instance.
	UGameViewportClient* CreateGameViewportClient(UGameInstance* OwningGameInstance);

	// The game viewport client that shows this world, or null.
	UGameViewportClient* GetGameViewportForWorld(const UWorld* InWorld) const;

	// Lays out the game viewport's local players, then has its viewport draw them.
	virtual void RedrawViewports(bool bShouldPresent = true);
};

extern ENGINE_API UEngine* GEngine;
