/*
 * Evaluates a condition and, when it is false, reports its text and position through a function
 * that never returns.
 */
#pragma once

#include "HAL/Platform.h"

namespace FDebug
{
	[[noreturn]] CORE_API void AssertFailed(const char* Expr, const char* File, int32 Line);
}

#define check(expr) do { if (!(expr)) { FDebug::AssertFailed(#expr, __FILE__, __LINE__); } } while (0)
#define checkf(expr, ...) check(expr)
#define verify(expr) check(expr)
#define ensure(expr) (expr)
