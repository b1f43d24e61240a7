/*
 * Pairs a controller with one pawn and updates both sides of the link together. The controller
 * enters its world's list in PostInitializeComponents and leaves it in Destroyed, after letting go
 * of its pawn.
 */
#include "GameFramework/Controller.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

AController::AController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, Pawn(nullptr)
{
	PrimaryActorTick.bCanEverTick = true;
}

void AController::Possess(APawn* InPawn)
{
	if (!InPawn || InPawn->IsActorBeingDestroyed() || InPawn->IsPendingKillOrBeingDestroyed() || IsActorBeingDestroyed() || IsPendingKillOrBeingDestroyed())
	{
		return;
	}
	// Both old links, this controller's pawn and the target's controller, are cut before the new
	// one is made.
	if (Pawn && Pawn != InPawn)
	{
		UnPossess();
	}
	if (InPawn->Controller && InPawn->Controller != this)
	{
		InPawn->Controller->UnPossess();
	}
	InPawn->PossessedBy(this);
	SetPawn(InPawn);
	InPawn->Restart();
}

void AController::UnPossess()
{
	APawn* OldPawn = Pawn;
	if (!OldPawn)
	{
		return;
	}
	SetPawn(nullptr);
	// The pawn is told only if it still names this controller, so its link to another controller
	// is left alone.
	if (OldPawn->Controller == this)
	{
		OldPawn->UnPossessed();
	}
}

void AController::PawnPendingDestroy(APawn* InPawn)
{
	if (InPawn && InPawn == Pawn)
	{
		UnPossess();
	}
}

void AController::SetPawn(APawn* InPawn)
{
	Pawn = InPawn;
}

bool AController::IsPlayerController() const
{
	return IsA(APlayerController::StaticClass());
}

bool AController::IsLocalPlayerController() const
{
	return false;
}

void AController::PostInitializeComponents()
{
	Super::PostInitializeComponents();

	if (UWorld* World = GetWorld())
	{
		World->AddController(this);
	}
}

void AController::Destroyed()
{
	Super::Destroyed();

	UnPossess();
	if (UWorld* World = GetWorld())
	{
		World->RemoveController(this);
	}
}
