#include "TimerAction.h"

void UTimerAction::UpdateAction(float progress)
{
	Super::UpdateAction(progress);

	// Written as a negated test so that NaN is turned away too.
	if (!(progress >= 1.f))
	{
		return;
	}
	if (!onComplete_)
	{
		return;
	}
	onComplete_(this, progress);
}
