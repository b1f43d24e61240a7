#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "MovementComponent.generated.h"

class USceneComponent;

// Moves the component it updates, by default its owner's root. It ticks before physics and
// activates itself when it joins the world.
UCLASS(ClassGroup = Movement, Abstract, BlueprintType)
class ENGINE_API UMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(BlueprintReadOnly, Transient, Category = "MovementComponent")
	USceneComponent* UpdatedComponent;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Velocity")
	FVector Velocity;

	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);

	// Moves the updated component by Delta; there is nothing to collide with here.
	virtual bool MoveUpdatedComponent(const FVector& Delta);

protected:
	virtual void OnRegister() override;
};
