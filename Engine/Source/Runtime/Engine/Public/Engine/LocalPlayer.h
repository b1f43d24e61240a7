#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LocalPlayer.generated.h"

class APlayerController;
class UGameInstance;
class UGameViewportClient;
class UWorld;

// A player at this machine, known by the id of the input device it plays with.
UCLASS(Transient)
class ENGINE_API ULocalPlayer : public UObject
{
	GENERATED_BODY()

public:
	ULocalPlayer(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY()
	APlayerController* PlayerController;

	// The client that lays this player out.
	UPROPERTY()
	UGameViewportClient* ViewportClient;

	// This player's view as fractions of the viewport: its size and its top-left corner.
	FVector2D Size;
	FVector2D Origin;

	int32 GetControllerId() const { return ControllerId; }
	void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }

	// Spawns this player's controller in the world; false with a reason when it cannot.
	virtual bool SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld);

	UGameInstance* GetGameInstance() const;
	virtual UWorld* GetWorld() const override;

private:
	int32 ControllerId;
};
