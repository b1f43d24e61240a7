#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UGameViewportClient;

// The game's window surface, reduced to its size in pixels and the client that draws into it
// and hears of its focus. Creating one makes it the client's viewport.
class ENGINE_API FViewport
{
public:
	FViewport(UGameViewportClient* InViewportClient, int32 InSizeX, int32 InSizeY);
	~FViewport();
	FViewport(const FViewport&) = delete;
	FViewport& operator=(const FViewport&) = delete;

	UGameViewportClient* GetClient() const;
	FIntPoint GetSizeXY() const { return FIntPoint(SizeX, SizeY); }
	// A negative extent counts as 0.
	void SetSizeXY(int32 InSizeX, int32 InSizeY);

	// The client draws one frame on a canvas of this viewport; a viewport without area is not drawn.
	void Draw(bool bShouldPresent = true);

	// The platform's focus changes, passed on to the client.
	void OnFocusReceived();
	void OnFocusLost();

private:
	TWeakObjectPtr<UGameViewportClient> ViewportClient;
	int32 SizeX;
	int32 SizeY;
};
