#pragma once

#include "CoreMinimal.h"
#include "Engine/ContentMaps.h"
#include "InputScript.h"

class FViewport;
class UWorld;
class UGameInstance;

// Plays the game's default map with a scripted player: loads the map into the world and,
// frame by frame, hands the script's keys, pauses, focus changes and map events to the game.
class FGameSession
{
public:
	// False, with a reason, when the script cannot be read. Warns about the commands that come
	// after the last of the NumFrames frames the run plays, since they would never run.
	bool LoadInputScript(const FString& Path, int32 NumFrames, FString& OutError);
	// Loads the map and plays the script loaded before, if any. False, with a reason, when the map
	// is unknown or it refuses one of the script's events.
	bool Start(UGameInstance* InGameInstance, FViewport* InGameViewport, const FString& MapName, FString& OutError);
	// Runs the script's commands due by the frame; called before the frame's world tick, once
	// for each frame in order.
	void PlayFrame(int32 Frame);
	void End();

	int32 GetLastScriptFrame() const { return Script.GetLastFrame(); }

private:
	UGameInstance* GameInstance = nullptr;
	FViewport* GameViewport = nullptr;
	const FContentMaps::FMap* Map = nullptr;
	FInputScript Script;
	// The first command not yet played: the script is walked once, in frame order.
	int32 NextCommand = 0;

	void PlayCommand(const FInputScriptCommand& Command, int32 Frame, UWorld* World);
};
