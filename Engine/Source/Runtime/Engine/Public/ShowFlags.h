#pragma once

#include "CoreMinimal.h"

// The engine's show flags of a view, reduced to the few that games switch; nothing reads them
// but the draw's record of what it would render.
struct ENGINE_API FEngineShowFlags
{
	uint32 Bloom : 1;
	uint32 MotionBlur : 1;
	uint32 PostProcessing : 1;

	// As a game view starts: every flag on.
	FEngineShowFlags()
		: Bloom(1)
		, MotionBlur(1)
		, PostProcessing(1)
	{
	}

	void SetBloom(bool bVisible) { Bloom = bVisible ? 1 : 0; }
	void SetMotionBlur(bool bVisible) { MotionBlur = bVisible ? 1 : 0; }
	void SetPostProcessing(bool bVisible) { PostProcessing = bVisible ? 1 : 0; }

	bool operator==(const FEngineShowFlags& Other) const
	{
		return Bloom == Other.Bloom && MotionBlur == Other.MotionBlur && PostProcessing == Other.PostProcessing;
	}
	bool operator!=(const FEngineShowFlags& Other) const { return !(*this == Other); }
};
