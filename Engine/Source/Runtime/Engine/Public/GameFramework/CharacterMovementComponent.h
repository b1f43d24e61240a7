#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PawnMovementComponent.h"
#include "CharacterMovementComponent.generated.h"

class ACharacter;

// Moves a character in its movement mode. Each tick of a character with authority is one
// movement update: the forces added since the last one change the velocity, then the mode's
// step runs. A simulated proxy only plays its movement out. Modes other than MOVE_Custom move
// the updated component by velocity times delta; there is no floor, water or collision here.
UCLASS(Config = Engine)
class ENGINE_API UCharacterMovementComponent : public UPawnMovementComponent
{
	GENERATED_BODY()

public:
	UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Shorter steps are not simulated.
	static const float MIN_TICK_TIME;

	UPROPERTY(BlueprintReadOnly, Category = "Character Movement: MovementMode")
	TEnumAsByte<EMovementMode> MovementMode;

	// The sub-mode while MovementMode is MOVE_Custom; 0 otherwise.
	UPROPERTY(BlueprintReadOnly, Category = "Character Movement: MovementMode")
	uint8 CustomMovementMode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float Mass;

	// Steps that one update may split into, at most.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Character Movement (General Settings)")
	int32 MaxSimulationIterations;

	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

	// MOVE_MAX is ignored; the custom sub-mode counts only for MOVE_Custom.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|CharacterMovement")
	virtual void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);

	// Accumulates Force / Mass for the next movement update.
	virtual void AddForce(FVector Force);

	// An updated component and a character owner that is not being destroyed.
	virtual bool HasValidData() const;

	// The step of the current mode, unless the step is too short, the iterations are used up,
	// the data is not valid or physics moves the updated component.
	virtual void StartNewPhysics(float deltaTime, int32 Iterations);

	// The movement of a simulated proxy: the custom step runs whatever the delta.
	virtual void SimulateMovement(float DeltaTime);

	ACharacter* GetCharacterOwner() const { return CharacterOwner; }

protected:
	virtual void PerformMovement(float DeltaTime);
	virtual void ApplyAccumulatedForces(float DeltaSeconds);
	// The engine's step raises the character's K2_UpdateCustomMovement.
	virtual void PhysCustom(float deltaTime, int32 Iterations);

	UPROPERTY(Transient)
	ACharacter* CharacterOwner;

	UPROPERTY()
	FVector PendingForceToApply;
};
