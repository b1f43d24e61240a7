/*
 * Normalises the ability's constant force directions when it is initialised and puts the owning
 * character back to walking when it ends. The active_ flag and form_ come from the base class,
 * whose version each override calls first. For a held movement, the input handler turns a release
 * into a deactivation.
 */
#include "MovementAbility.h"

#include "FormBase.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

UMovementAbility::UMovementAbility(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, holdToMove_(false)
	, gravityScale_(0.f)
	, speed_(0.f)
{
}

void UMovementAbility::InitAbility()
{
	Super::InitAbility();

	for (FConstMovementForce& Force : constForces_)
	{
		FVector& Direction = Force.force;
		const float SquareSum = Direction.X * Direction.X + Direction.Y * Direction.Y + Direction.Z * Direction.Z;
		// Unordered (not a number) counts as equal to 1, so such a direction is left alone.
		if (!(SquareSum < 1.f || SquareSum > 1.f))
		{
			continue;
		}
		// A vector shorter than 0.1 becomes zero instead of being scaled up: (0.05, 0, 0) has a
		// square sum of 0.0025.
		if (SquareSum < 0.01f)
		{
			Direction = FVector(0.f, 0.f, 0.f);
			continue;
		}
		// For (3, 0, 4) the sum is 25, the scale about 0.2 and the result about (0.6, 0, 0.8).
		const float Scale = FMath::InvSqrt(SquareSum);
		Direction = FVector(Direction.X * Scale, Direction.Y * Scale, Direction.Z * Scale);
	}
}

void UMovementAbility::UpdateAbility(float dt)
{
	Super::UpdateAbility(dt);
}

void UMovementAbility::EndAbility()
{
	Super::EndAbility();

	if (!form_)
	{
		return;
	}
	ACharacter* Character = Cast<ACharacter>(form_->GetOwner());
	if (!Character)
	{
		return;
	}
	if (UCharacterMovementComponent* Movement = Character->GetCharacterMovement())
	{
		Movement->SetMovementMode(MOVE_Walking, 0);
	}
}

void UMovementAbility::HandleInput(bool pressed)
{
	Super::HandleInput(pressed);

	// A release ends a held movement; a press never starts one.
	if (!active_ || !holdToMove_ || pressed)
	{
		return;
	}
	Deactivate();
}
