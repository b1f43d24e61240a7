/*
 * Ties a local player to a controller and feeds that player's keys to input components. SetPlayer
 * makes the link and creates the input objects; from then on InputKey hands events to PlayerInput,
 * and each tick builds a stack of components and has PlayerInput process it. The stack runs from
 * the pawn's component at the bottom, through the controller's own, to the pushed ones ordered by
 * priority.
 */
#include "GameFramework/PlayerController.h"

#include "Components/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, Player(nullptr)
	, PlayerInput(nullptr)
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	// Input must reach a paused game, if only to unpause it.
	PrimaryActorTick.bTickEvenWhenPaused = true;
}

void APlayerController::SetPlayer(ULocalPlayer* InPlayer)
{
	if (!InPlayer || IsActorBeingDestroyed() || IsPendingKillOrBeingDestroyed())
	{
		return;
	}
	// Player and PlayerController point at each other, so both old partners are detached before
	// the new link is written. The former player is cleared only if it still points here, as it
	// may have another controller by now.
	if (Player && Player != InPlayer && Player->PlayerController == this)
	{
		Player->PlayerController = nullptr;
	}
	if (InPlayer->PlayerController && InPlayer->PlayerController != this)
	{
		InPlayer->PlayerController->Player = nullptr;
	}
	Player = InPlayer;
	InPlayer->PlayerController = this;
	InitInputSystem();
}

void APlayerController::InitInputSystem()
{
	// A later SetPlayer comes through here again; the existing objects are kept, and with them
	// their mappings and bindings.
	if (!PlayerInput)
	{
		PlayerInput = NewObject<UPlayerInput>(this);
	}
	SetupInputComponent();
}

void APlayerController::SetupInputComponent()
{
	if (InputComponent)
	{
		return;
	}
	InputComponent = NewObject<UInputComponent>(this, UInputComponent::StaticClass(), FName(TEXT("PC_InputComponent0")));
	InputComponent->RegisterComponent();
}

bool APlayerController::IsLocalPlayerController() const
{
	return Player != nullptr;
}

bool APlayerController::IsPaused() const
{
	const UWorld* World = GetWorld();
	return World && World->IsPaused();
}

void APlayerController::Possess(APawn* InPawn)
{
	Super::Possess(InPawn);

	// The pawn restarts only if the base class really made it the current pawn.
	if (InPawn && GetPawn() == InPawn)
	{
		InPawn->PawnClientRestart();
	}
}

void APlayerController::Destroyed()
{
	Super::Destroyed();

	if (Player && Player->PlayerController == this)
	{
		Player->PlayerController = nullptr;
	}
	Player = nullptr;
}

bool APlayerController::InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
	if (!PlayerInput || IsPendingKillOrBeingDestroyed())
	{
		return false;
	}
	return PlayerInput->InputKey(Key, EventType, AmountDepressed, bGamepad);
}

void APlayerController::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
	Super::TickActor(DeltaTime, TickType, ThisTickFunction);

	// Tested after the base tick, so a controller that lost its player or began to be destroyed
	// there processes no input.
	if (IsLocalPlayerController() && !IsPendingKillOrBeingDestroyed())
	{
		PlayerTick(DeltaTime);
	}
}

void APlayerController::PlayerTick(float DeltaTime)
{
	TickPlayerInput(DeltaTime, IsPaused());
}

void APlayerController::TickPlayerInput(const float DeltaSeconds, const bool bGamePaused)
{
	if (PlayerInput)
	{
		ProcessPlayerInput(DeltaSeconds, bGamePaused);
	}
}

void APlayerController::ProcessPlayerInput(const float DeltaTime, const bool bGamePaused)
{
	if (!PlayerInput)
	{
		return;
	}
	InputStackScratch.Reset();
	BuildInputStack(InputStackScratch);
	PlayerInput->ProcessInputStack(InputStackScratch, DeltaTime, bGamePaused);
	// Emptied after the pass so that no raw component pointers stay behind between frames.
	InputStackScratch.Reset();
}

void APlayerController::BuildInputStack(TArray<UInputComponent*>& InputStack)
{
	// The pawn's component is at the bottom: everything above it may take the keys first.
	APawn* ControlledPawn = GetPawn();
	if (ControlledPawn && ControlledPawn->InputComponent)
	{
		InputStack.AddUnique(ControlledPawn->InputComponent);
	}
	if (InputComponent)
	{
		InputStack.AddUnique(InputComponent);
	}
	for (int32 Index = 0; Index < CurrentInputStack.Num(); ++Index)
	{
		if (UInputComponent* Input = CurrentInputStack[Index].Get())
		{
			// AddUnique keeps the first position, so a pushed component that is also the pawn's
			// stays at the bottom.
			InputStack.AddUnique(Input);
		}
		else
		{
			// The decrement cancels the loop's increment; otherwise the entry that slides into
			// this slot would be skipped.
			CurrentInputStack.RemoveAt(Index--);
		}
	}
}

void APlayerController::PushInputComponent(UInputComponent* Input)
{
	if (!Input)
	{
		return;
	}
	// Pushing a component again moves it instead of listing it twice. Get(true) also matches an
	// object already pending kill.
	CurrentInputStack.RemoveAll([Input](const TWeakObjectPtr<UInputComponent>& Entry) { return Entry.Get(true) == Input; });
	for (int32 Index = CurrentInputStack.Num() - 1; Index >= 0; --Index)
	{
		UInputComponent* Existing = CurrentInputStack[Index].Get();
		if (!Existing)
		{
			CurrentInputStack.RemoveAt(Index);
		}
		else if (Existing->Priority <= Input->Priority)
		{
			// The newest of equal priorities goes on top. With priorities 0, 1, 5, pushing a 1
			// passes the 5, stops at index 1 and inserts at 2, giving 0, 1, 1, 5.
			CurrentInputStack.Insert(Input, Index + 1);
			return;
		}
	}
	// Everything left has a higher priority, or the list is empty, so the component goes to the
	// bottom.
	CurrentInputStack.Insert(Input, 0);
}

bool APlayerController::PopInputComponent(UInputComponent* Input)
{
	if (!Input)
	{
		return false;
	}
	return CurrentInputStack.RemoveAll([Input](const TWeakObjectPtr<UInputComponent>& Entry) { return Entry.Get(true) == Input; }) > 0;
}
