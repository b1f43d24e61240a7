#pragma once

#include <string>
#include <vector>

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

// A log as exact texts, so that a whole sequence is compared with its case.
inline std::vector<std::string> Spellings(const TArray<FString>& Entries)
{
	std::vector<std::string> Result;
	for (const FString& Entry : Entries)
	{
		Result.push_back(Entry.ToUtf8());
	}
	return Result;
}
