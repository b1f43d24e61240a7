/*
 * Keeps an ability's enabled and active states and lets native subclasses and content react when
 * they change. Activate goes through only when the ability is enabled, not yet active and
 * CanActivate agrees; Deactivate and Disable end a running ability through EndAbility and
 * OnAbilityEnd. A new ability starts disabled, so Enable has to come before the first Activate.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/NoExportTypes.h"
#include "Ability.generated.h"

class UFormBase;

UENUM(BlueprintType)
enum class AbilityType : uint8
{
	ONE_SHOT,
	CHARGED,
	CHANNEL,
	TOGGLED,
	// Also the constructor's default for type_, so it marks an ability whose type has not been
	// set.
	NUM_TYPES
};

// Base of every ability a form gives its character: enabled and active states switched by
// four operations, native hooks for the ability kinds and events for content.
UCLASS(BlueprintType, Blueprintable)
class VARNHOLLOW_API UAbility : public UObject
{
	GENERATED_BODY()

public:
	UAbility(const FObjectInitializer& ObjectInitializer);

	UFUNCTION(BlueprintCallable, Category = "Ability")
	void Activate();

	UFUNCTION(BlueprintCallable, Category = "Ability")
	void Deactivate();

	UFUNCTION(BlueprintCallable, Category = "Ability")
	void Disable();

	UFUNCTION(BlueprintCallable, Category = "Ability")
	void Enable();

	// Hooks of the ability kinds; not reflected.
	virtual bool CanActivate();
	// None of the four operations calls this hook, UpdateAbility or HandleInput.
	virtual void InitAbility();
	virtual void StartAbility();
	virtual void UpdateAbility(float dt);
	virtual void EndAbility();
	virtual void HandleInput(bool pressed);

protected:
	UFUNCTION(BlueprintPure, Category = "Ability")
	bool IsActive() const;

	UFUNCTION(BlueprintPure, Category = "Ability")
	bool IsEnabled() const;

	UFUNCTION(BlueprintImplementableEvent, Category = "Ability")
	void OnAbilityEnd();

	UFUNCTION(BlueprintImplementableEvent, Category = "Ability")
	void OnAbilityInit();

	UFUNCTION(BlueprintImplementableEvent, Category = "Ability")
	void OnAbilityStart();

	UFUNCTION(BlueprintImplementableEvent, Category = "Ability")
	void OnAbilityUpdate(float dt);

	bool active_;
	bool enabled_;

	UPROPERTY(BlueprintReadOnly, Category = "Ability")
	UFormBase* form_;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ability")
	AbilityType type_;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ability")
	FName name_;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ability")
	FName actionName_;
};
