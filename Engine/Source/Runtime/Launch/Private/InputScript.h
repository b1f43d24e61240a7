#pragma once

#include "CoreMinimal.h"

// What a scripted player does at one frame: presses and releases keys, pauses, moves focus,
// or tells the map something (an event the map handles).
struct FInputScriptCommand
{
	enum class EType : uint8
	{
		Press,
		Release,
		Pause,
		Resume,
		FocusLost,
		FocusGained,
		Event,
	};

	int32 Frame = 0;
	// The line of the script it was read from, for messages about it.
	int32 Line = 0;
	EType Type = EType::Event;
	int32 Player = 0;
	FName Key;
	TArray<FString> Arguments;
};

// A script of commands ordered by frame, read from a text file with one command a line:
// "<frame> press <player> <key>", "<frame> release <player> <key>", "<frame> pause",
// "<frame> resume", "<frame> focus lost|gained", "<frame> event <name> [arguments...]".
// Blank lines and lines starting with '#' are skipped. A line it cannot read fails the whole
// script with "<source>:<line>: <reason>" and leaves it empty.
class FInputScript
{
public:
	bool LoadFromFile(const FString& Path, FString& OutError);
	// The one reader of script text; SourceName only names the text in messages.
	bool LoadFromString(const FString& Text, const FString& SourceName, FString& OutError);

	// The commands of one frame, in the order of the file.
	void GetCommandsForFrame(int32 Frame, TArray<const FInputScriptCommand*>& OutCommands) const;
	// Every command, ordered by frame, for a player that walks the script once.
	const TArray<FInputScriptCommand>& GetCommands() const { return Commands; }
	int32 GetLastFrame() const;
	int32 Num() const { return Commands.Num(); }
	// As given to the last load, for messages about its lines.
	const FString& GetSourceName() const { return SourceName; }

private:
	TArray<FInputScriptCommand> Commands;
	FString SourceName;
};
