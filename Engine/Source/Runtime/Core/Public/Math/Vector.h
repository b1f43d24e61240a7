/*
 * Provides a three-component float vector whose operators work component by component. Comparison
 * comes in two forms, exact through the operators and within a tolerance through the named
 * methods.
 */
#pragma once

#include "HAL/Platform.h"
#include "Math/UnrealMathUtility.h"

struct CORE_API FVector
{
	float X;
	float Y;
	float Z;

	static const FVector ZeroVector;
	static const FVector ForwardVector;

	/* Leaves the components uninitialised in a plain declaration; start from ZeroVector when zeros
	   are needed. */
	FVector() = default;
	constexpr FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}

	FVector operator+(const FVector& V) const { return FVector(X + V.X, Y + V.Y, Z + V.Z); }
	FVector operator-(const FVector& V) const { return FVector(X - V.X, Y - V.Y, Z - V.Z); }
	FVector operator*(float Scale) const { return FVector(X * Scale, Y * Scale, Z * Scale); }
	/* Divides once and multiplies three times, so results can differ in the last bit from true
	   division. A zero Scale gives infinities or NaN. */
	FVector operator/(float Scale) const { const float Inv = 1.f / Scale; return FVector(X * Inv, Y * Inv, Z * Inv); }
	FVector& operator+=(const FVector& V) { X += V.X; Y += V.Y; Z += V.Z; return *this; }
	FVector& operator*=(float Scale) { X *= Scale; Y *= Scale; Z *= Scale; return *this; }
	bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	bool operator!=(const FVector& V) const { return !(*this == V); }

	float SizeSquared() const { return X * X + Y * Y + Z * Z; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }
	bool IsZero() const { return X == 0.f && Y == 0.f && Z == 0.f; }
	/* Tests each axis separately, not the length: a vector with all three components at the
	   tolerance still passes. */
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	bool Equals(const FVector& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}
};

inline FVector operator*(float Scale, const FVector& V)
{
	return V * Scale;
}
