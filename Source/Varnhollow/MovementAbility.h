#pragma once

#include "CoreMinimal.h"
#include "Ability.h"
#include "ConstMovementForce.h"
#include "MovementAbility.generated.h"

// An ability for the movement skills of a character. Its values are for content; ending it
// returns the character that owns its form to walking.
UCLASS(BlueprintType, Blueprintable)
class VARNHOLLOW_API UMovementAbility : public UAbility
{
	GENERATED_BODY()

public:
	UMovementAbility(const FObjectInitializer& ObjectInitializer);

	virtual void InitAbility() override;
	virtual void UpdateAbility(float dt) override;
	virtual void EndAbility() override;
	virtual void HandleInput(bool pressed) override;

protected:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Movement")
	bool holdToMove_;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Movement")
	TArray<FConstMovementForce> constForces_;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Movement")
	float gravityScale_;

	UPROPERTY(BlueprintReadWrite, Category = "Movement")
	float speed_;
};
