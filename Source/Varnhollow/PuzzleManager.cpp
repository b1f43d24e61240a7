/*
 * Keeps one clock per puzzle number in a shared map. Beginning a puzzle starts its clock, each
 * component tick advances the running ones, and ending it stops the clock and writes the time to a
 * text file.
 */
#include "PuzzleManager.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

UPuzzleManager::UPuzzleManager(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UPuzzleManager::BeginPlay()
{
	Super::BeginPlay();
}

void UPuzzleManager::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	for (TPair<int32, FPuzzleTiming>& Puzzle : puzzles_)
	{
		if (Puzzle.Value.active)
		{
			Puzzle.Value.elapsed += DeltaTime;
		}
	}
}

void UPuzzleManager::BeginPuzzle(int32 puzzleNum)
{
	// Add replaces the value of an existing key, so beginning a puzzle again restarts its clock at
	// zero.
	puzzles_.Add(puzzleNum, FPuzzleTiming{true, 0.f});
}

void UPuzzleManager::EndPuzzle(int32 puzzleNum)
{
	if (puzzles_.Num() == 0)
	{
		return;
	}
	FPuzzleTiming* Puzzle = puzzles_.Find(puzzleNum);
	if (!Puzzle)
	{
		return;
	}
	// The stopped entry stays in the map, so ending the puzzle a second time writes the same time
	// again.
	Puzzle->active = false;

	// The record always holds the puzzle ended last, and nothing else.
	const FString Path = FPaths::GameDir() + TEXT("MyTestStrings/Test1.txt");
	const FString Record = FString::Printf(TEXT("Puzzle %i: Took %f seconds"), puzzleNum, static_cast<double>(Puzzle->elapsed));
	FFileHelper::SaveStringToFile(Record, *Path, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(), 0);
}
