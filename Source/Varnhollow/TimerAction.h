#pragma once

#include "CoreMinimal.h"
#include "ActionBase.h"
#include "TimerAction.generated.h"

// An action that reports completion once the progress handed to it reaches one.
UCLASS(BlueprintType, Blueprintable)
class VARNHOLLOW_API UTimerAction : public UActionBase
{
	GENERATED_BODY()

public:
	typedef void (*FOnComplete)(UTimerAction* Action, float progress);

	virtual void UpdateAction(float progress) override;

	FOnComplete onComplete_ = nullptr;
};
