#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SceneComponent.generated.h"

// A component with a location and a rotation. Scene components are not attached to each
// other here, so the world transform is the relative one.
UCLASS(ClassGroup = Utility, BlueprintType)
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USceneComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform")
	FVector RelativeLocation;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform")
	FRotator RelativeRotation;

	// The X axis of the world rotation.
	UFUNCTION(BlueprintCallable, Category = "Transform")
	FVector GetForwardVector() const;

	FVector GetComponentLocation() const { return RelativeLocation; }
	void SetWorldLocation(const FVector& NewLocation);
	FRotator GetComponentRotation() const { return RelativeRotation; }
	void SetRelativeRotation(const FRotator& NewRotation);
	void SetWorldRotation(const FRotator& NewRotation);

	// Stands in for a body that physics moves; there is no physics here, only the switch that
	// keeps movement components off it.
	virtual void SetSimulatePhysics(bool bSimulate);
	virtual bool IsSimulatingPhysics() const;

private:
	bool bSimulatePhysics;
};
