#include "Timer.h"

#include "Misc/App.h"

UTimer::UTimer(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, elapsedTime(0.f)
	, runTime(0.f)
{
}

float UTimer::GetPercentage() const
{
	const float Quotient = elapsedTime / runTime;
	// A NaN quotient fails the test and is handed back as it is.
	return Quotient > 1.f ? 1.f : Quotient;
}

void UTimer::Start(float timeToRun)
{
	runTime = timeToRun;
	if (timeToRun >= 0.f)
	{
		elapsedTime = 0.f;
		return;
	}

	// Negative and NaN run times restart the timer with no run time at all.
	elapsedTime = 0.f;
	runTime = 0.f;
}

float UTimer::TickTimer()
{
	elapsedTime = static_cast<float>(static_cast<double>(elapsedTime) + FApp::GetDeltaTime());
	const float Quotient = elapsedTime / runTime;
	// A NaN quotient fails the test, so a timer without run time reports completion.
	const float Fraction = Quotient < 1.f ? Quotient : 1.f;
	onTimerEnd.Broadcast(Fraction);
	return Fraction;
}
