/*
 * Forwards construction to the movement ability and sets no defaults.
 */
#include "TestMovementAbility.h"

UTestMovementAbility::UTestMovementAbility(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}
