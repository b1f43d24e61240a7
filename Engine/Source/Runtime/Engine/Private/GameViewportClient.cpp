/*
 * Splits the game viewport among the local players and records the view of each at every draw.
 * LayoutPlayers chooses a split type from the player count and the settings, then gives each
 * player a Size and Origin from SplitscreenInfo, as fractions of the viewport. Draw turns those
 * fractions into pixel rectangles, so a layout must come before it, as UEngine::RedrawViewports
 * arranges. GameInstance, set by Init, supplies the players for both steps.
 */
#include "Engine/GameViewportClient.h"

#include "CanvasTypes.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameMapsSettings.h"
#include "UnrealClient.h"

namespace
{
	// Content may have put any float into the table: the view stays a rectangle of defined
	// pixels, and the sum of an origin and a size still fits an int32.
	int32 ToPixels(float Fraction, int32 Extent)
	{
		const float Pixels = Fraction * static_cast<float>(Extent);
		if (FMath::IsNaN(Pixels))
		{
			return 0;
		}
		const float Limit = 536870912.f;
		// The clamp comes before the cast because converting a float outside the int32 range is
		// undefined. Two values at the limit of 2^29 add up to 2^30, which still fits. The cast
		// drops fractions: 0.5 of 1081 gives 540.
		return static_cast<int32>(FMath::Clamp(Pixels, -Limit, Limit));
	}
}

UGameViewportClient::UGameViewportClient(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, Viewport(nullptr)
	, ActiveSplitscreenType(ESplitScreenType::None)
	, World(nullptr)
	, GameInstance(nullptr)
	, bDisableSplitScreenOverride(false)
	, bHasFocus(false)
	, NumDraws(0)
{
	// Sized up front so that a split type can serve as an index; the records inside follow the
	// order of the local players.
	SplitscreenInfo.SetNum(ESplitScreenType::SplitTypeCount);

	// The arguments are width, height, left and top, as fractions of the viewport.
	SplitscreenInfo[ESplitScreenType::None].PlayerData.Add(FPerPlayerSplitscreenData(1.f, 1.f, 0.f, 0.f));

	SplitscreenInfo[ESplitScreenType::TwoPlayer_Horizontal].PlayerData.Add(FPerPlayerSplitscreenData(1.f, 0.5f, 0.f, 0.f));
	SplitscreenInfo[ESplitScreenType::TwoPlayer_Horizontal].PlayerData.Add(FPerPlayerSplitscreenData(1.f, 0.5f, 0.f, 0.5f));

	SplitscreenInfo[ESplitScreenType::TwoPlayer_Vertical].PlayerData.Add(FPerPlayerSplitscreenData(0.5f, 1.f, 0.f, 0.f));
	SplitscreenInfo[ESplitScreenType::TwoPlayer_Vertical].PlayerData.Add(FPerPlayerSplitscreenData(0.5f, 1.f, 0.5f, 0.f));

	SplitscreenInfo[ESplitScreenType::ThreePlayer_FavorTop].PlayerData.Add(FPerPlayerSplitscreenData(1.f, 0.5f, 0.f, 0.f));
	SplitscreenInfo[ESplitScreenType::ThreePlayer_FavorTop].PlayerData.Add(FPerPlayerSplitscreenData(0.5f, 0.5f, 0.f, 0.5f));
	SplitscreenInfo[ESplitScreenType::ThreePlayer_FavorTop].PlayerData.Add(FPerPlayerSplitscreenData(0.5f, 0.5f, 0.5f, 0.5f));

	SplitscreenInfo[ESplitScreenType::ThreePlayer_FavorBottom].PlayerData.Add(FPerPlayerSplitscreenData(0.5f, 0.5f, 0.f, 0.f));
	SplitscreenInfo[ESplitScreenType::ThreePlayer_FavorBottom].PlayerData.Add(FPerPlayerSplitscreenData(0.5f, 0.5f, 0.5f, 0.f));
	SplitscreenInfo[ESplitScreenType::ThreePlayer_FavorBottom].PlayerData.Add(FPerPlayerSplitscreenData(1.f, 0.5f, 0.f, 0.5f));

	SplitscreenInfo[ESplitScreenType::FourPlayer].PlayerData.Add(FPerPlayerSplitscreenData(0.5f, 0.5f, 0.f, 0.f));
	SplitscreenInfo[ESplitScreenType::FourPlayer].PlayerData.Add(FPerPlayerSplitscreenData(0.5f, 0.5f, 0.5f, 0.f));
	SplitscreenInfo[ESplitScreenType::FourPlayer].PlayerData.Add(FPerPlayerSplitscreenData(0.5f, 0.5f, 0.f, 0.5f));
	SplitscreenInfo[ESplitScreenType::FourPlayer].PlayerData.Add(FPerPlayerSplitscreenData(0.5f, 0.5f, 0.5f, 0.5f));
}

void UGameViewportClient::Init(UGameInstance* OwningGameInstance)
{
	GameInstance = OwningGameInstance;
	// Copied once, so the game instance needs its world before this call; a world made later is
	// not picked up.
	World = OwningGameInstance ? OwningGameInstance->GetWorld() : nullptr;
}

void UGameViewportClient::Draw(FViewport* InViewport, FCanvas* /*SceneCanvas*/)
{
	++NumDraws;
	DrawnShowFlags = EngineShowFlags;
	// Emptied before the early return, so a draw without a viewport or game instance leaves no old
	// views.
	DrawnPlayerViews.Reset();
	if (!InViewport || !GameInstance)
	{
		return;
	}
	const FIntPoint ViewportSize = InViewport->GetSizeXY();
	for (const ULocalPlayer* Player : GameInstance->GetLocalPlayers())
	{
		if (!Player)
		{
			continue;
		}
		const int32 X = ToPixels(Player->Origin.X, ViewportSize.X);
		const int32 Y = ToPixels(Player->Origin.Y, ViewportSize.Y);
		// In a 1920 by 1080 viewport the lower of two stacked players has Origin (0, 0.5) and Size
		// (1, 0.5), which gives the rectangle from (0, 540) to (1920, 1080).
		DrawnPlayerViews.Add(FIntRect(X, Y, X + ToPixels(Player->Size.X, ViewportSize.X), Y + ToPixels(Player->Size.Y, ViewportSize.Y)));
	}
}

void UGameViewportClient::LostFocus(FViewport* /*InViewport*/)
{
	bHasFocus = false;
}

void UGameViewportClient::ReceivedFocus(FViewport* /*InViewport*/)
{
	bHasFocus = true;
}

void UGameViewportClient::LayoutPlayers()
{
	UpdateActiveSplitscreenType();
	if (!GameInstance)
	{
		return;
	}
	const TArray<FPerPlayerSplitscreenData>* Records = SplitscreenInfo.IsValidIndex(ActiveSplitscreenType) ? &SplitscreenInfo[ActiveSplitscreenType].PlayerData : nullptr;
	const TArray<ULocalPlayer*>& Players = GameInstance->GetLocalPlayers();
	for (int32 Index = 0; Index < Players.Num(); ++Index)
	{
		ULocalPlayer* Player = Players[Index];
		if (!Player)
		{
			continue;
		}
		Player->ViewportClient = this;
		if (Records && Records->IsValidIndex(Index))
		{
			const FPerPlayerSplitscreenData& Record = (*Records)[Index];
			Player->Size = FVector2D(Record.SizeX, Record.SizeY);
			Player->Origin = FVector2D(Record.OriginX, Record.OriginY);
		}
		else
		{
			// A player beyond the records gets an empty view: the second player when splitting is
			// off, or a fifth under FourPlayer.
			Player->Size = FVector2D(0.f, 0.f);
			Player->Origin = FVector2D(0.f, 0.f);
		}
	}
}

void UGameViewportClient::UpdateActiveSplitscreenType()
{
	ESplitScreenType::Type SplitType = ESplitScreenType::None;
	const UGameMapsSettings* Settings = GetDefault<UGameMapsSettings>();
	const int32 NumPlayers = GameInstance ? GameInstance->GetNumLocalPlayers() : 0;
	// With splitting off the type stays None, whose single record gives the first player the whole
	// viewport.
	if (Settings->bUseSplitscreen && !bDisableSplitScreenOverride)
	{
		switch (NumPlayers)
		{
		case 0:
		case 1:
			SplitType = ESplitScreenType::None;
			break;
		case 2:
			SplitType = Settings->TwoPlayerSplitscreenLayout == ETwoPlayerSplitScreenType::Vertical ? ESplitScreenType::TwoPlayer_Vertical : ESplitScreenType::TwoPlayer_Horizontal;
			break;
		case 3:
			SplitType = ESplitScreenType::ThreePlayer_FavorTop;
			break;
		default:
			SplitType = ESplitScreenType::FourPlayer;
			break;
		}
	}
	ActiveSplitscreenType = SplitType;
}

void UGameViewportClient::SetDisableSplitscreenOverride(const bool bDisabled)
{
	bDisableSplitScreenOverride = bDisabled;
	// Laid out at once, so the players' sizes match the new setting without waiting for a redraw.
	LayoutPlayers();
}
