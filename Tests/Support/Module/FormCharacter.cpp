/*
 * Makes the character build a form movement component in place of the stock one.
 */
#include "FormCharacter.h"

#include "FormMovementComponent.h"

AFormCharacter::AFormCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UFormMovementComponent>(ACharacter::CharacterMovementComponentName))
{
}
