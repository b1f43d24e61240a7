#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "UObject/WeakObjectPtr.h"
#include "FormManager.generated.h"

class UFormBase;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FTransformEvent, FName, to, FName, from);

// Gathers its owner's forms when play begins, switches between them on the "Transform" input
// under a fixed transformation time, and routes the two ability inputs to the active form.
UCLASS(ClassGroup = (Custom), Blueprintable, meta = (BlueprintSpawnableComponent))
class VARNHOLLOW_API UFormManager : public UActorComponent
{
	GENERATED_BODY()

public:
	UFormManager(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	UFUNCTION(BlueprintCallable, Category = "Forms")
	void ActiveForm_Ability_1_OnEnd();

	UFUNCTION(BlueprintCallable, Category = "Forms")
	void ActiveForm_Ability_1_OnHeld();

	UFUNCTION(BlueprintCallable, Category = "Forms")
	void ActiveForm_Ability_1_OnStart();

	UFUNCTION(BlueprintCallable, Category = "Forms")
	void ActiveForm_Ability_2_OnEnd();

	UFUNCTION(BlueprintCallable, Category = "Forms")
	void ActiveForm_Ability_2_OnHeld();

	UFUNCTION(BlueprintCallable, Category = "Forms")
	void ActiveForm_Ability_2_OnStart();

	UFUNCTION(BlueprintPure, Category = "Forms")
	bool CanTransform();

	UFUNCTION(BlueprintCallable, Category = "Forms")
	void CycleTransform();

	UFUNCTION(BlueprintCallable, Category = "Forms")
	void DisableTransform();

	UFUNCTION(BlueprintCallable, Category = "Forms")
	void EnableTransform();

	UFUNCTION(BlueprintPure, Category = "Forms")
	bool IsOnCooldown();

	UFUNCTION(BlueprintPure, Category = "Forms")
	bool IsTransformEnabled();

	UFUNCTION(BlueprintCallable, Category = "Forms")
	void SetForm(FName formName);

	UFUNCTION(BlueprintCallable, Category = "Forms")
	void ToggleTransformEnabled();

	void SetFormActual(int32 index);
	void BindInputActions();

private:
	// The active form, or null when the list is empty or that form has been destroyed.
	UFormBase* GetActiveForm() const;
	UFormBase* GetLiveForm(int32 index) const;
	void RaiseOnActiveForm(void (UFormBase::*Event)());

	// Held weakly: a form destroyed during play must never be reached again.
	TArray<TWeakObjectPtr<UFormBase>> forms_;
	int32 activeFormIndex_;
	bool inputBound_;
	FName previousFormName_;
	bool ability1Held_;
	bool ability2Held_;
	bool transformEnabled_;
	bool transforming_;
	float transformTime_;
	float transformElapsed_;

protected:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Forms")
	FName activeFormName_;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Forms")
	UFormBase* activeForm_;

	UPROPERTY(BlueprintAssignable, Category = "Forms")
	FTransformEvent OnTransformStart;

	UPROPERTY(BlueprintAssignable, Category = "Forms")
	FTransformEvent OnTransformHeld;

	UPROPERTY(BlueprintAssignable, Category = "Forms")
	FTransformEvent OnTransformEnd;
};
