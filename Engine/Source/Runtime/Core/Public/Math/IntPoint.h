/*
 * Pairs two integer coordinates and compares them exactly; a plain default-initialised point holds
 * indeterminate values.
 */
#pragma once

#include "HAL/Platform.h"

struct CORE_API FIntPoint
{
	int32 X;
	int32 Y;

	FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}

	bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
	bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }
};
