#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "FormBase.generated.h"

class UAbility;

// One form of a player character. The form manager on the same actor decides which form is
// active and raises the form's events; the form itself only carries its name.
UCLASS(ClassGroup = (Custom), Blueprintable, meta = (BlueprintSpawnableComponent))
class VARNHOLLOW_API UFormBase : public UActorComponent
{
	GENERATED_BODY()

public:
	UFormBase(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	void StartForm();
	void EndForm();
	void UpdateForm(float dt);
	FName GetFormName() const;

	UFUNCTION(BlueprintNativeEvent, Category = "Form")
	void Ability_1_OnEnd();

	UFUNCTION(BlueprintNativeEvent, Category = "Form")
	void Ability_1_OnHeld();

	UFUNCTION(BlueprintNativeEvent, Category = "Form")
	void Ability_1_OnStart();

	UFUNCTION(BlueprintNativeEvent, Category = "Form")
	void Ability_2_OnEnd();

	UFUNCTION(BlueprintNativeEvent, Category = "Form")
	void Ability_2_OnHeld();

	UFUNCTION(BlueprintNativeEvent, Category = "Form")
	void Ability_2_OnStart();

protected:
	UFUNCTION(BlueprintCallable, Category = "Form")
	void AddAbility(UAbility* ability);

	UFUNCTION(BlueprintImplementableEvent, Category = "Form")
	void OnFormEnd();

	UFUNCTION(BlueprintImplementableEvent, Category = "Form")
	void OnFormStart();

	UFUNCTION(BlueprintImplementableEvent, Category = "Form")
	void OnFormUpdate(float dt);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Form")
	FName formName_;
};
