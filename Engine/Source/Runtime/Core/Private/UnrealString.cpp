#include "Containers/UnrealString.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "Logging/LogMacros.h"

namespace
{
	// The engine's %s takes a TCHAR string; the wide C runtime wants %ls for that.
	std::wstring WidenStringConversions(const TCHAR* Format)
	{
		std::wstring Result;
		for (const TCHAR* Char = Format; *Char; ++Char)
		{
			Result += *Char;
			if (*Char != L'%')
			{
				continue;
			}
			++Char;
			// A doubled percent sign is copied as it is, so its second half does not start a new
			// conversion.
			if (*Char == L'%')
			{
				Result += *Char;
				continue;
			}
			// wcschr also matches the terminating zero, so *Char is tested first to keep the scan
			// inside the string. Flags, width and precision are copied, which turns "%-5s" into
			// "%-5ls".
			while (*Char && std::wcschr(L"-+ #0123456789.*", *Char))
			{
				Result += *Char++;
			}
			// The format ended inside a conversion. Leaving here keeps the loop's own increment
			// from stepping past the terminator.
			if (!*Char)
			{
				break;
			}
			if (*Char == L's')
			{
				Result += L'l';
			}
			Result += *Char;
		}
		return Result;
	}
}

FString::FString(const ANSICHAR* Text)
{
	if (!Text)
	{
		return;
	}
	for (const ANSICHAR* Char = Text; *Char; ++Char)
	{
		// Going through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes character
		// 0xE9. Each byte becomes one character, so UTF-8 sequences are not decoded.
		Data += static_cast<TCHAR>(static_cast<unsigned char>(*Char));
	}
}

FString FString::Printf(const TCHAR* Format, ...)
{
	const std::wstring WideFormat = WidenStringConversions(Format);
	TCHAR Buffer[1024];
	va_list Args;
	va_start(Args, Format);
	errno = 0;
	int Written = std::vswprintf(Buffer, sizeof(Buffer) / sizeof(Buffer[0]), WideFormat.c_str(), Args);
	va_end(Args);
	if (Written >= 0)
	{
		return FString(std::wstring(Buffer, Written));
	}
	// vswprintf fails alike for a text that does not fit and for one it cannot build; only the
	// second sets errno. A longer text is built in a stream that grows to fit it.
	if (errno == 0)
	{
		TCHAR* Text = nullptr;
		size_t Length = 0;
		if (FILE* Stream = open_wmemstream(&Text, &Length))
		{
			va_start(Args, Format);
			Written = std::vfwprintf(Stream, WideFormat.c_str(), Args);
			va_end(Args);
			const int Error = errno;
			std::fclose(Stream);
			FString Result;
			if (Written >= 0)
			{
				Result.Data.assign(Text, Length);
			}
			std::free(Text);
			if (Written >= 0)
			{
				return Result;
			}
			errno = Error;
		}
	}
	// An empty or cut text would pass for a result; no caller could tell.
	const std::string Reason = std::strerror(errno);
	UE_LOG(LogTemp, Fatal, TEXT("FString::Printf cannot build the text of the format \"%s\": %s"), Format, *FString(Reason.c_str()));
	return FString();
}

FString operator/(const FString& A, const FString& B)
{
	// With no left piece B is returned untouched, including any leading slash. Otherwise "a//" and
	// "/b" give "a/b", and "/" with "b" gives "/b".
	if (A.IsEmpty())
	{
		return B;
	}
	FString Left = A;
	while (!Left.IsEmpty() && Left.Data.back() == L'/')
	{
		Left.Data.pop_back();
	}
	FString Right = B;
	while (!Right.IsEmpty() && Right.Data.front() == L'/')
	{
		Right.Data.erase(0, 1);
	}
	return Left + TEXT("/") + Right;
}

bool FString::Equals(const FString& Other, ESearchCase::Type Case) const
{
	if (Case == ESearchCase::CaseSensitive)
	{
		return Data == Other.Data;
	}
	return Len() == Other.Len() && EqualsIgnoreCase(**this, *Other, Len());
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type Case) const
{
	if (Len() < Prefix.Len())
	{
		return false;
	}
	if (Case == ESearchCase::CaseSensitive)
	{
		return Data.compare(0, Prefix.Data.size(), Prefix.Data) == 0;
	}
	return EqualsIgnoreCase(**this, *Prefix, Prefix.Len());
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type Case) const
{
	if (Len() < Suffix.Len())
	{
		return false;
	}
	const size_t Start = Data.size() - Suffix.Data.size();
	if (Case == ESearchCase::CaseSensitive)
	{
		return Data.compare(Start, Suffix.Data.size(), Suffix.Data) == 0;
	}
	return EqualsIgnoreCase(**this + Start, *Suffix, Suffix.Len());
}

bool FString::EqualsIgnoreCase(const TCHAR* A, const TCHAR* B, int32 Len)
{
	for (int32 Index = 0; Index < Len; ++Index)
	{
		if (A[Index] != B[Index] && FoldCase(A[Index]) != FoldCase(B[Index]))
		{
			return false;
		}
	}
	return true;
}

uint32 FString::HashIgnoreCase(const TCHAR* Text, int32 Len)
{
	// FNV-1a over the folded characters.
	uint32 Hash = 2166136261u;
	for (int32 Index = 0; Index < Len; ++Index)
	{
		Hash ^= static_cast<uint32>(FoldCase(Text[Index]));
		Hash *= 16777619u;
	}
	return Hash;
}

int32 FString::Find(const FString& Sub, int32 StartPosition) const
{
	// A negative start counts as 0, and a start past the end finds nothing.
	const size_t Found = Data.find(Sub.Data, StartPosition < 0 ? 0 : StartPosition);
	return Found == std::wstring::npos ? INDEX_NONE : static_cast<int32>(Found);
}

bool FString::Split(const FString& Delimiter, FString* OutLeft, FString* OutRight) const
{
	// Cuts at the first match only: "a=b=c" split at "=" gives "a" and "b=c". Without a match the
	// outputs are left alone, and either one may be null.
	const int32 Found = Find(Delimiter);
	if (Found == INDEX_NONE)
	{
		return false;
	}
	if (OutLeft)
	{
		*OutLeft = Left(Found);
	}
	if (OutRight)
	{
		*OutRight = Mid(Found + Delimiter.Len());
	}
	return true;
}

FString FString::Left(int32 Count) const
{
	return FString(Data.substr(0, Count < 0 ? 0 : Count));
}

FString FString::Mid(int32 Start, int32 Count) const
{
	// substr throws when the start lies beyond the end, so such starts are answered here. A Count
	// that runs past the end is cut by substr itself.
	if (Start < 0 || Start >= Len() || Count <= 0)
	{
		return FString();
	}
	return FString(Data.substr(Start, Count));
}

FString FString::Right(int32 Count) const
{
	if (Count >= Len())
	{
		return *this;
	}
	return FString(Data.substr(Len() - (Count < 0 ? 0 : Count)));
}

FString FString::TrimStartAndEnd() const
{
	size_t First = 0;
	while (First < Data.size() && std::iswspace(Data[First]))
	{
		++First;
	}
	size_t Last = Data.size();
	// The bound at First stops an all-blank string from being trimmed twice; it comes out empty.
	while (Last > First && std::iswspace(Data[Last - 1]))
	{
		--Last;
	}
	return FString(Data.substr(First, Last - First));
}

FString FString::ToLower() const
{
	std::wstring Result = Data;
	for (TCHAR& Char : Result)
	{
		Char = FoldCase(Char);
	}
	return FString(std::move(Result));
}

FString FString::Replace(const TCHAR* From, const TCHAR* To) const
{
	const std::wstring Needle = From;
	// An empty needle matches everywhere without moving Position, which would never end.
	if (Needle.empty())
	{
		return *this;
	}
	std::wstring Result;
	size_t Position = 0;
	for (;;)
	{
		const size_t Found = Data.find(Needle, Position);
		if (Found == std::wstring::npos)
		{
			break;
		}
		Result.append(Data, Position, Found - Position);
		Result += To;
		// The search goes on in the source after the match, so inserted text is not searched
		// again. Replacing "aa" with "b" in "aaa" gives "ba".
		Position = Found + Needle.size();
	}
	Result.append(Data, Position, std::wstring::npos);
	return FString(std::move(Result));
}

int32 FString::ParseIntoArray(TArray<FString>& Out, const TCHAR* Delimiter, bool bCullEmpty) const
{
	Out.Reset();
	const std::wstring Needle = Delimiter;
	size_t Position = 0;
	for (;;)
	{
		// An empty delimiter counts as not found, so the whole string becomes one piece.
		const size_t Found = Needle.empty() ? std::wstring::npos : Data.find(Needle, Position);
		const std::wstring Piece = Data.substr(Position, Found == std::wstring::npos ? std::wstring::npos : Found - Position);
		// "a,,b" split at "," gives two pieces when empty ones are culled, and three otherwise.
		if (!bCullEmpty || !Piece.empty())
		{
			Out.Add(FString(Piece));
		}
		if (Found == std::wstring::npos)
		{
			break;
		}
		Position = Found + Needle.size();
	}
	return Out.Num();
}

std::string FString::ToUtf8() const
{
	std::string Result;
	for (TCHAR Char : Data)
	{
		const uint32 Code = static_cast<uint32>(Char);
		if (Code < 0x80)
		{
			Result += static_cast<char>(Code);
		}
		else if (Code < 0x800)
		{
			// Two bytes carry 5 and 6 bits: 0xE9 becomes 0xC3 0xA9.
			Result += static_cast<char>(0xC0 | (Code >> 6));
			Result += static_cast<char>(0x80 | (Code & 0x3F));
		}
		else if (Code < 0x10000)
		{
			// Three bytes carry 4, 6 and 6 bits: 0x20AC becomes 0xE2 0x82 0xAC.
			Result += static_cast<char>(0xE0 | (Code >> 12));
			Result += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
			Result += static_cast<char>(0x80 | (Code & 0x3F));
		}
		else
		{
			Result += static_cast<char>(0xF0 | (Code >> 18));
			Result += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
			Result += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
			Result += static_cast<char>(0x80 | (Code & 0x3F));
		}
	}
	return Result;
}
