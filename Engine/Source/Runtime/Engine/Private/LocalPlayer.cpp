/*
 * Connects a local player to a world by spawning a player controller there and attaching it. The
 * player's own world comes from the game instance that is its outer, and is null without one. A
 * failed spawn returns false and puts the reason in OutError.
 */
#include "Engine/LocalPlayer.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

ULocalPlayer::ULocalPlayer(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, PlayerController(nullptr)
	, ViewportClient(nullptr)
	, Size(0.f, 0.f)
	, Origin(0.f, 0.f)
	, ControllerId(0)
{
}

bool ULocalPlayer::SpawnPlayActor(const FString& /*URL*/, FString& OutError, UWorld* InWorld)
{
	if (!InWorld || InWorld->IsTearingDown())
	{
		OutError = FString::Printf(TEXT("Could not spawn the controller of the player with ControllerId %d: there is no world"), ControllerId);
		return false;
	}
	APlayerController* NewController = InWorld->SpawnActor<APlayerController>();
	if (!NewController)
	{
		OutError = FString::Printf(TEXT("Could not spawn the controller of the player with ControllerId %d"), ControllerId);
		return false;
	}
	// SetPlayer fills in both directions of the link, so PlayerController is not assigned here.
	NewController->SetPlayer(this);
	return true;
}

UGameInstance* ULocalPlayer::GetGameInstance() const
{
	return Cast<UGameInstance>(GetOuter());
}

UWorld* ULocalPlayer::GetWorld() const
{
	const UGameInstance* GameInstance = GetGameInstance();
	return GameInstance ? GameInstance->GetWorld() : nullptr;
}
