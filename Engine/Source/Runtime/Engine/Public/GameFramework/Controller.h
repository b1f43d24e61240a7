#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Controller.generated.h"

class APawn;

// Possesses at most one pawn at a time.
UCLASS(Abstract, NotBlueprintable)
class ENGINE_API AController : public AActor
{
	GENERATED_BODY()

public:
	AController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Takes the pawn from its previous controller, and gives up this controller's previous pawn.
	virtual void Possess(APawn* InPawn);
	virtual void UnPossess();
	virtual void PawnPendingDestroy(APawn* InPawn);

	APawn* GetPawn() const { return Pawn; }
	template<class T>
	T* GetPawn() const
	{
		return Cast<T>(Pawn);
	}
	virtual void SetPawn(APawn* InPawn);

	bool IsPlayerController() const;
	virtual bool IsLocalPlayerController() const;

	virtual void PostInitializeComponents() override;
	virtual void Destroyed() override;

private:
	UPROPERTY()
	APawn* Pawn;
};
