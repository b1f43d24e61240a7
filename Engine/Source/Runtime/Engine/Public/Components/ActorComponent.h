#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "ActorComponent.generated.h"

class AActor;
class UWorld;

// A piece of behaviour that an actor owns. It joins the world when it is registered: it
// begins play with its owner (or at once when the owner already plays) and then ticks.
UCLASS(Abstract, DefaultToInstanced, BlueprintType)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	FActorComponentTickFunction PrimaryComponentTick;

	bool bIsActive;

	virtual void PostInitProperties() override;
	virtual void BeginDestroy() override;
	// The world it is registered with, else its owner's, else its outer when that is a world.
	virtual UWorld* GetWorld() const override;

	AActor* GetOwner() const;
	template<class T>
	T* GetOwner() const
	{
		return Cast<T>(GetOwner());
	}

	// Joins the owner's world; a component without an owner in a world stays unregistered.
	void RegisterComponent();
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }
	void RegisterAllComponentTickFunctions(bool bRegister);

	// Ends play, leaves the world and the owner, and is marked pending kill.
	virtual void DestroyComponent(bool bPromoteChildren = false);
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	bool HasBegunPlay() const { return bHasBegunPlay; }

	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);
	void SetComponentTickEnabled(bool bEnabled);
	bool IsComponentTickEnabled() const;

	virtual void Activate(bool bReset = false);
	virtual void Deactivate();
	bool IsActive() const { return bIsActive; }

	UFUNCTION(BlueprintImplementableEvent, meta = (DisplayName = "Begin Play"))
	void ReceiveBeginPlay();

	UFUNCTION(BlueprintImplementableEvent, meta = (DisplayName = "Tick"))
	void ReceiveTick(float DeltaSeconds);

protected:
	virtual void OnRegister();
	virtual void OnUnregister();
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy);

private:
	// Weak, so a component that outlives its owner or world never reaches freed memory.
	TWeakObjectPtr<AActor> OwnerPrivate;
	TWeakObjectPtr<UWorld> WorldPrivate;
	bool bRegistered;
	bool bHasBegunPlay;
	bool bIsBeingDestroyed;

	friend class AActor;
};
