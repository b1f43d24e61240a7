/*
 * Holds two float components, compared exactly, so a NaN makes a vector unequal even to itself.
 */
#pragma once

#include "HAL/Platform.h"

struct CORE_API FVector2D
{
	float X;
	float Y;

	FVector2D() = default;
	constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}

	bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	bool operator!=(const FVector2D& V) const { return !(*this == V); }
};
