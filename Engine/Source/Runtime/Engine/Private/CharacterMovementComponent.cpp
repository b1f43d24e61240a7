/*
 * Moves a character by its velocity on each tick, after turning the forces gathered since the last
 * step into velocity. TickComponent picks the path by network role: PerformMovement applies the
 * forces and goes through StartNewPhysics, while SimulateMovement only carries the present
 * velocity on. Both need the UpdatedComponent and the CharacterOwner that SetUpdatedComponent
 * establishes, and HasValidData tests them again at each of these stages.
 */
#include "GameFramework/CharacterMovementComponent.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Character.h"

const float UCharacterMovementComponent::MIN_TICK_TIME = 1e-6f;

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, MovementMode(MOVE_Walking)
	, CustomMovementMode(0)
	, Mass(100.f)
	, MaxSimulationIterations(8)
	, CharacterOwner(nullptr)
	, PendingForceToApply(FVector::ZeroVector)
{
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	if (!HasValidData())
	{
		return;
	}
	// Without networking every controller is local, so a character with authority is moved
	// here whether it is possessed or not.
	if (CharacterOwner->Role > ROLE_SimulatedProxy)
	{
		PerformMovement(DeltaTime);
	}
	else if (CharacterOwner->Role == ROLE_SimulatedProxy)
	{
		SimulateMovement(DeltaTime);
	}
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	Super::SetUpdatedComponent(NewUpdatedComponent);

	CharacterOwner = Cast<ACharacter>(PawnOwner);
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
	// MOVE_MAX only counts the modes; it has no step to run.
	if (NewMovementMode >= MOVE_MAX)
	{
		return;
	}
	// The custom number is kept only with MOVE_Custom: SetMovementMode(MOVE_Walking, 3) stores 0.
	if (NewMovementMode != MOVE_Custom)
	{
		NewCustomMode = 0;
	}
	MovementMode = NewMovementMode;
	CustomMovementMode = NewCustomMode;
}

void UCharacterMovementComponent::AddForce(FVector Force)
{
	if (Force.IsZero() || MovementMode == MOVE_None || !IsActive() || !HasValidData())
	{
		return;
	}
	// Written so that a mass that is not a number is refused as well.
	if (!(Mass > SMALL_NUMBER))
	{
		return;
	}
	// Stores acceleration, not force, and sums the calls until the next PerformMovement. With a
	// mass of 100, a force of 1000 along X adds 10 here; a step of 0.1 then adds 1 to Velocity.X
	// in ApplyAccumulatedForces.
	PendingForceToApply += Force / Mass;
}

bool UCharacterMovementComponent::HasValidData() const
{
	return UpdatedComponent && CharacterOwner && !CharacterOwner->IsActorBeingDestroyed() && !CharacterOwner->IsPendingKillOrBeingDestroyed();
}

void UCharacterMovementComponent::PerformMovement(float DeltaTime)
{
	if (!HasValidData())
	{
		return;
	}
	ApplyAccumulatedForces(DeltaTime);
	StartNewPhysics(DeltaTime, 0);
}

void UCharacterMovementComponent::ApplyAccumulatedForces(float DeltaSeconds)
{
	Velocity += PendingForceToApply * DeltaSeconds;
	// Cleared so that a force counts for one step only.
	PendingForceToApply = FVector::ZeroVector;
}

void UCharacterMovementComponent::StartNewPhysics(float deltaTime, int32 Iterations)
{
	// PerformMovement passes 0 iterations, so a MaxSimulationIterations of 0 or less stops this
	// path entirely.
	if (deltaTime < MIN_TICK_TIME || Iterations >= MaxSimulationIterations || !HasValidData())
	{
		return;
	}
	// A body driven by the physics simulation must not be moved by this component as well.
	if (UpdatedComponent->IsSimulatingPhysics())
	{
		return;
	}
	switch (MovementMode)
	{
	// These modes share one straight move: a velocity of 300 over a step of 0.02 asks for a move
	// of 6.
	case MOVE_Walking:
	case MOVE_NavWalking:
	case MOVE_Falling:
	case MOVE_Swimming:
	case MOVE_Flying:
		MoveUpdatedComponent(Velocity * deltaTime);
		break;
	case MOVE_Custom:
		PhysCustom(deltaTime, Iterations);
		break;
	default:
		break;
	}
}

void UCharacterMovementComponent::SimulateMovement(float DeltaTime)
{
	if (!HasValidData())
	{
		return;
	}
	// The engine's smooth move of a simulated character.
	if (MovementMode == MOVE_Custom)
	{
		PhysCustom(DeltaTime, 0);
		return;
	}
	if (MovementMode != MOVE_None)
	{
		MoveUpdatedComponent(Velocity * DeltaTime);
	}
}

void UCharacterMovementComponent::PhysCustom(float deltaTime, int32 /*Iterations*/)
{
	if (CharacterOwner)
	{
		CharacterOwner->K2_UpdateCustomMovement(deltaTime);
	}
}
