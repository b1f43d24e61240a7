/*
 * Joins a viewport to its client in both directions and forwards drawing and focus changes to it.
 * The constructor registers the viewport with the client and the destructor undoes that. Without a
 * client the calls do nothing.
 */
#include "UnrealClient.h"

#include "CanvasTypes.h"
#include "Engine/GameViewportClient.h"

FViewport::FViewport(UGameViewportClient* InViewportClient, int32 InSizeX, int32 InSizeY)
	: ViewportClient(InViewportClient)
	, SizeX(0)
	, SizeY(0)
{
	SetSizeXY(InSizeX, InSizeY);
	if (InViewportClient)
	{
		InViewportClient->Viewport = this;
	}
}

FViewport::~FViewport()
{
	// The client may outlive its viewport; it must not keep pointing here.
	UGameViewportClient* Client = ViewportClient.Get(true);
	// A client that has since been given another viewport keeps it.
	if (Client && Client->Viewport == this)
	{
		Client->Viewport = nullptr;
	}
}

UGameViewportClient* FViewport::GetClient() const
{
	return ViewportClient.Get();
}

void FViewport::SetSizeXY(int32 InSizeX, int32 InSizeY)
{
	// Negative sizes become 0, so -5 by 600 is stored as 0 by 600 and Draw skips it.
	SizeX = FMath::Max(InSizeX, 0);
	SizeY = FMath::Max(InSizeY, 0);
}

void FViewport::Draw(bool /*bShouldPresent*/)
{
	UGameViewportClient* Client = GetClient();
	if (!Client || SizeX == 0 || SizeY == 0)
	{
		return;
	}
	FCanvas Canvas(this);
	Client->Draw(this, &Canvas);
}

void FViewport::OnFocusReceived()
{
	if (UGameViewportClient* Client = GetClient())
	{
		Client->ReceivedFocus(this);
	}
}

void FViewport::OnFocusLost()
{
	if (UGameViewportClient* Client = GetClient())
	{
		Client->LostFocus(this);
	}
}
