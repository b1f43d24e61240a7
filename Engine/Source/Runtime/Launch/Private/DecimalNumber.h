#pragma once

#include <cstdint>
#include <cwchar>

#include "CoreMinimal.h"

// The command line and the input script read numbers alike: plain decimal digits, with no sign,
// spaces or other bases; a rate may also have a fraction and an exponent.
namespace DecimalNumber
{
	inline bool IsDecimalNumber(const FString& Text, bool bAllowFraction)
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

	inline bool ParseWholeNumber(const FString& Text, int32& OutValue)
	{
		if (!IsDecimalNumber(Text, false))
		{
			return false;
		}
		// Saturates beyond the range of long long, which is still beyond int32.
		const long long Value = std::wcstoll(*Text, nullptr, 10);
		if (Value > INT32_MAX)
		{
			return false;
		}
		OutValue = static_cast<int32>(Value);
		return true;
	}
}
