#pragma once

#include <cstdint>
#include <cwchar>

#include "CoreMinimal.h"

// The command line, the input script and the demo map's events read numbers alike: plain decimal
// digits, with no spaces or other bases, and a sign only where a value may be negative; a rate or a
// weight may also have a fraction and an exponent.
namespace DecimalNumber
{
	inline bool IsDecimalNumber(const FString& Text, bool bAllowFraction, bool bAllowSign = false)
	{
		const TCHAR* Char = *Text;
		auto SkipDigits = [&Char]()
		{
			const TCHAR* Start = Char;
			while (*Char >= TEXT('0') && *Char <= TEXT('9'))
			{
				++Char;
			}
			return Char != Start;
		};
		if (bAllowSign && (*Char == TEXT('+') || *Char == TEXT('-')))
		{
			++Char;
		}
		if (!SkipDigits())
		{
			return false;
		}
		if (bAllowFraction && *Char == TEXT('.'))
		{
			++Char;
			SkipDigits();
		}
		if (bAllowFraction && (*Char == TEXT('e') || *Char == TEXT('E')))
		{
			++Char;
			if (*Char == TEXT('+') || *Char == TEXT('-'))
			{
				++Char;
			}
			if (!SkipDigits())
			{
				return false;
			}
		}
		// Also stops at a NUL inside the text.
		return Char == *Text + Text.Len();
	}

	inline bool ParseWholeNumber(const FString& Text, int32& OutValue, bool bAllowSign = false)
	{
		if (!IsDecimalNumber(Text, false, bAllowSign))
		{
			return false;
		}
		// Saturates beyond the range of long long, which is still beyond int32.
		const long long Value = std::wcstoll(*Text, nullptr, 10);
		if (Value < INT32_MIN || Value > INT32_MAX)
		{
			return false;
		}
		OutValue = static_cast<int32>(Value);
		return true;
	}
}
