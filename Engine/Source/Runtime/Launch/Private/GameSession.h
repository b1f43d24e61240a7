#pragma once

#include "CoreMinimal.h"
#include "Engine/ContentMaps.h"
#include "InputScript.h"

class FViewport;
class UGameInstance;

// Plays the game's default map with a scripted player: loads the map into the world and,
// frame by frame, hands the script's keys, pauses, focus changes and map events to the game.
class FGameSession
{
public:
	// False, with a reason, when the map is unknown or the script cannot be read.
	bool Start(UGameInstance* InGameInstance, FViewport* InGameViewport, const FString& MapName, const FString& InputScriptPath, FString& OutError);
	// Runs the script's commands of the frame; called before the frame's world tick.
	void PlayFrame(int32 Frame);
	void End();

	int32 GetLastScriptFrame() const { return Script.GetLastFrame(); }

private:
	UGameInstance* GameInstance = nullptr;
	FViewport* GameViewport = nullptr;
	const FContentMaps::FMap* Map = nullptr;
	FInputScript Script;
	TArray<const FInputScriptCommand*> FrameCommands;
};
