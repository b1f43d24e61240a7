#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Components/SceneComponent.h"
#include "Actor.generated.h"

class APlayerController;
class UChildActorComponent;
class UInputComponent;
class UWorld;

// Something placed in a world: it owns components, begins play with the world, ticks and
// can take input.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	FActorTickFunction PrimaryActorTick;

	// Scales the world's delta time for this actor's tick and its components' ticks.
	UPROPERTY(BlueprintReadWrite, Category = "Actor")
	float CustomTimeDilation;

	UPROPERTY()
	UInputComponent* InputComponent;

	// Authority by default; there is no networking to make it anything else.
	TEnumAsByte<ENetRole> Role;

	virtual UWorld* GetWorld() const override;
	virtual void BeginDestroy() override;

	// Play: the world calls DispatchBeginPlay once; BeginPlay begins the registered components.
	void DispatchBeginPlay();
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	bool IsActorBeginningPlay() const { return bActorBeginningPlay; }
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void PostInitializeComponents();

	virtual void TickActor(float DeltaTime, enum ELevelTick TickType, FActorTickFunction& ThisTickFunction);
	virtual void Tick(float DeltaSeconds);
	void SetActorTickEnabled(bool bEnabled);
	bool IsActorTickEnabled() const;
	void RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents);

	// Removes the actor from its world and marks it and its components pending kill.
	bool Destroy();
	virtual void Destroyed();
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }

	USceneComponent* GetRootComponent() const { return RootComponent; }
	// Only a component of this actor, or none, can be the root.
	bool SetRootComponent(USceneComponent* NewRootComponent);
	// The root component's forward vector; the world's X axis without a root.
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FVector GetActorForwardVector() const;

	// Owned components keep the order in which they were added.
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);
	// Creates a component of the class on this actor and registers it, as content's
	// "Add Component" does; null for a class that is no concrete component class.
	UActorComponent* AddComponentByClass(UClass* ComponentClass);
	void RegisterAllComponents();
	void UnregisterAllComponents();

	UActorComponent* GetComponentByClass(UClass* ComponentClass) const;

	template<class T>
	T* FindComponentByClass() const
	{
		return static_cast<T*>(GetComponentByClass(T::StaticClass()));
	}

	// Clears the list, then adds every owned component of the class in order; with child actors,
	// the components of each child actor follow, recursively.
	template<class T>
	void GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		OutComponents.Reset();
		ForEachComponentOfClass(T::StaticClass(), bIncludeFromChildActors,
			[&OutComponents](UActorComponent* Component) { OutComponents.Add(static_cast<T*>(Component)); });
	}

	// Creates the input component when needed and pushes it on the controller's input stack.
	virtual void EnableInput(APlayerController* PlayerController);
	virtual void DisableInput(APlayerController* PlayerController);

	// The component that spawned this actor as its child, if any.
	UChildActorComponent* GetParentComponent() const;
	AActor* GetParentActor() const;

protected:
	UFUNCTION(BlueprintImplementableEvent, meta = (DisplayName = "BeginPlay"))
	void ReceiveBeginPlay();

	UFUNCTION(BlueprintImplementableEvent, meta = (DisplayName = "Tick"))
	void ReceiveTick(float DeltaSeconds);

private:
	template<typename FuncType>
	void ForEachComponentOfClass(UClass* ComponentClass, bool bIncludeFromChildActors, const FuncType& Func) const
	{
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component && Component->IsA(ComponentClass))
			{
				Func(Component);
			}
		}
		if (!bIncludeFromChildActors)
		{
			return;
		}
		for (UActorComponent* Component : OwnedComponents)
		{
			if (AActor* Child = GetChildActorOf(Component))
			{
				Child->ForEachComponentOfClass(ComponentClass, true, Func);
			}
		}
	}

	static AActor* GetChildActorOf(const UActorComponent* Component);
	void MarkComponentsAsPendingKill();

	UPROPERTY()
	USceneComponent* RootComponent;

	TArray<UActorComponent*> OwnedComponents;
	TWeakObjectPtr<UChildActorComponent> ParentComponent;
	bool bActorHasBegunPlay;
	bool bActorBeginningPlay;
	bool bActorIsBeingDestroyed;

	friend class UChildActorComponent;
	friend class UWorld;
};
