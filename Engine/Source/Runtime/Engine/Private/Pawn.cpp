/*
 * Tracks the controller of a pawn and gives the pawn an input component while a local player
 * controls it. PossessedBy has to come before PawnClientRestart, which does nothing about input
 * without a local controller. Losing the controller destroys the input component again.
 */
#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "GameFramework/Controller.h"

APawn::APawn(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, Controller(nullptr)
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
}

void APawn::UnPossessed()
{
	Controller = nullptr;
	DestroyPlayerInputComponent();
}

void APawn::Restart()
{
}

void APawn::PawnClientRestart()
{
	Restart();

	// An existing component means the bindings are already set up; running the setup again would
	// add them twice.
	if (!Controller || !Controller->IsLocalPlayerController() || InputComponent)
	{
		return;
	}
	InputComponent = CreatePlayerInputComponent();
	if (!InputComponent)
	{
		return;
	}
	SetupPlayerInputComponent(InputComponent);
	InputComponent->RegisterComponent();
}

void APawn::Destroyed()
{
	Super::Destroyed();

	if (Controller)
	{
		Controller->PawnPendingDestroy(this);
	}
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
	static const FName InputComponentName(TEXT("PawnInputComponent0"));
	return NewObject<UInputComponent>(this, UInputComponent::StaticClass(), InputComponentName);
}

void APawn::SetupPlayerInputComponent(UInputComponent* /*PlayerInputComponent*/)
{
}

void APawn::DestroyPlayerInputComponent()
{
	if (InputComponent)
	{
		InputComponent->DestroyComponent();
		// Cleared so that the next PawnClientRestart builds a new component.
		InputComponent = nullptr;
	}
}
