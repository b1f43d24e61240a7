#include "Components/SceneComponent.h"

USceneComponent::USceneComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, RelativeLocation(FVector::ZeroVector)
	, RelativeRotation(FRotator::ZeroRotator)
	, bSimulatePhysics(false)
{
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation)
{
	// No attach parent: the world location is the relative one.
	RelativeLocation = NewLocation;
}

FVector USceneComponent::GetForwardVector() const
{
	return GetComponentRotation().Vector();
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation)
{
	RelativeRotation = NewRotation;
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation)
{
	// No attach parent: the world rotation is the relative one.
	SetRelativeRotation(NewRotation);
}

void USceneComponent::SetSimulatePhysics(bool bSimulate)
{
	bSimulatePhysics = bSimulate;
}

bool USceneComponent::IsSimulatingPhysics() const
{
	return bSimulatePhysics;
}
