#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

namespace TickHelpers
{
	// As the content compiler does: a content class that implements its tick event can tick.
	inline bool IsEventImplementedByContent(const UClass* Class, FName EventName)
	{
		if (!Class || !Class->HasAnyClassFlags(CLASS_CompiledFromContent))
		{
			return false;
		}
		const UFunction* Function = Class->FindFunctionByName(EventName);
		return Function && Function->HasContentBody();
	}

	// A dilation that content set to something negative or not a number stops the clock
	// instead of running it backwards or poisoning every delta after it.
	inline float GetSafeTimeDilation(float Dilation)
	{
		return FMath::IsFinite(Dilation) && Dilation >= 0.f ? Dilation : 0.f;
	}
}
