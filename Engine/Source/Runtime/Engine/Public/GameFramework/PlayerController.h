#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "InputCoreTypes.h"
#include "UObject/WeakObjectPtr.h"
#include "PlayerController.generated.h"

class APawn;
class UInputComponent;
class ULocalPlayer;
class UPlayerInput;

// The controller of a player. While it belongs to a local player it runs the player-input
// pass in its tick (in TG_PrePhysics, also while the game is paused) over its input stack:
// from the top, the pushed components, its own input component, then the pawn's.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY()
	ULocalPlayer* Player;

	UPROPERTY(Transient)
	UPlayerInput* PlayerInput;

	ULocalPlayer* GetLocalPlayer() const { return Player; }
	// Makes this the controller of the local player and creates its input.
	virtual void SetPlayer(ULocalPlayer* InPlayer);
	virtual void InitInputSystem();
	virtual bool IsLocalPlayerController() const override;
	bool IsPaused() const;

	// Possesses as every controller does, then sets up the pawn's input for a local player.
	virtual void Possess(APawn* InPawn) override;
	virtual void Destroyed() override;

	// Queues a key event for the next player-input pass; false when it cannot be queued.
	virtual bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad);

	virtual void TickActor(float DeltaTime, enum ELevelTick TickType, FActorTickFunction& ThisTickFunction) override;
	virtual void PlayerTick(float DeltaTime);
	virtual void TickPlayerInput(const float DeltaSeconds, const bool bGamePaused);
	virtual void ProcessPlayerInput(const float DeltaTime, const bool bGamePaused);
	// Bottom first: the pawn's component, this controller's, then the pushed ones by priority.
	virtual void BuildInputStack(TArray<UInputComponent*>& InputStack);

	void PushInputComponent(UInputComponent* Input);
	bool PopInputComponent(UInputComponent* Input);

protected:
	virtual void SetupInputComponent();

private:
	TArray<TWeakObjectPtr<UInputComponent>> CurrentInputStack;
	// Kept between passes so that a pass allocates nothing.
	TArray<UInputComponent*> InputStackScratch;
};
