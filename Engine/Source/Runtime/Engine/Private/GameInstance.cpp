/*
 * Holds the world and the local players of one running game. InitializeStandalone makes the world,
 * which CreateLocalPlayer hands on when it spawns a play actor, so it has to run before that.
 * Shutdown takes the players and then the world down again.
 */
#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

UGameInstance::UGameInstance(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, World(nullptr)
{
}

UEngine* UGameInstance::GetEngine() const
{
	return GEngine;
}

void UGameInstance::InitializeStandalone()
{
	if (World || IsTemplate())
	{
		return;
	}
	World = NewObject<UWorld>();
	World->SetGameInstance(this);
}

void UGameInstance::Shutdown()
{
	// Runs backwards since RemoveLocalPlayer shortens the array, and before DestroyWorld so that
	// the controllers are destroyed while their world still exists.
	for (int32 Index = LocalPlayers.Num() - 1; Index >= 0; --Index)
	{
		RemoveLocalPlayer(LocalPlayers[Index]);
	}
	if (World)
	{
		World->DestroyWorld();
		World = nullptr;
	}
}

ULocalPlayer* UGameInstance::CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnActor)
{
	OutError.Empty();
	// A negative ID asks for the lowest free one: with 0, 1 and 3 taken, the loop stops at 2.
	if (ControllerId < 0)
	{
		ControllerId = 0;
		while (FindLocalPlayerFromControllerId(ControllerId))
		{
			++ControllerId;
		}
	}
	else if (FindLocalPlayerFromControllerId(ControllerId))
	{
		OutError = FString::Printf(TEXT("A local player already exists for controller ID %d"), ControllerId);
		return nullptr;
	}
	if (LocalPlayers.Num() >= MaxLocalPlayers)
	{
		OutError = FString::Printf(TEXT("Maximum number of players (%d) already created. Unable to create more."), MaxLocalPlayers);
		return nullptr;
	}

	ULocalPlayer* NewPlayer = NewObject<ULocalPlayer>(this);
	AddLocalPlayer(NewPlayer, ControllerId);
	// A failed spawn undoes the AddLocalPlayer above, so the caller gets null and no half-made
	// player stays in the list.
	if (bSpawnActor && !NewPlayer->SpawnPlayActor(FString(), OutError, World))
	{
		RemoveLocalPlayer(NewPlayer);
		return nullptr;
	}
	return NewPlayer;
}

// Returns the player's index. A player already listed keeps its index but takes the new
// ControllerId, which is checked for duplicates in CreateLocalPlayer and not here.
int32 UGameInstance::AddLocalPlayer(ULocalPlayer* NewPlayer, int32 ControllerId)
{
	if (!NewPlayer)
	{
		return INDEX_NONE;
	}
	NewPlayer->SetControllerId(ControllerId);
	return LocalPlayers.AddUnique(NewPlayer);
}

bool UGameInstance::RemoveLocalPlayer(ULocalPlayer* ExistingPlayer)
{
	// Looked up first, so that removing a player who is not listed changes nothing.
	const int32 Index = LocalPlayers.Find(ExistingPlayer);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	if (APlayerController* Controller = ExistingPlayer->PlayerController)
	{
		Controller->Destroy();
	}
	ExistingPlayer->PlayerController = nullptr;
	LocalPlayers.RemoveAt(Index);
	ExistingPlayer->MarkPendingKill();
	return true;
}

ULocalPlayer* UGameInstance::GetLocalPlayerByIndex(const int32 Index) const
{
	return LocalPlayers.IsValidIndex(Index) ? LocalPlayers[Index] : nullptr;
}

ULocalPlayer* UGameInstance::FindLocalPlayerFromControllerId(const int32 ControllerId) const
{
	for (ULocalPlayer* LocalPlayer : LocalPlayers)
	{
		if (LocalPlayer && LocalPlayer->GetControllerId() == ControllerId)
		{
			return LocalPlayer;
		}
	}
	return nullptr;
}

APlayerController* UGameInstance::GetFirstLocalPlayerController() const
{
	for (ULocalPlayer* LocalPlayer : LocalPlayers)
	{
		if (LocalPlayer && LocalPlayer->PlayerController)
		{
			return LocalPlayer->PlayerController;
		}
	}
	return nullptr;
}
