/*
 * Starts both times at zero, leaving the real values to content defaults.
 */
#include "Charged_Ability.h"

UCharged_Ability::UCharged_Ability(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, duration_(0.f)
	, chargeTime_(0.f)
{
}
