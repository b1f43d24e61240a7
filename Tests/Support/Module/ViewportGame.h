#pragma once

#include <memory>

#include "CoreMinimal.h"

class AActor;
class APawn;
class APlayerController;
class FViewport;
class UEngine;
class UGameInstance;
class UGameViewportClient;
class ULocalPlayer;
class UClass;
class UObject;
class UViewportOptions;
class UWorld;

// A game as the engine loop runs it: an engine whose game viewport client shows a world with
// local players on a 1280x720 viewport, under the engine config given. Each frame ticks the
// world and then redraws. The pawns and viewport options are content classes, reached as
// content reaches them.
class FViewportGame
{
public:
	// The project's settings: the module's client, split screen on, two players side by side.
	static const char* const ProjectEngineIni;

	explicit FViewportGame(const char* EngineIni = ProjectEngineIni, int32 NumPlayers = 2);
	~FViewportGame();
	FViewportGame(const FViewportGame&) = delete;
	FViewportGame& operator=(const FViewportGame&) = delete;

	ULocalPlayer* AddPlayer();
	ULocalPlayer* GetPlayer(int32 Index) const;
	APlayerController* GetController(int32 Index) const;
	// A content pawn, possessed by the controller of that player when there is one.
	APawn* SpawnPawn(int32 PlayerIndex = INDEX_NONE);
	// Content viewport options added to the actor, as content's "Add Component" does.
	UViewportOptions* AddOptions(AActor* Actor, UClass* OptionsClass = nullptr);
	// A possessed pawn with one viewport-options component for that player.
	UViewportOptions* GivePlayerOptions(int32 PlayerIndex);

	void Frame(int32 Count = 1, float DeltaSeconds = 1.f / 60.f);
	void Redraw();

	// Reads and writes a float property as content does; a refused access stops the test run.
	static float Get(UObject* Target, const TCHAR* Property);
	static void Set(UObject* Target, const TCHAR* Property, float Value);

	UEngine* GetEngine() const { return Engine; }
	UGameInstance* GetGameInstance() const { return GameInstance; }
	UWorld* GetWorld() const { return World; }
	UGameViewportClient* GetClient() const;
	FViewport* GetViewport() const { return Viewport.get(); }

private:
	FString IniPath;
	FString SavedEngineIni;
	UEngine* SavedEngine;
	UEngine* Engine;
	UGameInstance* GameInstance;
	UWorld* World;
	std::unique_ptr<FViewport> Viewport;
};
