#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"

enum EName
{
	NAME_None = 0,
};

enum EFindName
{
	FNAME_Find,
	FNAME_Add,
};

// Interned, case-insensitive name: the first spelling added is the one kept.
// Index 0 is the empty name, shown as "None".
class CORE_API FName
{
public:
	FName() = default;
	FName(EName) {}
	FName(const TCHAR* Text, EFindName FindType = FNAME_Add);
	FName(const ANSICHAR* Text, EFindName FindType = FNAME_Add);
	explicit FName(const FString& Text, EFindName FindType = FNAME_Add) : FName(*Text, FindType) {}

	bool IsNone() const { return Index == 0; }
	bool IsValid() const { return Index >= 0; }
	int32 GetComparisonIndex() const { return Index; }
	FString ToString() const;
	const TCHAR* GetPlainNameString() const;

	bool operator==(const FName& Other) const { return Index == Other.Index; }
	bool operator!=(const FName& Other) const { return Index != Other.Index; }
	bool operator==(EName Other) const { return Index == static_cast<int32>(Other); }
	bool operator!=(EName Other) const { return Index != static_cast<int32>(Other); }

	// Number of names interned so far, the empty name included.
	static int32 GetNameTableNum();

private:
	int32 Index = 0;
};

inline uint32 GetTypeHash(FName Name)
{
	return static_cast<uint32>(Name.GetComparisonIndex());
}
