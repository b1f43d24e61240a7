#include <benchmark/benchmark.h>

#include <memory>

#include "FormBase.h"
#include "FormGame.h"
#include "GameFramework/Pawn.h"
#include "UObject/ContentScript.h"

namespace
{
	// Built once, as a game loads each form's class once however many characters use it.
	const TArray<UClass*>& FormClasses()
	{
		static const TArray<UClass*> Classes = []()
		{
			TArray<UClass*> Result;
			for (const TCHAR* Form : {TEXT("Bird"), TEXT("Wolf"), TEXT("Fish")})
			{
				Result.Add(FContentClassBuilder(*FString::Printf(TEXT("BP_Spawn%sForm"), Form), UFormBase::StaticClass())
					.Default(TEXT("formName_"), FName(Form))
					.Build());
			}
			return Result;
		}();
		return Classes;
	}
}

// Spawns the given number of characters, each with a form manager and three forms, into a new
// world. The time per character stays flat as the world grows when finding an object by outer
// and name does not depend on how many objects there are.
static void BM_SpawnCharacters(benchmark::State& State)
{
	const int32 NumCharacters = static_cast<int32>(State.range(0));
	const TArray<UClass*>& Forms = FormClasses();
	FFormGame::bRecording = false;
	for (auto _ : State)
	{
		State.PauseTiming();
		std::unique_ptr<FFormGame> Game = std::make_unique<FFormGame>();
		State.ResumeTiming();
		for (int32 Index = 0; Index < NumCharacters; ++Index)
		{
			APawn* Character = Game->SpawnCharacter(nullptr, false);
			Game->AddManager(Character);
			for (UClass* Form : Forms)
			{
				Character->AddComponentByClass(Form);
			}
		}
		State.PauseTiming();
		Game.reset();
		State.ResumeTiming();
	}
	FFormGame::bRecording = true;
	State.SetComplexityN(NumCharacters);
	State.counters["PerCharacter"] = benchmark::Counter(static_cast<double>(NumCharacters), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpawnCharacters)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
