#pragma once

#include "CoreMinimal.h"

// The layouts of the split-screen table, in the order of its entries.
namespace ESplitScreenType
{
	enum Type
	{
		None,
		TwoPlayer_Horizontal,
		TwoPlayer_Vertical,
		ThreePlayer_FavorTop,
		ThreePlayer_FavorBottom,
		FourPlayer,
		SplitTypeCount,
	};
}

// One player's view as fractions of the viewport: its size and its top-left corner.
struct FPerPlayerSplitscreenData
{
	float SizeX;
	float SizeY;
	float OriginX;
	float OriginY;

	FPerPlayerSplitscreenData()
		: SizeX(0.f)
		, SizeY(0.f)
		, OriginX(0.f)
		, OriginY(0.f)
	{
	}

	FPerPlayerSplitscreenData(float NewSizeX, float NewSizeY, float NewOriginX, float NewOriginY)
		: SizeX(NewSizeX)
		, SizeY(NewSizeY)
		, OriginX(NewOriginX)
		, OriginY(NewOriginY)
	{
	}
};

// One layout of the table: a record per player.
struct FSplitscreenData
{
	TArray<FPerPlayerSplitscreenData> PlayerData;
};
