#pragma once

#include "CoreMinimal.h"
#include "MovementAbility.h"
#include "TestMovementAbility.generated.h"

class UFormBase;

// A movement ability that test code hands a form and forces natively: content can do
// neither, and nothing in the module does it.
UCLASS()
class UTestMovementAbility : public UMovementAbility
{
	GENERATED_BODY()

public:
	UTestMovementAbility(const FObjectInitializer& ObjectInitializer);

	void SetForm(UFormBase* Form) { form_ = Form; }
	TArray<FConstMovementForce>& GetForces() { return constForces_; }
	void SetHoldToMove(bool bHold) { holdToMove_ = bHold; }
	bool GetActive() const { return active_; }
};
