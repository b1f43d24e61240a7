#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Character.generated.h"

class UCharacterMovementComponent;

// A pawn that walks: a root component that stands in for its capsule, and a character
// movement component that moves it. A derived class picks another movement component class
// with SetDefaultSubobjectClass on CharacterMovementComponentName.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API ACharacter : public APawn
{
	GENERATED_BODY()

public:
	ACharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	static FName CharacterMovementComponentName;
	static FName CapsuleComponentName;

	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
	USceneComponent* GetCapsuleComponent() const { return CapsuleComponent; }

	// Raised by the engine's custom movement step with the step's delta time.
	UFUNCTION(BlueprintImplementableEvent, meta = (DisplayName = "UpdateCustomMovement"))
	void K2_UpdateCustomMovement(float DeltaTime);

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character", meta = (AllowPrivateAccess = "true"))
	UCharacterMovementComponent* CharacterMovement;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character", meta = (AllowPrivateAccess = "true"))
	USceneComponent* CapsuleComponent;
};
