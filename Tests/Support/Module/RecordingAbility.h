/*
 * Overrides the ability's native hooks to log them and opens its protected flags for reading, so
 * tests can compare native state with what content is told.
 */
#pragma once

#include "CoreMinimal.h"
#include "Ability.h"
#include "RecordingAbility.generated.h"

// An ability whose native hooks record their calls, with the states they saw.
UCLASS()
class URecordingAbility : public UAbility
{
	GENERATED_BODY()

public:
	URecordingAbility(const FObjectInitializer& ObjectInitializer);

	virtual bool CanActivate() override;
	virtual void InitAbility() override;
	virtual void StartAbility() override;
	virtual void UpdateAbility(float dt) override;
	virtual void EndAbility() override;
	virtual void HandleInput(bool pressed) override;

	bool GetActive() const { return active_; }
	bool GetEnabled() const { return enabled_; }
	void Record(const TCHAR* Entry);

	TArray<FString> Log;
	// The answer CanActivate gives. It starts true, and a test clears it to have activation
	// refused.
	bool bAllowActivation;
};
