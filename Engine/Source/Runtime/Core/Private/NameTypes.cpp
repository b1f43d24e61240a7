/*
 * Interns names, so that an FName is just an index into one shared table. Both constructors go
 * through FindOrAddName, and the text accessors read the entry back by index. Entries are only
 * ever appended, which keeps every index already handed out valid.
 */
#include "UObject/NameTypes.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace
{
	struct FNameTable
	{
		// Holds each name in the spelling that was interned first; that spelling is what ToString
		// gives for all later variants.
		std::vector<std::wstring> Entries;
		std::unordered_map<std::wstring, int32> IndexByFolded;

		FNameTable()
		{
			// Index 0 must be "None": null text, empty text and failed FNAME_Find lookups all
			// resolve to it.
			Entries.push_back(L"None");
			IndexByFolded.emplace(L"none", 0);
			IndexByFolded.emplace(L"", 0);
		}
	};

	// Created on first use: names are interned during static initialisation of many files.
	FNameTable& GetNameTable()
	{
		static FNameTable Table;
		return Table;
	}

	int32 FindOrAddName(const std::wstring& Text, EFindName FindType)
	{
		FNameTable& Table = GetNameTable();
		// The lower-case key makes names case-insensitive. After "Player" is added, "PLAYER"
		// yields the same index and prints as "Player".
		const std::wstring Folded = FString(Text).ToLower().GetStdString();
		const auto Found = Table.IndexByFolded.find(Folded);
		if (Found != Table.IndexByFolded.end())
		{
			return Found->second;
		}
		if (FindType == FNAME_Find)
		{
			return 0;
		}
		// Taken before the push, when the size equals the position the new entry will get.
		const int32 Index = static_cast<int32>(Table.Entries.size());
		Table.Entries.push_back(Text);
		Table.IndexByFolded.emplace(Folded, Index);
		return Index;
	}
}

FName::FName(const TCHAR* Text, EFindName FindType)
	: Index(Text ? FindOrAddName(Text, FindType) : 0)
{
}

FName::FName(const ANSICHAR* Text, EFindName FindType)
	: Index(Text ? FindOrAddName(FString(Text).GetStdString(), FindType) : 0)
{
}

FString FName::ToString() const
{
	return FString(GetPlainNameString());
}

const TCHAR* FName::GetPlainNameString() const
{
	return GetNameTable().Entries[Index].c_str();
}

int32 FName::GetNameTableNum()
{
	return static_cast<int32>(GetNameTable().Entries.size());
}
