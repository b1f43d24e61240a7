#pragma once

#include "Containers/UnrealString.h"

class CORE_API FPaths
{
public:
	// The project directory, ending in a slash: the folder of the running game's project file.
	// Until the engine loop sets it, "../../../<project name>/", relative to the executable's folder.
	static FString GameDir();
	// GForeignEngineDir when the game sets one, else "../../../Engine/".
	static FString EngineDir();
	static FString GameConfigDir() { return GameDir() + TEXT("Config/"); }
	// Everything before the last slash, without it; empty for a bare file name.
	static FString GetPath(const FString& InPath);
	// Everything after the last slash.
	static FString GetCleanFilename(const FString& InPath);
	static bool FileExists(const FString& InPath);
	static bool DirectoryExists(const FString& InPath);

	// Where GameDir points; set by the engine loop from the project file's folder. An empty
	// folder goes back to the one derived from the project name.
	static void SetGameDir(const FString& InDir);

private:
	static FString& GameDirStorage();
};
