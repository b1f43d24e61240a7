#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/ContentMaps.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameSession.h"

namespace
{
	const TCHAR* const BenchmarkMap = TEXT("/Game/Maps/InputScriptBenchmark");

	void LoadEmptyMap(UWorld* /*World*/)
	{
	}

	// The session logs each map it loads; the benchmark's own report is what counts here.
	void DropLog(const FLogCategory& /*Category*/, ELogVerbosity::Type /*Verbosity*/, const FString& /*Message*/)
	{
	}

	// Both players press or release a key on most frames, as a long scripted session does.
	std::filesystem::path WriteScript(int32 NumFrames)
	{
		const std::filesystem::path Path = std::filesystem::temp_directory_path() / ("Varnhollow_InputScriptBenchmark_" + std::to_string(getpid()) + ".txt");
		std::ofstream File(Path);
		for (int32 Frame = 0; Frame < NumFrames; ++Frame)
		{
			if (Frame % 8 == 7)
			{
				continue;
			}
			const char* const Verb = Frame % 2 == 0 ? "press" : "release";
			File << Frame << ' ' << Verb << " 0 Q\n" << Frame << ' ' << Verb << " 1 E\n";
		}
		return Path;
	}
}

// A whole scripted session: the script is read, then each frame plays its commands and ticks the
// world. Its time per frame stays flat as the session grows.
static void BM_ScriptedSession(benchmark::State& State)
{
	static const bool bRegistered = []()
	{
		FContentMaps::FMap Map;
		Map.Load = &LoadEmptyMap;
		FContentMaps::Register(BenchmarkMap, Map);
		return true;
	}();
	(void)bRegistered;
	const int32 NumFrames = static_cast<int32>(State.range(0));
	const std::filesystem::path Script = WriteScript(NumFrames);
	const FString ScriptPath(Script.string().c_str());

	UGameInstance* GameInstance = NewObject<UGameInstance>();
	GameInstance->InitializeStandalone();
	FString Error;
	for (int32 Player = 0; Player < 2; ++Player)
	{
		GameInstance->CreateLocalPlayer(-1, Error, true);
	}
	UWorld* World = GameInstance->GetWorld();
	World->BeginPlay();
	const FLogSink PreviousSink = FLog::SetSink(&DropLog);
	for (auto _ : State)
	{
		FGameSession Session;
		if (!Session.LoadInputScript(ScriptPath, NumFrames, Error) || !Session.Start(GameInstance, nullptr, BenchmarkMap, Error))
		{
			State.SkipWithError(Error.ToUtf8().c_str());
			break;
		}
		for (int32 Frame = 0; Frame < NumFrames; ++Frame)
		{
			Session.PlayFrame(Frame);
			World->Tick(LEVELTICK_All, 1.f / 60.f);
		}
	}
	FLog::SetSink(PreviousSink);
	State.SetComplexityN(NumFrames);
	State.SetItemsProcessed(State.iterations() * NumFrames);

	GameInstance->Shutdown();
	GameInstance->MarkPendingKill();
	CollectGarbage();
	std::filesystem::remove(Script);
}
BENCHMARK(BM_ScriptedSession)->Arg(5250)->Arg(21000)->Arg(42000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
