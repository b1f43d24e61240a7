#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameFramework/PlayerInput.h"
#include "Misc/ConfigCacheIni.h"

namespace
{
	// An ini file in the temp folder for the length of one benchmark.
	class FTempIni
	{
	public:
		FTempIni(const std::string& Name, const std::string& Contents)
			: Path(std::filesystem::temp_directory_path() / ("VarnhollowBenchmark_" + Name + "_" + std::to_string(getpid()) + ".ini"))
		{
			std::ofstream(Path, std::ios::binary) << Contents;
		}

		~FTempIni()
		{
			std::error_code Error;
			std::filesystem::remove(Path, Error);
		}

		FString GetFilename() const { return FString(Path.wstring()); }

	private:
		std::filesystem::path Path;
	};

	std::string SectionOfDistinctKeys(int64 NumKeys)
	{
		std::string Contents = "[/Script/Benchmark.Settings]\n";
		for (int64 Index = 0; Index < NumKeys; ++Index)
		{
			Contents += "Setting" + std::to_string(Index) + "=Value of setting " + std::to_string(Index) + "\n";
		}
		return Contents;
	}

	std::string DistinctActionMappings(int64 NumMappings)
	{
		static const char* const Keys[] = {"Tab", "Q", "E", "LeftMouseButton", "Gamepad_FaceButton_Top"};
		std::string Contents = "[/Script/Engine.InputSettings]\n";
		for (int64 Index = 0; Index < NumMappings; ++Index)
		{
			Contents += "+ActionMappings=(ActionName=\"Action_" + std::to_string(Index / 2) + "\",Key=" + Keys[Index % 5] + ")\n";
		}
		return Contents;
	}
}

static void BM_LoadIniWithDistinctKeys(benchmark::State& State)
{
	const FTempIni Ini("Keys", SectionOfDistinctKeys(State.range(0)));
	const FString Filename = Ini.GetFilename();
	for (auto _ : State)
	{
		FConfigCacheIni Config;
		benchmark::DoNotOptimize(Config.LoadFile(Filename));
	}
	State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_LoadIniWithDistinctKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Reading the input config and building the action lookup from it, as a new player input does.
static void BM_LoadActionMappings(benchmark::State& State)
{
	const FTempIni Ini("ActionMappings", DistinctActionMappings(State.range(0)));
	const FString PreviousInputIni = GInputIni;
	GInputIni = Ini.GetFilename();
	UPlayerInput* Input = NewObject<UPlayerInput>();
	for (auto _ : State)
	{
		GConfig->LoadFile(GInputIni);
		Input->ForceRebuildingKeyMaps(true);
	}
	benchmark::DoNotOptimize(Input->GetActionMappings().Num());
	Input->MarkPendingKill();
	GConfig->LoadFile(GInputIni);
	GInputIni = PreviousInputIni;
	State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_LoadActionMappings)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
