#pragma once

#include "CoreMinimal.h"
#include "Ability.h"
#include "Charged_Ability.generated.h"

// An ability whose duration and charge time are values for content.
UCLASS(BlueprintType, Blueprintable)
class VARNHOLLOW_API UCharged_Ability : public UAbility
{
	GENERATED_BODY()

public:
	UCharged_Ability(const FObjectInitializer& ObjectInitializer);

protected:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ability")
	float duration_;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ability")
	float chargeTime_;
};
