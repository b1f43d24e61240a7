#pragma once

#include <memory>

#include "CoreMinimal.h"
#include "GameSession.h"
#include "Misc/ProjectDescriptor.h"
#include "Modules/ModuleManager.h"
#include "UnrealClient.h"

class UGameInstance;

// Brings the engine up as a game does, then runs frames at a fixed time step, without waiting
// for the wall clock, until the frames asked for have run.
class FEngineLoop
{
public:
	// Reads the command line, the project descriptor and its config, builds the reflected types
	// and loads the project's modules phase by phase. 0 on success, 1 when start-up fails, 2 for
	// a command line it cannot read.
	int32 PreInit(int32 ArgC, const char* const* ArgV);
	int32 Init();
	void Tick();
	void Exit();

	bool IsEngineExitRequested() const { return FramesRun >= MaxFrames; }
	const FProjectDescriptor& GetProjectDescriptor() const { return Project; }
	// As given after -input=, for the game to play; empty without one.
	const FString& GetInputScript() const { return InputScript; }

private:
	bool ParseCommandLine(int32 ArgC, const char* const* ArgV);
	bool FindDefaultProjectFile();
	bool LoadProject();
	void LoadConfig();
	// Loads the project's modules phase by phase; on a failure, none of them stays started.
	bool LoadModules();
	void LogReflectedPackages() const;
	void LogChangedPlayerViews();

	// Starts the game instance, world, local players and viewport, then the default map;
	// false when the map or the input script cannot be loaded.
	bool InitGame();
	// The world tick and the redraw of the game viewport go here.
	void TickGame(float DeltaSeconds);
	void ExitGame();

	FString ExecutablePath;
	FString ProjectFile;
	FString InputScript;
	int32 MaxFrames = 600;
	double FramesPerSecond = 60.0;
	int32 FramesRun = 0;
	FProjectDescriptor Project;

	UGameInstance* GameInstance = nullptr;
	std::unique_ptr<FViewport> GameViewportFrame;
	FGameSession Session;
	// The views as last printed, so that only changes are printed.
	TArray<FIntRect> PrintedPlayerViews;
};
