#include "FormMovementComponent.h"

#include "GameFramework/Actor.h"

UFormMovementComponent::UFormMovementComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void UFormMovementComponent::PhysCustom(float deltaTime, int32 Iterations)
{
	// No Super: the engine's step would raise K2_UpdateCustomMovement. Written so that a delta
	// that is not a number returns as well; the simulated path calls without a time check.
	if (!(deltaTime >= MIN_TICK_TIME))
	{
		return;
	}
	if (CustomMovementMode == FORM_MOVE_Glide)
	{
		ApplyGlideForce(deltaTime, Iterations);
	}
}

void UFormMovementComponent::ApplyGlideForce(float deltaTime, int32 /*Iterations*/)
{
	AActor* Owner = GetOwner();
	if (!Owner)
	{
		return;
	}
	AddForce(Owner->GetActorForwardVector() * deltaTime);
}
