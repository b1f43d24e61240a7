/*
 * Moves one scene component on behalf of its actor. Registration activates the movement component
 * and picks what it moves, after which MoveUpdatedComponent can shift it.
 */
#include "GameFramework/MovementComponent.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, UpdatedComponent(nullptr)
	, Velocity(FVector::ZeroVector)
{
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	PrimaryComponentTick.bCanEverTick = true;
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	UpdatedComponent = NewUpdatedComponent;
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta)
{
	if (!UpdatedComponent)
	{
		return false;
	}
	UpdatedComponent->SetWorldLocation(UpdatedComponent->GetComponentLocation() + Delta);
	return true;
}

void UMovementComponent::OnRegister()
{
	Super::OnRegister();

	// As the engine's movement components auto-activate, so that they tick and take forces.
	if (!IsActive())
	{
		Activate();
	}
	AActor* Owner = GetOwner();
	// A component chosen before registration is kept; otherwise the owner's root is used. The
	// setter is called even for an unchanged component, so an override can refresh what it derives
	// from it.
	SetUpdatedComponent(UpdatedComponent ? UpdatedComponent : (Owner ? Owner->GetRootComponent() : nullptr));
}
