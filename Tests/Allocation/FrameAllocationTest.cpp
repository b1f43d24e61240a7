/*
 * Plays a two-player game and checks that, after two warm-up rounds of input, two more identical
 * rounds allocate nothing.
 */
#include <gtest/gtest.h>

#include "CountingAllocator.h"
#include "FormGame.h"
#include "FormManager.h"
#include "GameFramework/Pawn.h"

TEST(FrameAllocationTest, SteadyStateFramesOfTwoPlayersAllocateNothing)
{
	// Recording stays off until the game in the inner block is destroyed. The expectation below is
	// not fatal, so a failed count still reaches the line that turns it back on.
	FFormGame::bRecording = false;
	{
		FFormGame Game;
		APlayerController* Players[2];
		for (int32 Index = 0; Index < 2; ++Index)
		{
			Players[Index] = Game.AddPlayer();
			APawn* Character = Game.SpawnCharacter(Players[Index]);
			Game.AddManager(Character);
			for (const TCHAR* Form : {TEXT("Bird"), TEXT("Wolf"), TEXT("Fish")})
			{
				Game.AddForm(Character, Form);
			}
		}
		Game.BeginPlay();

		// The same input pattern before and while counting: both abilities held, a
		// transformation, releases and presses again.
		auto PlayRound = [&Game, &Players]()
		{
			for (APlayerController* Player : Players)
			{
				Game.Press(Player, EKeys::Q);
				Game.Press(Player, EKeys::E);
				Game.Tap(Player, EKeys::Tab);
			}
			Game.Tick(30, 1.f / 60.f);
			for (APlayerController* Player : Players)
			{
				Game.Release(Player, EKeys::Q);
				Game.Release(Player, EKeys::E);
			}
			Game.Tick(45, 1.f / 60.f);
		};
		// Memory that is allocated once and then reused is obtained in these uncounted rounds.
		PlayRound();
		PlayRound();

		FAllocationCounter Counter;
		PlayRound();
		PlayRound();
		EXPECT_EQ(Counter.GetCount(), 0);
	}
	FFormGame::bRecording = true;
}
