#pragma once

#include "CoreMinimal.h"

class FViewport;

// What a frame is drawn on: the viewport it renders to. Nothing is rendered here.
class ENGINE_API FCanvas
{
public:
	explicit FCanvas(FViewport* InRenderTarget)
		: RenderTarget(InRenderTarget)
	{
	}

	FViewport* GetRenderTarget() const { return RenderTarget; }

private:
	FViewport* RenderTarget;
};
