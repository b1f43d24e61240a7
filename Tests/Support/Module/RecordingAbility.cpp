/*
 * Writes one log entry for each hook call and does nothing else, so the base class alone decides
 * the order of hooks and the state changes. CanActivate also returns the answer chosen by the
 * test.
 */
#include "RecordingAbility.h"

URecordingAbility::URecordingAbility(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, bAllowActivation(true)
{
}

void URecordingAbility::Record(const TCHAR* Entry)
{
	// The flags are read during the call, so a hook that runs before a flag changes shows the old
	// value, as in "StartAbility(active=0,enabled=1)".
	Log.Add(FString::Printf(TEXT("%s(active=%d,enabled=%d)"), Entry, active_ ? 1 : 0, enabled_ ? 1 : 0));
}

bool URecordingAbility::CanActivate()
{
	Record(TEXT("CanActivate"));
	return bAllowActivation;
}

void URecordingAbility::InitAbility()
{
	Record(TEXT("InitAbility"));
}

void URecordingAbility::StartAbility()
{
	Record(TEXT("StartAbility"));
}

void URecordingAbility::UpdateAbility(float /*dt*/)
{
	Record(TEXT("UpdateAbility"));
}

void URecordingAbility::EndAbility()
{
	Record(TEXT("EndAbility"));
}

void URecordingAbility::HandleInput(bool /*pressed*/)
{
	Record(TEXT("HandleInput"));
}
