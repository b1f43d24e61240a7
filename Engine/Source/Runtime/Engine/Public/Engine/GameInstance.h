#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameInstance.generated.h"

class APlayerController;
class UEngine;
class ULocalPlayer;
class UWorld;

// The running game: its world and its local players.
UCLASS(Transient, BlueprintType, Blueprintable)
class ENGINE_API UGameInstance : public UObject
{
	GENERATED_BODY()

public:
	UGameInstance(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	virtual UWorld* GetWorld() const override { return World; }
	UEngine* GetEngine() const;

	// Creates the game's world, once.
	virtual void InitializeStandalone();
	// Removes the local players and destroys the world.
	virtual void Shutdown();

	// Creates a local player for the input device; a negative id takes the lowest free one.
	// With bSpawnActor its controller is spawned in the world. Null with a reason when the id
	// is taken, all player slots are used or the controller cannot be spawned.
	ULocalPlayer* CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnActor);
	int32 AddLocalPlayer(ULocalPlayer* NewPlayer, int32 ControllerId);
	// Destroys the player's controller too.
	bool RemoveLocalPlayer(ULocalPlayer* ExistingPlayer);

	int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }
	ULocalPlayer* GetLocalPlayerByIndex(const int32 Index) const;
	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	ULocalPlayer* FindLocalPlayerFromControllerId(const int32 ControllerId) const;
	APlayerController* GetFirstLocalPlayerController() const;

	static constexpr int32 MaxLocalPlayers = 4;

private:
	UPROPERTY()
	UWorld* World;

	TArray<ULocalPlayer*> LocalPlayers;
};
