/*
 * Formats a message and hands it, with its category and verbosity, to one process-wide function
 * whose output a sink can take over.
 */
#pragma once

#include "Containers/UnrealString.h"

namespace ELogVerbosity
{
	enum Type : uint8
	{
		// Runs from most to least severe, so a smaller value is more serious.
		Fatal,
		Error,
		Warning,
		Display,
		Log,
		Verbose,
	};
}

struct CORE_API FLogCategory
{
	const TCHAR* Name;
};

typedef void (*FLogSink)(const FLogCategory& Category, ELogVerbosity::Type Verbosity, const FString& Message);

namespace FLog
{
	// Prints to standard error unless a sink is set; a fatal message always aborts afterwards.
	CORE_API void Write(const FLogCategory& Category, ELogVerbosity::Type Verbosity, const FString& Message);
	CORE_API FLogSink SetSink(FLogSink Sink);
}

#define DECLARE_LOG_CATEGORY_EXTERN(Name, Default, Compile) extern CORE_API FLogCategory Name;
// The identifier itself becomes the text: LogInit is named "LogInit".
#define DEFINE_LOG_CATEGORY(Name) FLogCategory Name{TEXT(#Name)};

// The ## drops the preceding comma when a message has no arguments.
#define UE_LOG(Category, Verbosity, Format, ...) \
	FLog::Write(Category, ELogVerbosity::Verbosity, FString::Printf(Format, ##__VA_ARGS__))

DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogInit, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogModuleManager, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogScript, Log, All)
