/*
 * Collects constants and small stateless helpers, templated for comparisons and in single
 * precision for the rest.
 */
#pragma once

#include <cmath>

#include "HAL/Platform.h"

#define PI (3.1415926535897932f)
#define SMALL_NUMBER (1.e-8f)
#define KINDA_SMALL_NUMBER (1.e-4f)

struct CORE_API FMath
{
	template<typename T>
	static constexpr T Max(T A, T B) { return A >= B ? A : B; }
	template<typename T>
	static constexpr T Min(T A, T B) { return A <= B ? A : B; }
	// Low is tested first and wins over a smaller High: Clamp(5, 10, 0) gives 10. A NaN fails both
	// tests and yields High.
	template<typename T>
	static constexpr T Clamp(T X, T Low, T High) { return X < Low ? Low : X < High ? X : High; }
	// The lowest value of a signed integer type has no positive counterpart to return.
	template<typename T>
	static constexpr T Abs(T A) { return A >= T(0) ? A : -A; }

	static float Sqrt(float Value) { return std::sqrt(Value); }
	static bool IsNaN(float Value) { return std::isnan(Value); }
	static bool IsFinite(float Value) { return std::isfinite(Value); }
	static void SinCos(float* ScalarSin, float* ScalarCos, float Value)
	{
		*ScalarSin = std::sin(Value);
		*ScalarCos = std::cos(Value);
	}
	static constexpr float DegreesToRadians(float Degrees) { return Degrees * (PI / 180.f); }

	// The processor's reciprocal-square-root estimate, refined twice by Newton-Raphson.
	static float InvSqrt(float Value);
};
