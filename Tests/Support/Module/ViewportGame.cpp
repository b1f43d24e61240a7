/*
 * Stands up an engine, game instance, world, players and viewport under a config written to a
 * temporary file. The constructor replaces the process-wide GEngine and GEngineIni and reloads the
 * shared map settings, and the destructor puts them back, so games that overlap must end in
 * reverse order. Frame drives the world and then the redraw, while Redraw repeats only the second
 * half. Property access goes through the content layer by name.
 */
#include "ViewportGame.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameMapsSettings.h"
#include "Misc/App.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/ContentScript.h"
#include "UnrealClient.h"
#include "ViewportOptions.h"

namespace
{
	UClass* PawnClass()
	{
		static UClass* Class = FContentClassBuilder(TEXT("BP_SplitPawn"), APawn::StaticClass()).Build();
		return Class;
	}

	UClass* OptionsClass()
	{
		// Built once on first use and shared by later games, as is the pawn class above.
		static UClass* Class = FContentClassBuilder(TEXT("BP_ViewportOptions"), UViewportOptions::StaticClass()).Build();
		return Class;
	}

	// The settings object is shared by the process, so every game reads its own config into it.
	void ReloadSettings()
	{
		GetMutableDefault<UGameMapsSettings>()->LoadConfig();
	}
}

const char* const FViewportGame::ProjectEngineIni =
	"[/Script/Engine.Engine]\n"
	"GameViewportClientClassName=/Script/Varnhollow.CustomGameViewportClient\n"
	"\n"
	"[/Script/EngineSettings.GameMapsSettings]\n"
	"bUseSplitscreen=True\n"
	"TwoPlayerSplitscreenLayout=Vertical\n";

FViewportGame::FViewportGame(const char* EngineIni, int32 NumPlayers)
	: SavedEngineIni(GEngineIni)
	, SavedEngine(GEngine)
{
	static int32 Count = 0;
	// The process id separates test processes running in parallel, and the counter separates games
	// within one process.
	const std::filesystem::path Path = std::filesystem::temp_directory_path()
		/ ("Varnhollow_ViewportGame_" + std::to_string(getpid()) + "_" + std::to_string(++Count) + ".ini");
	// The stream is a temporary that closes at the end of this statement, so the text is on disk
	// before LoadFile reads it.
	std::ofstream(Path, std::ios::binary) << EngineIni;
	IniPath = FString(Path.string().c_str());
	GConfig->LoadFile(IniPath);
	// The settings reload below reads through this name, so it must point at the new file first.
	GEngineIni = IniPath;
	ReloadSettings();

	Engine = NewObject<UEngine>();
	// The engine becomes the global one before the game instance is made, so code that looks up
	// GEngine during startup finds this engine.
	GEngine = Engine;
	GameInstance = NewObject<UGameInstance>(Engine);
	GameInstance->InitializeStandalone();
	World = GameInstance->GetWorld();
	for (int32 Index = 0; Index < NumPlayers; ++Index)
	{
		AddPlayer();
	}
	UGameViewportClient* Client = Engine->CreateGameViewportClient(GameInstance);
	Viewport = std::make_unique<FViewport>(Client, 1280, 720);
	World->BeginPlay();
}

FViewportGame::~FViewportGame()
{
	// The viewport was built on the client, so it goes before the client is marked for
	// destruction.
	Viewport.reset();
	GameInstance->Shutdown();
	GameInstance->MarkPendingKill();
	if (Engine->GameViewport)
	{
		Engine->GameViewport->MarkPendingKill();
	}
	Engine->MarkPendingKill();
	GEngine = SavedEngine;
	// The old config name must be back before the reload, or the shared settings would keep this
	// game's values.
	GEngineIni = SavedEngineIni;
	ReloadSettings();
	CollectGarbage();
	std::error_code Error;
	// The overload with an error code does not throw on a failed removal, which matters inside a
	// destructor.
	std::filesystem::remove(std::filesystem::path(IniPath.ToUtf8()), Error);
}

ULocalPlayer* FViewportGame::AddPlayer()
{
	FString Error;
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(-1, Error, true);
	check(Player);
	return Player;
}

ULocalPlayer* FViewportGame::GetPlayer(int32 Index) const
{
	return GameInstance->GetLocalPlayerByIndex(Index);
}

APlayerController* FViewportGame::GetController(int32 Index) const
{
	const ULocalPlayer* Player = GetPlayer(Index);
	// An index without a player gives null, which SpawnPawn takes as leaving the pawn unpossessed.
	return Player ? Player->PlayerController : nullptr;
}

APawn* FViewportGame::SpawnPawn(int32 PlayerIndex)
{
	APawn* Pawn = World->SpawnActor<APawn>(PawnClass());
	if (APlayerController* Controller = GetController(PlayerIndex))
	{
		Controller->Possess(Pawn);
	}
	return Pawn;
}

UViewportOptions* FViewportGame::AddOptions(AActor* Actor, UClass* InOptionsClass)
{
	UViewportOptions* Options = Cast<UViewportOptions>(Actor->AddComponentByClass(InOptionsClass ? InOptionsClass : OptionsClass()));
	check(Options);
	return Options;
}

UViewportOptions* FViewportGame::GivePlayerOptions(int32 PlayerIndex)
{
	return AddOptions(SpawnPawn(PlayerIndex));
}

void FViewportGame::Frame(int32 Count, float DeltaSeconds)
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// The application clock is set before the tick, so world and redraw run under the same
		// frame time.
		FApp::SetDeltaTime(DeltaSeconds);
		World->Tick(LEVELTICK_All, DeltaSeconds);
		Engine->RedrawViewports();
	}
}

void FViewportGame::Redraw()
{
	Engine->RedrawViewports();
}

float FViewportGame::Get(UObject* Target, const TCHAR* Property)
{
	FContentValue Value;
	verify(FContent::Get(Target, Target, FName(Property), Value));
	// A property of another kind stops the run here instead of being read as a float.
	check(Value.GetKind() == FContentValue::EKind::Float);
	return Value.GetFloat();
}

void FViewportGame::Set(UObject* Target, const TCHAR* Property, float Value)
{
	verify(FContent::Set(Target, Target, FName(Property), Value));
}

UGameViewportClient* FViewportGame::GetClient() const
{
	return Engine->GameViewport;
}
