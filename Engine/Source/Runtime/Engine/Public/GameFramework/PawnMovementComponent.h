#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"
#include "PawnMovementComponent.generated.h"

class APawn;

// A movement component that updates a component of a pawn.
UCLASS(Abstract)
class ENGINE_API UPawnMovementComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	UPawnMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The pawn owner is the updated component's owner, or none when that is no pawn.
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

	APawn* GetPawnOwner() const { return PawnOwner; }

protected:
	UPROPERTY(Transient)
	APawn* PawnOwner;
};
