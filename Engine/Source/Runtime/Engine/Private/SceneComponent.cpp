#include "Components/SceneComponent.h"

USceneComponent::USceneComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, RelativeRotation(FRotator::ZeroRotator)
{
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
