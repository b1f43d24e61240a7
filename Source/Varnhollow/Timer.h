/*
 * Measures progress as elapsed time over run time: starting sets the run time and clears the
 * elapsed time, ticking adds the application's frame delta and broadcasts the fraction, and the
 * getter reads it without advancing.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/NoExportTypes.h"
#include "Timer.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTimerEvent, float, percentageComplete);

// Progress timer that content advances by calls, one frame delta per call.
UCLASS(BlueprintType, Blueprintable)
class VARNHOLLOW_API UTimer : public UObject
{
	GENERATED_BODY()

public:
	UTimer(const FObjectInitializer& ObjectInitializer);

	UFUNCTION(BlueprintPure, Category = "Timer")
	float GetPercentage() const;

	UFUNCTION(BlueprintCallable, Category = "Timer")
	void Start(float timeToRun);

	// Two calls within one frame add that frame's delta twice.
	UFUNCTION(BlueprintCallable, Category = "Timer")
	float TickTimer();

private:
	float elapsedTime;
	float runTime;

public:
	UPROPERTY(BlueprintAssignable, Category = "Timer")
	FTimerEvent onTimerEnd;

	UPROPERTY(BlueprintAssignable, Category = "Timer")
	FTimerEvent onTimerTick;
};
