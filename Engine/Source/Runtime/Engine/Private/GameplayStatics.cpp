/*
 * Static helpers that resolve a context object to its world, then ask that world for a player
 * controller or for its pause state, or change that state. A null context object or one without a
 * world gives null or false.
 */
#include "Kismet/GameplayStatics.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

namespace
{
	UWorld* GetWorldFromContextObject(const UObject* WorldContextObject)
	{
		return WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	}
}

UGameplayStatics::UGameplayStatics(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	UWorld* World = GetWorldFromContextObject(WorldContextObject);
	if (!World || PlayerIndex < 0)
	{
		return nullptr;
	}
	int32 Index = 0;
	for (FConstPlayerControllerIterator Iterator = World->GetPlayerControllerIterator(); Iterator; ++Iterator)
	{
		// Index counts iterator steps, so PlayerIndex 1 returns the second entry visited. With two
		// entries, PlayerIndex 2 runs off the end and gives null.
		if (Index == PlayerIndex)
		{
			return Iterator->Get();
		}
		++Index;
	}
	return nullptr;
}

bool UGameplayStatics::SetGamePaused(const UObject* WorldContextObject, bool bPaused)
{
	UWorld* World = GetWorldFromContextObject(WorldContextObject);
	if (!World)
	{
		return false;
	}
	World->SetPaused(bPaused);
	return true;
}

bool UGameplayStatics::IsGamePaused(const UObject* WorldContextObject)
{
	const UWorld* World = GetWorldFromContextObject(WorldContextObject);
	return World && World->IsPaused();
}
