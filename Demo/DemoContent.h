#pragma once

#include "CoreMinimal.h"
#include "UObject/ContentScript.h"

class APawn;
class UWorld;

DECLARE_LOG_CATEGORY_EXTERN(LogDemo, Log, All)

// The demo's content assets: content classes built from the module's classes, and the
// state content variables would hold.
namespace DemoContent
{
	// "P0", "P1": the player a demo object belongs to.
	FString PlayerOf(const UObject* Object);
	void SetPlayer(const UObject* Object, int32 Player);
	// Seconds of game time, for the log.
	FString Now(const UObject* WorldContext);

	// A hero for a player: form manager, forms with their abilities, viewport options.
	void SetUpHero(APawn* Hero, int32 Player);
	// The viewport options on a player's hero, for the split-screen events.
	UObject* ViewportOptionsOf(int32 Player);
	// Level logic: puzzle manager, timer and focus, answering the script's events.
	void SetUpLevel(UWorld* World);
	// False, with a reason, for an event the level logic cannot answer.
	bool CheckLevelEvent(UWorld* World, const TArray<FString>& Arguments, FString& OutReason);
	void HandleLevelEvent(UWorld* World, const TArray<FString>& Arguments);

	struct FSummary
	{
		int32 Transformations[2] = {0, 0};
		int32 AbilityStarts = 0;
		int32 PuzzlesRecorded = 0;
		int32 TimersCompleted = 0;
	};
	FSummary& Summary();
}
