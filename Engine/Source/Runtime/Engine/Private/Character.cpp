/*
 * Builds a character from a scene component as its root and a movement component that moves that
 * root.
 */
#include "GameFramework/Character.h"

#include "Components/SceneComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));
FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));

ACharacter::ACharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, CharacterMovement(nullptr)
	, CapsuleComponent(nullptr)
{
	CapsuleComponent = CreateDefaultSubobject<USceneComponent>(CapsuleComponentName);
	SetRootComponent(CapsuleComponent);

	CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
	if (CharacterMovement)
	{
		// Also sets the movement component's CharacterOwner, without which HasValidData fails and
		// no movement runs.
		CharacterMovement->SetUpdatedComponent(CapsuleComponent);
	}
}
