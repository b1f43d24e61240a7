/*
 * Times the form manager's tick alone and a whole world frame with two players. Both benchmarks
 * let FTwoPlayerGame build and start the game before the timed loop begins.
 */
#include <benchmark/benchmark.h>

#include "FormGame.h"
#include "FormManager.h"
#include "GameFramework/Pawn.h"

namespace
{
	// Two players, each with a manager and three forms, playing, with both abilities held.
	struct FTwoPlayerGame
	{
		FFormGame Game;
		APlayerController* Players[2];
		UFormManager* Managers[2];

		// NumPlayers may be at most 2, the size of both arrays; with 1, the second entries stay
		// unset.
		explicit FTwoPlayerGame(int32 NumPlayers)
		{
			// The flag is static, so it outlives this game; the destructor sets it to true again.
			FFormGame::bRecording = false;
			for (int32 Index = 0; Index < NumPlayers; ++Index)
			{
				Players[Index] = Game.AddPlayer();
				APawn* Character = Game.SpawnCharacter(Players[Index]);
				Managers[Index] = Game.AddManager(Character);
				for (const TCHAR* Form : {TEXT("Bird"), TEXT("Wolf"), TEXT("Fish")})
				{
					Game.AddForm(Character, Form);
				}
			}
			Game.BeginPlay();
			for (int32 Index = 0; Index < NumPlayers; ++Index)
			{
				Game.Press(Players[Index], EKeys::Q);
				Game.Press(Players[Index], EKeys::E);
			}
			// Two frames run here so that the work right after BeginPlay and the key presses is
			// not timed.
			Game.Tick(2, 1.f / 60.f);
		}

		~FTwoPlayerGame()
		{
			FFormGame::bRecording = true;
		}
	};
}

static void BM_FormManagerTick(benchmark::State& State)
{
	FTwoPlayerGame Setup(1);
	UFormManager* Manager = Setup.Managers[0];
	for (auto _ : State)
	{
		Manager->TickComponent(1.f / 60.f, LEVELTICK_All, &Manager->PrimaryComponentTick);
	}
}
BENCHMARK(BM_FormManagerTick);

static void BM_WorldFrameTwoPlayers(benchmark::State& State)
{
	FTwoPlayerGame Setup(2);
	int32 Frame = 0;
	for (auto _ : State)
	{
		// A transformation now and then, as players do.
		if (++Frame % 90 == 0)
		{
			// The players take turns: frame 90 gives 90 / 90 % 2 = 1, frame 180 gives 0.
			Setup.Game.Tap(Setup.Players[Frame / 90 % 2], EKeys::Tab);
		}
		Setup.Game.Tick(1, 1.f / 60.f);
	}
}
BENCHMARK(BM_WorldFrameTwoPlayers);
