/*
 * Takes one game from command line to shutdown. PreInit settles the options, project, config and
 * modules, Init builds the engine objects and opens the default map, Tick advances one fixed step,
 * and Exit takes everything down. Each stage leans on what the one before stored: the project's
 * path sets the game folder, the config paths are made from that folder, and the config names the
 * map. FramesRun both ends the run and picks the frame of the input script to play. Helpers log
 * the reason for a failure themselves and return false, which PreInit and Init turn into exit
 * codes.
 */
#include "LaunchEngineLoop.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <system_error>

#include "DecimalNumber.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Misc/App.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/ModuleDescriptor.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	FLogCategory LogLaunch{TEXT("LogLaunch")};
	FLogCategory LogExit{TEXT("LogExit")};
	FLogCategory LogViewport{TEXT("LogViewport")};

	// The game's window, as a fixed size.
	const int32 GameViewportSizeX = 1280;
	const int32 GameViewportSizeY = 720;
	const int32 NumLocalPlayers = 2;

	const TCHAR* const Usage = TEXT("Usage: Varnhollow [path/to/Varnhollow.uproject] [-frames=N] [-fps=60] [-input=Demo/Input/Demo.txt]");

	FString FromUtf8(const char* Text)
	{
		// Building a std::string from a null pointer is undefined, so null becomes empty text.
		const std::string Bytes = Text ? Text : "";
		FString Result;
		FFileHelper::BufferToString(Result, reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
		return Result;
	}

	std::filesystem::path ToSystemPath(const FString& Path)
	{
		return std::filesystem::path(Path.ToUtf8());
	}

	FString FromSystemPath(const std::filesystem::path& Path)
	{
		return FromUtf8(Path.generic_string().c_str());
	}

	// Relative paths are taken from the current folder, so that the project's folder is one the
	// loop can name for the rest of the run.
	FString MakeAbsolute(const FString& Path)
	{
		std::error_code Error;
		const std::filesystem::path Absolute = std::filesystem::absolute(ToSystemPath(Path), Error);
		// lexically_normal drops "." and ".." from the text alone, without asking the disk:
		// "/game/bin/../A.uproject" becomes "/game/A.uproject". When the current folder cannot be
		// read, the path stays as it was given.
		return Error ? Path : FromSystemPath(Absolute.lexically_normal());
	}

	// OutValue is written only on success, so a refused text leaves the caller's rate alone.
	bool ParseFramesPerSecond(const FString& Text, double& OutValue)
	{
		// The spelling is checked first because wcstod by itself would take "inf", "nan" or
		// hexadecimal, and would read "60abc" as 60.
		if (!DecimalNumber::IsDecimalNumber(Text, true))
		{
			return false;
		}
		const double Value = std::wcstod(*Text, nullptr);
		if (!std::isfinite(Value) || Value <= 0.0 || Value > 1000.0)
		{
			return false;
		}
		OutValue = Value;
		return true;
	}

	// The world ticks with a float frame time, which a very low rate would make infinite.
	bool HasFiniteFrameTime(double FramesPerSecond)
	{
		// The rate can pass the range check and still fail here: 1e-39 frames a second makes a
		// frame of 1e39 seconds, beyond a float's limit of about 3.4e38.
		const float DeltaSeconds = static_cast<float>(1.0 / FramesPerSecond);
		return std::isfinite(DeltaSeconds) && DeltaSeconds > 0.f;
	}

	FString ExecutableDir(const FString& ArgV0)
	{
		std::error_code Error;
		// Linux keeps this link pointing at the running binary, so the answer does not depend on
		// how the program was started. The path in ArgV0 is only the fallback.
		std::filesystem::path Executable = std::filesystem::read_symlink("/proc/self/exe", Error);
		if (Error)
		{
			Executable = std::filesystem::absolute(ToSystemPath(ArgV0), Error);
		}
		return FromSystemPath(Executable.parent_path());
	}

	int32 CountClassesIn(UPackage* Package)
	{
		if (!Package)
		{
			return 0;
		}
		TArray<UObject*> Objects;
		GetObjectsWithOuter(Package, Objects, false);
		int32 Count = 0;
		for (UObject* Object : Objects)
		{
			// Classes are objects of type UClass themselves; the test leaves out whatever else the
			// package holds.
			if (Object->IsA(UClass::StaticClass()))
			{
				++Count;
			}
		}
		return Count;
	}
}

int32 FEngineLoop::PreInit(int32 ArgC, const char* const* ArgV)
{
	if (!ParseCommandLine(ArgC, ArgV))
	{
		UE_LOG(LogLaunch, Error, TEXT("%s"), Usage);
		return 2;
	}
	if (!LoadProject())
	{
		return 1;
	}
	// Config comes first so that class defaults built from config see the project's settings.
	LoadConfig();
	// Has to come before the modules load, so that their start-up code finds the reflected types
	// built.
	ProcessNewlyLoadedUObjects();

	if (!LoadModules())
	{
		return 1;
	}
	LogReflectedPackages();
	return 0;
}

// A failure can leave the engine, players and viewport already created, so Exit must still be
// called afterwards, as main does.
int32 FEngineLoop::Init()
{
	return InitGame() ? 0 : 1;
}

void FEngineLoop::Tick()
{
	// The step depends only on the rate, never on a clock: at the default 60 fps, 600 frames add
	// up to 10 seconds of game time however long they take to run.
	const double DeltaSeconds = 1.0 / FramesPerSecond;
	FApp::SetDeltaTime(DeltaSeconds);
	// The clock moves before the game ticks, so code run in the first frame sees one step of time,
	// not zero.
	FApp::SetCurrentTime(FApp::GetCurrentTime() + DeltaSeconds);
	TickGame(static_cast<float>(DeltaSeconds));
	// Counted last, so that the first frame plays frame 0 of the input script.
	++FramesRun;
}

void FEngineLoop::Exit()
{
	ExitGame();
	UE_LOG(LogLaunch, Display, TEXT("Ran %d frame%s at %g fps (%g s of game time)"), FramesRun, FramesRun == 1 ? TEXT("") : TEXT("s"), FramesPerSecond, FApp::GetCurrentTime());
	// Modules go after ExitGame has collected the game's objects, whose classes may live in those
	// modules.
	FModuleManager::Get().UnloadModulesAtShutdown();
	UE_LOG(LogExit, Display, TEXT("Exit"));
}

// Stops at the first argument it cannot read. When an option is repeated, the last one wins,
// whereas a second project file is an error.
bool FEngineLoop::ParseCommandLine(int32 ArgC, const char* const* ArgV)
{
	ExecutablePath = ArgC > 0 ? FromUtf8(ArgV[0]) : FString();
	for (int32 Index = 1; Index < ArgC; ++Index)
	{
		const FString Argument = FromUtf8(ArgV[Index]);
		if (Argument.StartsWith(TEXT("-frames=")))
		{
			// Mid(8) skips the eight characters of "-frames=", so "-frames=120" leaves "120"; the
			// other options cut their own prefix the same way.
			if (!DecimalNumber::ParseWholeNumber(Argument.Mid(8), MaxFrames))
			{
				UE_LOG(LogLaunch, Error, TEXT("-frames needs a whole number of frames, not '%s'."), *Argument.Mid(8));
				return false;
			}
		}
		else if (Argument.StartsWith(TEXT("-fps=")))
		{
			if (!ParseFramesPerSecond(Argument.Mid(5), FramesPerSecond))
			{
				UE_LOG(LogLaunch, Error, TEXT("-fps needs a rate above 0 and up to 1000, not '%s'."), *Argument.Mid(5));
				return false;
			}
			if (!HasFiniteFrameTime(FramesPerSecond))
			{
				UE_LOG(LogLaunch, Error, TEXT("-fps=%s is too low a rate: a frame would last longer than a float can count."), *Argument.Mid(5));
				return false;
			}
		}
		else if (Argument.StartsWith(TEXT("-input=")))
		{
			InputScript = Argument.Mid(7);
			// Refused here because an empty InputScript means, everywhere else, that no script was
			// asked for.
			if (InputScript.IsEmpty())
			{
				UE_LOG(LogLaunch, Error, TEXT("-input needs the path of an input script."));
				return false;
			}
		}
		else if (Argument.StartsWith(TEXT("-")))
		{
			UE_LOG(LogLaunch, Error, TEXT("Unknown option '%s'."), *Argument);
			return false;
		}
		else if (!ProjectFile.IsEmpty())
		{
			UE_LOG(LogLaunch, Error, TEXT("Only one project file can be given, not both '%s' and '%s'."), *ProjectFile, *Argument);
			return false;
		}
		else
		{
			ProjectFile = Argument;
		}
	}
	return true;
}

// Tries the current folder first, then the one above the executable: an executable in /a/b/c/d
// looks in /a. The path may still be relative or hold "..", which LoadProject cleans up.
bool FEngineLoop::FindDefaultProjectFile()
{
	const FString FileName = FString(GInternalGameName) + TEXT(".uproject");
	// As the engine lays out its folders, the project sits three levels above the executable.
	const FString NextToExecutable = ExecutableDir(ExecutablePath) / (FString(TEXT("../../../")) + FileName);
	for (const FString& Candidate : {FileName, NextToExecutable})
	{
		if (FPaths::FileExists(Candidate))
		{
			ProjectFile = Candidate;
			return true;
		}
	}
	UE_LOG(LogInit, Error, TEXT("No project file was given, and there is none at '%s' or '%s'."), *FileName, *NextToExecutable);
	return false;
}

bool FEngineLoop::LoadProject()
{
	if (ProjectFile.IsEmpty() && !FindDefaultProjectFile())
	{
		return false;
	}
	ProjectFile = MakeAbsolute(ProjectFile);
	FString Error;
	if (!Project.Load(ProjectFile, Error))
	{
		UE_LOG(LogInit, Error, TEXT("%s"), *Error);
		return false;
	}
	// Must be set before LoadConfig, which builds its paths from the game folder.
	FPaths::SetGameDir(FPaths::GetPath(ProjectFile));
	UE_LOG(LogInit, Display, TEXT("Project '%s' loaded (FileVersion %d, engine %s, %d module%s)"), *FPaths::GetCleanFilename(ProjectFile),
		Project.FileVersion, *Project.EngineAssociation, Project.Modules.Num(), Project.Modules.Num() == 1 ? TEXT("") : TEXT("s"));
	return true;
}

void FEngineLoop::LoadConfig()
{
	GEngineIni = FPaths::GameConfigDir() + TEXT("DefaultEngine.ini");
	GInputIni = FPaths::GameConfigDir() + TEXT("DefaultInput.ini");
	for (const FString& Filename : {GEngineIni, GInputIni})
	{
		const FString Shown = FString(TEXT("Config/")) + FPaths::GetCleanFilename(Filename);
		// A missing file is only a warning, so a project can start without either one. InitGame
		// later looks up the default map under the GEngineIni name set above.
		if (GConfig->LoadFile(Filename))
		{
			UE_LOG(LogInit, Display, TEXT("Config '%s' loaded"), *Shown);
		}
		else
		{
			UE_LOG(LogInit, Warning, TEXT("Config '%s' not found; its settings keep their defaults"), *Shown);
		}
	}
}

bool FEngineLoop::LoadModules()
{
	const TArray<ELoadingPhase::Type> Phases = {ELoadingPhase::PreDefault, ELoadingPhase::Default, ELoadingPhase::PostDefault};
	TMap<FName, EModuleLoadResult> Failures;
	if (!FModuleDescriptor::LoadModulesForPhases(Phases, Project.Modules, Failures))
	{
		for (const TPair<FName, EModuleLoadResult>& Failure : Failures)
		{
			UE_LOG(LogInit, Error, TEXT("%s"), *FModuleDescriptor::GetLoadFailureMessage(Failure.Key, Failure.Value));
		}
		return false;
	}
	// Everything is loaded by now; this second pass only reports, grouped by phase in loading
	// order rather than in the order of the descriptor.
	for (const ELoadingPhase::Type LoadingPhase : Phases)
	{
		for (const FModuleDescriptor& Module : Project.Modules)
		{
			if (Module.LoadingPhase != LoadingPhase)
			{
				continue;
			}
			const TCHAR* const Phase = ELoadingPhase::ToString(LoadingPhase);
			const IModuleInterface* Loaded = FModuleManager::Get().GetModule(Module.Name);
			// Not a failure, since failed loads have already returned above: this module is one
			// that a game leaves out.
			if (!Loaded)
			{
				UE_LOG(LogModuleManager, Display, TEXT("Module '%s' (%s, phase %s) is not loaded in a game"), *Module.Name.ToString(), EHostType::ToString(Module.Type), Phase);
				continue;
			}
			UE_LOG(LogModuleManager, Display, TEXT("Module '%s' loaded in phase %s (%s)"), *Module.Name.ToString(), Phase,
				Loaded->IsGameModule() ? TEXT("game module") : TEXT("not a game module"));
		}
	}
	return true;
}

void FEngineLoop::LogReflectedPackages() const
{
	TArray<UObject*> Packages;
	GetObjectsOfClass(UPackage::StaticClass(), Packages);
	TArray<FString> ScriptPackages;
	for (const UObject* Package : Packages)
	{
		if (Package->GetName().StartsWith(TEXT("/Script/"), ESearchCase::CaseSensitive))
		{
			ScriptPackages.Add(Package->GetName());
		}
	}
	// Sorted so that the log does not depend on the order in which objects are found.
	std::sort(ScriptPackages.begin(), ScriptPackages.end());
	for (const FString& Name : ScriptPackages)
	{
		const int32 Count = CountClassesIn(FindPackage(nullptr, *Name));
		UE_LOG(LogInit, Display, TEXT("Package '%s': %d reflected class%s"), *Name, Count, Count == 1 ? TEXT("") : TEXT("es"));
	}
}

bool FEngineLoop::InitGame()
{
	GEngine = NewObject<UEngine>();
	GameInstance = NewObject<UGameInstance>(GEngine);
	GameInstance->InitializeStandalone();
	for (int32 Index = 0; Index < NumLocalPlayers; ++Index)
	{
		FString Error;
		// A controller id of -1 lets the game instance pick a free one. A player that cannot be
		// created is logged, and start-up goes on without it.
		if (!GameInstance->CreateLocalPlayer(-1, Error, true))
		{
			UE_LOG(LogInit, Error, TEXT("%s"), *Error);
		}
	}
	UGameViewportClient* ViewportClient = GEngine->CreateGameViewportClient(GameInstance);
	if (ViewportClient)
	{
		GameViewportFrame = std::make_unique<FViewport>(ViewportClient, GameViewportSizeX, GameViewportSizeY);
		UE_LOG(LogInit, Display, TEXT("Game viewport client '%s' on a %dx%d viewport"), *ViewportClient->GetClass()->GetName(), GameViewportSizeX, GameViewportSizeY);
	}
	else
	{
		UE_LOG(LogInit, Error, TEXT("The game viewport client could not be created"));
	}

	// Read whether or not a map plays it, so that a script named on the command line is never
	// passed over in silence.
	FString Error;
	if (!InputScript.IsEmpty() && !Session.LoadInputScript(InputScript, MaxFrames, Error))
	{
		UE_LOG(LogInit, Error, TEXT("%s"), *Error);
		return false;
	}
	FString MapName;
	GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("GameDefaultMap"), MapName, GEngineIni);
	if (MapName.IsEmpty())
	{
		if (!InputScript.IsEmpty())
		{
			UE_LOG(LogInit, Warning, TEXT("No GameDefaultMap is set, so no map plays the input script '%s'"), *InputScript);
		}
	}
	else if (!Session.Start(GameInstance, GameViewportFrame.get(), MapName, Error))
	{
		UE_LOG(LogInit, Error, TEXT("%s"), *Error);
		return false;
	}
	// Play begins only once the map has been started. With no map set, the game instance's world
	// begins play as it is.
	GameInstance->GetWorld()->BeginPlay();
	return true;
}

void FEngineLoop::TickGame(float DeltaSeconds)
{
	// Input goes in before the world ticks, so a key pressed at frame N acts in frame N, and the
	// redraw that follows shows its effect.
	Session.PlayFrame(FramesRun);
	if (UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
	GEngine->RedrawViewports();
	LogChangedPlayerViews();
}

void FEngineLoop::LogChangedPlayerViews()
{
	const UGameViewportClient* ViewportClient = GEngine->GameViewport;
	if (!ViewportClient)
	{
		return;
	}
	const TArray<FIntRect>& Views = ViewportClient->GetDrawnPlayerViews();
	for (int32 Index = 0; Index < Views.Num(); ++Index)
	{
		const FIntRect& View = Views[Index];
		// An index not printed before counts as changed, so the first frame prints every view and
		// a player who joins later gets a line.
		if (PrintedPlayerViews.IsValidIndex(Index) && PrintedPlayerViews[Index] == View)
		{
			continue;
		}
		UE_LOG(LogViewport, Display, TEXT("Player %d view: %dx%d at (%d, %d)"), Index, View.Width(), View.Height(), View.Min.X, View.Min.Y);
	}
	// Replaces the whole list, so a view that disappears is forgotten and is printed again if it
	// returns.
	PrintedPlayerViews = Views;
}

// Works from the outside in: the session ends while its world and viewport still exist, and the
// viewport frame goes before the client it was built on. The null checks let it run after an
// InitGame that stopped part way.
void FEngineLoop::ExitGame()
{
	Session.End();
	GameViewportFrame.reset();
	if (GameInstance)
	{
		GameInstance->Shutdown();
		GameInstance->MarkPendingKill();
		GameInstance = nullptr;
	}
	if (GEngine)
	{
		if (GEngine->GameViewport)
		{
			GEngine->GameViewport->MarkPendingKill();
			GEngine->GameViewport = nullptr;
		}
		GEngine->MarkPendingKill();
		GEngine = nullptr;
	}
	// MarkPendingKill only flags the objects; this call destroys them, after the pointers to them
	// have been cleared.
	CollectGarbage();
}
