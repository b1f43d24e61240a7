/*
 * Fixes the integer and character types and the compiler macros that the other headers build on;
 * the module API macros become empty unless the build defines them first.
 */
#pragma once

#include <cstddef>
#include <cstdint>

typedef std::int8_t int8;
typedef std::int16_t int16;
typedef std::int32_t int32;
typedef std::int64_t int64;
typedef std::uint8_t uint8;
typedef std::uint16_t uint16;
typedef std::uint32_t uint32;
typedef std::uint64_t uint64;
typedef std::size_t SIZE_T;
typedef std::intptr_t PTRINT;
typedef std::uintptr_t UPTRINT;

typedef char ANSICHAR;
typedef wchar_t WIDECHAR;
typedef wchar_t TCHAR;

/* The second level expands a macro argument before L is pasted on; used directly, TEXT_PASTE(NAME)
   would give LNAME. */
#define TEXT_PASTE(x) L ## x
#define TEXT(x) TEXT_PASTE(x)

#define FORCEINLINE inline
#define FORCENOINLINE __attribute__((noinline))
#define PLATFORM_LINUX 1
#define DLLEXPORT
#define DLLIMPORT

#ifndef CORE_API
#define CORE_API
#endif
#ifndef COREUOBJECT_API
#define COREUOBJECT_API
#endif
#ifndef ENGINE_API
#define ENGINE_API
#endif
#ifndef INPUTCORE_API
#define INPUTCORE_API
#endif
