#include "Ability.h"

UAbility::UAbility(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, active_(false)
	, enabled_(false)
	, form_(nullptr)
	, type_(AbilityType::NUM_TYPES)
	, name_(TEXT("UNAMED_ABILITY"))
	, actionName_(TEXT("UNAMED_ACTION"))
{
}

// In every operation the hook runs first, the event second and the state changes last, so
// handlers still see the state from before the operation.

void UAbility::Activate()
{
	if (active_)
	{
		return;
	}
	if (!enabled_)
	{
		return;
	}
	if (!CanActivate())
	{
		return;
	}
	StartAbility();
	OnAbilityStart();
	active_ = true;
}

void UAbility::Deactivate()
{
	if (!active_)
	{
		return;
	}
	EndAbility();
	OnAbilityEnd();
	active_ = false;
}

void UAbility::Disable()
{
	enabled_ = false;
	if (!active_)
	{
		return;
	}
	EndAbility();
	OnAbilityEnd();
	active_ = false;
}

void UAbility::Enable()
{
	enabled_ = true;
}

bool UAbility::IsActive() const
{
	return active_;
}

bool UAbility::IsEnabled() const
{
	return enabled_;
}

bool UAbility::CanActivate()
{
	return true;
}

void UAbility::InitAbility()
{
}

void UAbility::StartAbility()
{
}

void UAbility::UpdateAbility(float /*dt*/)
{
}

void UAbility::EndAbility()
{
}

void UAbility::HandleInput(bool /*pressed*/)
{
}
