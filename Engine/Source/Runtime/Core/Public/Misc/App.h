#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"

class CORE_API FApp
{
public:
	// Seconds of the current frame, set once per frame by the engine loop before the world ticks.
	static double GetDeltaTime() { return DeltaTime; }
	static void SetDeltaTime(double Seconds) { DeltaTime = Seconds; }
	static double GetCurrentTime() { return CurrentTime; }
	static void SetCurrentTime(double Seconds) { CurrentTime = Seconds; }
	static const TCHAR* GetGameName();

private:
	static double DeltaTime;
	static double CurrentTime;
};

// Preset by the primary game module.
extern CORE_API TCHAR GInternalGameName[64];
extern CORE_API const TCHAR* GForeignEngineDir;
