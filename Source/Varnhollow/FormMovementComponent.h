#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "FormMovementComponent.generated.h"

// The custom movement modes of the game's characters: the values of CustomMovementMode while
// the movement mode is MOVE_Custom.
UENUM(BlueprintType)
enum FormMovementMode
{
	FORM_MOVE_Glide UMETA(DisplayName = "Glide"),
	FORM_MOVE_Sprint UMETA(DisplayName = "Sprint"),
	FORM_MOVE_MAX UMETA(Hidden),
};

// Character movement whose custom step pushes a gliding character along its forward vector.
// Everything else about the movement is the engine's.
UCLASS(ClassGroup = Movement, meta = (BlueprintSpawnableComponent))
class VARNHOLLOW_API UFormMovementComponent : public UCharacterMovementComponent
{
	GENERATED_BODY()

public:
	UFormMovementComponent(const FObjectInitializer& ObjectInitializer);

protected:
	// Replaces the engine's step, so K2_UpdateCustomMovement is never raised.
	virtual void PhysCustom(float deltaTime, int32 Iterations) override;

	void ApplyGlideForce(float deltaTime, int32 Iterations);
};
