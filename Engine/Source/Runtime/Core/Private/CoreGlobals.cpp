/*
 * Defines the core's shared globals, such as the game name, frame times, vector constants and log
 * categories, along with two math routines and the output of logs and assertions. Log messages go
 * to one replaceable sink, or to stderr when none is set. A fatal message and a failed assertion
 * both end in abort.
 */
#include <cstdio>
#include <cstdlib>
#include <xmmintrin.h>

#include "Logging/LogMacros.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Misc/App.h"
#include "Misc/AssertionMacros.h"

// The primary game module presets these; the weak copies serve programs without one.
__attribute__((weak)) TCHAR GInternalGameName[64] = TEXT("None");
__attribute__((weak)) const TCHAR* GForeignEngineDir = nullptr;

double FApp::DeltaTime = 1.0 / 30.0;
double FApp::CurrentTime = 0.0;

const TCHAR* FApp::GetGameName()
{
	return GInternalGameName;
}

const FVector FVector::ZeroVector(0.f, 0.f, 0.f);
const FVector FVector::ForwardVector(1.f, 0.f, 0.f);
const FRotator FRotator::ZeroRotator(0.f, 0.f, 0.f);

FVector FRotator::Vector() const
{
	float SinPitch, CosPitch, SinYaw, CosYaw;
	FMath::SinCos(&SinPitch, &CosPitch, FMath::DegreesToRadians(Pitch));
	FMath::SinCos(&SinYaw, &CosYaw, FMath::DegreesToRadians(Yaw));
	// Yaw turns within the XY plane and pitch lifts towards Z, so yaw 90 with pitch 0 gives about
	// (0, 1, 0). Roll does not change the direction and is not used.
	return FVector(CosPitch * CosYaw, CosPitch * SinYaw, SinPitch);
}

float FMath::InvSqrt(float Value)
{
	const __m128 Half = _mm_set_ss(0.5f);
	const __m128 X = _mm_set_ss(Value);
	// A hardware estimate good to about 12 bits, which two Newton-Raphson steps refine to nearly
	// full float precision. Value must be positive: 0 gives an infinite estimate, which the
	// refinement turns into NaN.
	__m128 Y = _mm_rsqrt_ss(X);
	const __m128 HalfX = _mm_mul_ss(X, Half);
	for (int32 Step = 0; Step < 2; ++Step)
	{
		// Y = Y + Y * (0.5 - 0.5 * X * Y * Y)
		const __m128 YSquared = _mm_mul_ss(Y, Y);
		const __m128 Correction = _mm_sub_ss(Half, _mm_mul_ss(HalfX, YSquared));
		Y = _mm_add_ss(Y, _mm_mul_ss(Y, Correction));
	}
	return _mm_cvtss_f32(Y);
}

DEFINE_LOG_CATEGORY(LogTemp)
DEFINE_LOG_CATEGORY(LogInit)
DEFINE_LOG_CATEGORY(LogModuleManager)
DEFINE_LOG_CATEGORY(LogScript)

namespace
{
	FLogSink GLogSink = nullptr;

	const char* VerbosityName(ELogVerbosity::Type Verbosity)
	{
		switch (Verbosity)
		{
		case ELogVerbosity::Fatal: return "Fatal error: ";
		case ELogVerbosity::Error: return "Error: ";
		case ELogVerbosity::Warning: return "Warning: ";
		default: return "";
		}
	}
}

void FLog::Write(const FLogCategory& Category, ELogVerbosity::Type Verbosity, const FString& Message)
{
	// A sink replaces the stderr output, it does not add to it.
	if (GLogSink)
	{
		GLogSink(Category, Verbosity, Message);
	}
	else
	{
		std::fprintf(stderr, "%s: %s%s\n", FString(Category.Name).ToUtf8().c_str(), VerbosityName(Verbosity), Message.ToUtf8().c_str());
	}
	if (Verbosity == ELogVerbosity::Fatal)
	{
		if (GLogSink)
		{
			// The sink may hold the message somewhere that is lost with the process, so a fatal
			// one is repeated on stderr.
			std::fprintf(stderr, "%s: Fatal error: %s\n", FString(Category.Name).ToUtf8().c_str(), Message.ToUtf8().c_str());
		}
		// abort is not required to flush streams, so this is done first.
		std::fflush(stderr);
		std::abort();
	}
}

FLogSink FLog::SetSink(FLogSink Sink)
{
	// Handing back the old sink lets a caller restore it later; setting null brings back the
	// stderr output.
	const FLogSink Previous = GLogSink;
	GLogSink = Sink;
	return Previous;
}

void FDebug::AssertFailed(const char* Expr, const char* File, int32 Line)
{
	std::fprintf(stderr, "Assertion failed: %s [%s:%d]\n", Expr, File, Line);
	std::fflush(stderr);
	std::abort();
}
