#include "OneShot_Ability.h"

UOneShot_Ability::UOneShot_Ability(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, elapsed_(0.f)
	, duration_(0.f)
{
}

bool UOneShot_Ability::CanActivate()
{
	// Only asked for an enabled, inactive ability, so this is where an activation begins.
	elapsed_ = 0.f;
	return true;
}

void UOneShot_Ability::UpdateAbility(float dt)
{
	Super::UpdateAbility(dt);

	elapsed_ += dt;
	if (elapsed_ >= duration_)
	{
		Deactivate();
	}
}

void UOneShot_Ability::HandleInput(bool pressed)
{
	Super::HandleInput(pressed);

	if (pressed)
	{
		Activate();
	}
}
