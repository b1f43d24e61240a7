/*
 * Makes the base constructor create a UFormMovementComponent in place of the character's default
 * movement component.
 */
#include "DemoHero.h"

#include "FormMovementComponent.h"

ADemoHero::ADemoHero(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UFormMovementComponent>(ACharacter::CharacterMovementComponentName))
{
}
