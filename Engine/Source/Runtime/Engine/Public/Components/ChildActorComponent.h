#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ChildActorComponent.generated.h"

class AActor;

// Spawns an actor of its class in its owner's world while it is registered, and destroys it
// with itself.
UCLASS(ClassGroup = Utility, BlueprintType)
class ENGINE_API UChildActorComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UChildActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// A class that is not an actor class leaves the component without a child.
	void SetChildActorClass(UClass* InClass);
	UClass* GetChildActorClass() const { return ChildActorClass; }
	AActor* GetChildActor() const { return ChildActor; }

	// Replaces the child by a new one of the child actor class, when the component is registered.
	void CreateChildActor();
	void DestroyChildActor();

protected:
	virtual void OnRegister() override;
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy) override;

private:
	UClass* ChildActorClass;

	UPROPERTY()
	AActor* ChildActor;
};
