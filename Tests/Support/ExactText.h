#pragma once

#include <string>

#include "CoreMinimal.h"

// The exact spelling of a text, for comparisons that must see its case: the engine's own
// string and name equality ignores case, so "Unitialized" would pass for "UNITIALIZED".
inline std::string Spelling(const FString& Text)
{
	return Text.ToUtf8();
}

inline std::string Spelling(const FName& Name)
{
	return Name.ToString().ToUtf8();
}

inline std::string Spelling(const TCHAR* Text)
{
	return FString(Text).ToUtf8();
}
