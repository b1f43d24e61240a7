#pragma once

#include "CoreMinimal.h"
#include "Ability.h"
#include "OneShot_Ability.generated.h"

// An ability that ends itself once its elapsed time reaches its duration.
UCLASS(BlueprintType, Blueprintable)
class VARNHOLLOW_API UOneShot_Ability : public UAbility
{
	GENERATED_BODY()

public:
	UOneShot_Ability(const FObjectInitializer& ObjectInitializer);

	virtual bool CanActivate() override;
	virtual void UpdateAbility(float dt) override;
	virtual void HandleInput(bool pressed) override;

private:
	float elapsed_;

protected:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ability")
	float duration_;
};
