#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SceneComponent.generated.h"

// A component with a rotation. Scene components are not attached to each other here, so the
// world rotation is the relative one.
UCLASS(ClassGroup = Utility, BlueprintType)
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USceneComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform")
	FRotator RelativeRotation;

	// The X axis of the world rotation.
	UFUNCTION(BlueprintCallable, Category = "Transform")
	FVector GetForwardVector() const;

	FRotator GetComponentRotation() const { return RelativeRotation; }
	void SetRelativeRotation(const FRotator& NewRotation);
	void SetWorldRotation(const FRotator& NewRotation);
};
