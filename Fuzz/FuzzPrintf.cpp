// Formats fuzzed values through FString::Printf with fuzzed flags, widths and precisions. Each
// piece is literal text followed by one conversion whose arguments match it, as engine code
// writes them; the literal text and the %s conversions are checked against what they must give.
#include <algorithm>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "CoreMinimal.h"
#include "Misc/FileHelper.h"

namespace
{
	enum class EStars : uint8
	{
		None,
		Width,
		Precision,
		Both,
	};

	struct FConversion
	{
		TCHAR Letter;
		// Flags whose meaning the C runtime defines for this conversion.
		const TCHAR* Flags;
		bool bTakesPrecision;
	};

	const FConversion Conversions[] = {
		{L's', L"-", true},
		{L'd', L"-+ 0", true},
		{L'i', L"-+ 0", true},
		{L'u', L"-0", true},
		{L'x', L"-#0", true},
		{L'X', L"-#0", true},
		{L'o', L"-#0", true},
		{L'c', L"-", false},
		{L'e', L"-+ #0", true},
		{L'f', L"-+ #0", true},
		{L'g', L"-+ #0", true},
	};

	FString ConsumeText(FuzzedDataProvider& Provider, size_t MaxBytes)
	{
		const std::string Bytes = Provider.ConsumeRandomLengthString(MaxBytes);
		FString Decoded;
		FFileHelper::BufferToString(Decoded, reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
		return FString(*Decoded);
	}

	template <typename TValue>
	FString Format(const FString& Format, EStars Stars, int32 Width, int32 Precision, TValue Value)
	{
		switch (Stars)
		{
		case EStars::Width:
			return FString::Printf(*Format, Width, Value);
		case EStars::Precision:
			return FString::Printf(*Format, Precision, Value);
		case EStars::Both:
			return FString::Printf(*Format, Width, Precision, Value);
		default:
			return FString::Printf(*Format, Value);
		}
	}

	void FormatPiece(FuzzedDataProvider& Provider)
	{
		// The literal text, with its percent signs doubled, must come out exactly as it went in.
		const FString Literal = ConsumeText(Provider, 24);
		FString FormatText = Literal.Replace(TEXT("%"), TEXT("%%"));
		check(FString::Printf(*FormatText).Equals(Literal, ESearchCase::CaseSensitive));

		const FConversion& Conversion = Conversions[Provider.ConsumeIntegralInRange<size_t>(0, std::size(Conversions) - 1)];
		FormatText += TEXT("%");
		bool bLeft = false;
		for (const TCHAR* Flag = Conversion.Flags; *Flag; ++Flag)
		{
			if (Provider.ConsumeBool())
			{
				FormatText += *Flag;
				bLeft |= *Flag == L'-';
			}
		}
		EStars Stars = EStars::None;
		int32 Width = -1;
		int32 Precision = -1;
		switch (Provider.ConsumeIntegralInRange(0, 2))
		{
		case 1:
			Width = Provider.ConsumeIntegralInRange(0, 2999);
			FormatText += FString::Printf(TEXT("%d"), Width);
			break;
		case 2:
			Stars = EStars::Width;
			Width = Provider.ConsumeIntegralInRange(-2999, 2999);
			FormatText += TEXT("*");
			break;
		default:
			break;
		}
		if (Conversion.bTakesPrecision)
		{
			switch (Provider.ConsumeIntegralInRange(0, 2))
			{
			case 1:
				Precision = Provider.ConsumeIntegralInRange(0, 99);
				FormatText += FString::Printf(TEXT(".%d"), Precision);
				break;
			case 2:
				Stars = Stars == EStars::Width ? EStars::Both : EStars::Precision;
				Precision = Provider.ConsumeIntegralInRange(-1, 99);
				FormatText += TEXT(".*");
				break;
			default:
				break;
			}
		}
		FormatText += Conversion.Letter;

		FString Result;
		FString Expected;
		switch (Conversion.Letter)
		{
		case L's':
		{
			const FString Value = ConsumeText(Provider, 64);
			Result = Format(FormatText, Stars, Width, Precision, *Value);
			// A negative width by star is a left-justified width; a negative precision is none.
			const bool bLeftJustified = bLeft || Width < 0;
			const int32 FieldWidth = Width < 0 ? (Stars == EStars::Width || Stars == EStars::Both ? -Width : 0) : Width;
			const FString Shown = Precision >= 0 ? Value.Left(Precision) : Value;
			const FString Padding(std::wstring(std::max(0, FieldWidth - Shown.Len()), L' '));
			Expected = bLeftJustified ? Shown + Padding : Padding + Shown;
			check(Result.Equals(Literal + Expected, ESearchCase::CaseSensitive));
			return;
		}
		case L'c':
			Result = Format(FormatText, Stars, Width, Precision, Provider.ConsumeIntegralInRange<int>(32, 126));
			break;
		case L'e':
		case L'f':
		case L'g':
			Result = Format(FormatText, Stars, Width, Precision, Provider.ConsumeFloatingPoint<double>());
			break;
		case L'u':
		case L'x':
		case L'X':
		case L'o':
			Result = Format(FormatText, Stars, Width, Precision, Provider.ConsumeIntegral<uint32>());
			break;
		default:
			Result = Format(FormatText, Stars, Width, Precision, Provider.ConsumeIntegral<int32>());
			break;
		}
		// Every conversion here writes at least one character after the literal text, except a zero
		// shown to no digits.
		const bool bMayBeEmpty = Precision == 0 && Conversion.Letter != L'c' && Conversion.Letter != L'e' && Conversion.Letter != L'f' && Conversion.Letter != L'g';
		check(Result.StartsWith(Literal, ESearchCase::CaseSensitive) && (bMayBeEmpty || Result.Len() > Literal.Len()));
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	FuzzedDataProvider Provider(Data, Size);
	for (int32 Piece = 0; Piece < 8 && Provider.remaining_bytes() > 0; ++Piece)
	{
		FormatPiece(Provider);
	}
	return 0;
}
