#pragma once

#include <cwctype>
#include <string>

#include "Containers/Array.h"
#include "HAL/Platform.h"

namespace ESearchCase
{
	enum Type
	{
		CaseSensitive,
		IgnoreCase,
	};
}

// Wide-character string with the engine's interface.
class CORE_API FString
{
public:
	FString() = default;
	// Null text gives an empty string; std::wstring itself must not be built from null.
	FString(const TCHAR* Text) : Data(Text ? Text : L"") {}
	FString(const ANSICHAR* Text);
	explicit FString(const std::wstring& Text) : Data(Text) {}
	explicit FString(std::wstring&& Text) : Data(std::move(Text)) {}

	// printf rules of the C runtime, with %s taking a TCHAR string as in the engine.
	static FString Printf(const TCHAR* Format, ...);

	// Gives the C string that Printf's %s needs, as in *Name. The pointer lasts only until the
	// string is changed or destroyed.
	const TCHAR* operator*() const { return Data.c_str(); }
	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	void Empty() { Data.clear(); }
	const std::wstring& GetStdString() const { return Data; }
	TCHAR operator[](int32 Index) const { return Data[Index]; }

	FString& operator+=(const FString& Other) { Data += Other.Data; return *this; }
	FString& operator+=(const TCHAR* Other) { Data += Other; return *this; }
	FString& operator+=(TCHAR Char) { Data += Char; return *this; }
	FString& AppendChar(TCHAR Char) { Data += Char; return *this; }
	friend FString operator+(const FString& A, const FString& B) { return FString(A.Data + B.Data); }
	friend FString operator+(const FString& A, const TCHAR* B) { return FString(A.Data + B); }
	friend FString operator+(const TCHAR* A, const FString& B) { return FString(A + B.Data); }
	// Joins two path pieces with exactly one slash between them.
	friend FString operator/(const FString& A, const FString& B);

	bool Equals(const FString& Other, ESearchCase::Type Case = ESearchCase::CaseSensitive) const;
	// "Game" == "game" is true here; call Equals with its default argument for an exact
	// comparison.
	bool operator==(const FString& Other) const { return Equals(Other, ESearchCase::IgnoreCase); }
	bool operator!=(const FString& Other) const { return !(*this == Other); }
	bool operator<(const FString& Other) const { return Data < Other.Data; }

	bool StartsWith(const FString& Prefix, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;
	int32 Find(const FString& Sub, int32 StartPosition = 0) const;
	bool Contains(const FString& Sub) const { return Find(Sub) != INDEX_NONE; }
	bool Split(const FString& Delimiter, FString* Left, FString* Right) const;
	FString Left(int32 Count) const;
	// The default Count means everything from Start to the end.
	FString Mid(int32 Start, int32 Count = INT32_MAX) const;
	FString Right(int32 Count) const;
	FString TrimStartAndEnd() const;
	FString ToLower() const;
	FString Replace(const TCHAR* From, const TCHAR* To) const;
	// Out is cleared first, and the return value is the number of pieces stored in it.
	int32 ParseIntoArray(TArray<FString>& Out, const TCHAR* Delimiter, bool bCullEmpty = true) const;

	// Narrow copy, for the C library and for logs.
	std::string ToUtf8() const;

	// Every case-insensitive compare and hash folds characters through this, as ToLower does,
	// so texts that are equal ignoring case always hash alike.
	static TCHAR FoldCase(TCHAR Char) { return static_cast<TCHAR>(std::towlower(static_cast<wint_t>(Char))); }
	static bool EqualsIgnoreCase(const TCHAR* A, const TCHAR* B, int32 Len);
	static uint32 HashIgnoreCase(const TCHAR* Text, int32 Len);

private:
	std::wstring Data;
};

inline uint32 GetTypeHash(const FString& Text)
{
	return FString::HashIgnoreCase(*Text, Text.Len());
}

#define TCHAR_TO_UTF8(Text) (FString(Text).ToUtf8().c_str())
