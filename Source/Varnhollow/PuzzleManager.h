#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "PuzzleManager.generated.h"

// The clock of one numbered puzzle.
struct FPuzzleTiming
{
	bool active;
	float elapsed;
};

// Times numbered puzzles with its ticks and writes the time of each ended puzzle to the
// puzzle time record under the project directory.
UCLASS(ClassGroup = (Custom), Blueprintable, meta = (BlueprintSpawnableComponent))
class VARNHOLLOW_API UPuzzleManager : public UActorComponent
{
	GENERATED_BODY()

public:
	UPuzzleManager(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintCallable, Category = "Puzzles")
	void BeginPuzzle(int32 puzzleNum);

	UFUNCTION(BlueprintCallable, Category = "Puzzles")
	void EndPuzzle(int32 puzzleNum);

private:
	TMap<int32, FPuzzleTiming> puzzles_;
};
