#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Pawn.generated.h"

class AController;
class UInputComponent;

// An actor that a controller possesses. A local player's controller gives it an input
// component when it possesses it; it loses that component when it is unpossessed.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	APawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY()
	AController* Controller;

	AController* GetController() const { return Controller; }
	template<class T>
	T* GetController() const
	{
		return Cast<T>(Controller);
	}

	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();
	virtual void Restart();
	// Restarts the pawn for the local player controller that possesses it: sets up its input.
	virtual void PawnClientRestart();
	virtual void Destroyed() override;

protected:
	virtual UInputComponent* CreatePlayerInputComponent();
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent);
	virtual void DestroyPlayerInputComponent();
};
