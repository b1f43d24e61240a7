/*
 * Keeps one player's split-screen inputs within range and switches the split screen of the world's
 * viewport. The clamping happens in the tick, so a value written by content can be out of range
 * until the next one.
 */
#include "ViewportOptions.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"

UViewportOptions::UViewportOptions()
	: SplitDimensionWeightX(1.f)
	, SplitDimensionWeightY(1.f)
	, SplitOriginWeight(0.f)
	, OriginXOffset(0.f)
	, MinWeight(1e-11f)
	, SplitDimX(0.5f)
	, SplitDimY(1.f)
	, OriginX(0.f)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UViewportOptions::BeginPlay()
{
	Super::BeginPlay();
}

void UViewportOptions::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	// Ordered comparisons: a NaN weight fails them and stays NaN.
	const float Floor = MinWeight;
	// With the default floor a weight of 0 or -2 becomes 1e-11, while 0.5 stays as it is.
	if (Floor > SplitDimensionWeightX)
	{
		SplitDimensionWeightX = Floor;
	}
	if (Floor > SplitDimensionWeightY)
	{
		SplitDimensionWeightY = Floor;
	}

	const float Origin = SplitOriginWeight;
	// The negated test catches NaN as well, so a NaN origin becomes 0, unlike a NaN weight above.
	if (!(Origin >= 0.f))
	{
		SplitOriginWeight = 0.f;
		return;
	}
	if (Origin > 1.f)
	{
		SplitOriginWeight = 1.f;
	}
}

void UViewportOptions::ResetWeights()
{
	SplitDimensionWeightX = 1.f;
	SplitDimensionWeightY = 1.f;
	SplitOriginWeight = 0.f;
}

void UViewportOptions::SetSplitscreenState(bool option)
{
	UWorld* World = GetWorld();
	UGameViewportClient* ViewportClient = GEngine ? GEngine->GetGameViewportForWorld(World) : nullptr;
	if (!ViewportClient)
	{
		// Without an engine or a viewport for this world the call has no effect.
		return;
	}
	ViewportClient->SetDisableSplitscreenOverride(option);
}
