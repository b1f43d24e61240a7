/*
 * Describes a pixel area by two corner points and derives its size from them.
 */
#pragma once

#include "HAL/Platform.h"
#include "Math/IntPoint.h"

// A rectangle of pixels from Min (inclusive) to Max (exclusive).
struct CORE_API FIntRect
{
	FIntPoint Min;
	FIntPoint Max;

	FIntRect() = default;
	constexpr FIntRect(int32 X0, int32 Y0, int32 X1, int32 Y1) : Min(X0, Y0), Max(X1, Y1) {}

	// With Max exclusive no 1 is added: 10 to 30 is 20 wide. Swapped corners give a negative
	// width.
	int32 Width() const { return Max.X - Min.X; }
	int32 Height() const { return Max.Y - Min.Y; }

	bool operator==(const FIntRect& Other) const { return Min == Other.Min && Max == Other.Max; }
	bool operator!=(const FIntRect& Other) const { return !(*this == Other); }
};
