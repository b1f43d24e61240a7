/*
 * Supplies the PrintTo overloads that GoogleTest looks up when it prints a value in a failed
 * comparison.
 */
#pragma once

#include <ostream>

#include "CoreMinimal.h"

// Readable failure messages for the engine's strings, names and arrays.
inline void PrintTo(const FString& Value, std::ostream* Stream)
{
	*Stream << '"' << Value.ToUtf8() << '"';
}

inline void PrintTo(const FName& Value, std::ostream* Stream)
{
	*Stream << Value.ToString().ToUtf8();
}

template<typename T>
void PrintTo(const TArray<T>& Values, std::ostream* Stream)
{
	*Stream << '{';
	// An array of 1 and 2 prints as {1, 2}, and an empty one as {}.
	for (int32 Index = 0; Index < Values.Num(); ++Index)
	{
		*Stream << (Index > 0 ? ", " : "") << ::testing::PrintToString(Values[Index]);
	}
	*Stream << '}';
}
