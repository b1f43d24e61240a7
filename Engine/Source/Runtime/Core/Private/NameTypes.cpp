#include "UObject/NameTypes.h"

#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
	// Entries in the order they were added, and their indices by the case-folded hash of the text,
	// so finding a name neither walks the table nor makes a folded copy of the text.
	struct FNameTable
	{
		std::vector<std::wstring> Entries;
		std::unordered_multimap<uint32, int32> IndicesByHash;

		FNameTable()
		{
			Entries.push_back(L"None");
			IndicesByHash.emplace(FString::HashIgnoreCase(L"None", 4), 0);
		}
	};

	// Created on first use: names are interned during static initialisation of many files.
	FNameTable& GetNameTable()
	{
		static FNameTable Table;
		return Table;
	}

	int32 FindOrAddName(const TCHAR* Text, int32 Len, EFindName FindType)
	{
		if (Len == 0)
		{
			return 0;
		}
		FNameTable& Table = GetNameTable();
		const uint32 Hash = FString::HashIgnoreCase(Text, Len);
		const auto Range = Table.IndicesByHash.equal_range(Hash);
		for (auto Found = Range.first; Found != Range.second; ++Found)
		{
			const std::wstring& Entry = Table.Entries[Found->second];
			if (static_cast<int32>(Entry.size()) == Len && FString::EqualsIgnoreCase(Entry.c_str(), Text, Len))
			{
				return Found->second;
			}
		}
		if (FindType == FNAME_Find)
		{
			return 0;
		}
		const int32 Index = static_cast<int32>(Table.Entries.size());
		Table.Entries.emplace_back(Text, Len);
		Table.IndicesByHash.emplace(Hash, Index);
		return Index;
	}
}

FName::FName(const TCHAR* Text, EFindName FindType)
	: Index(Text ? FindOrAddName(Text, static_cast<int32>(std::wcslen(Text)), FindType) : 0)
{
}

FName::FName(const ANSICHAR* Text, EFindName FindType)
{
	if (Text)
	{
		const FString Wide(Text);
		Index = FindOrAddName(*Wide, Wide.Len(), FindType);
	}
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
