// Interns arbitrary text as names: the same text, in any letter case, is always the same name,
// and a name shows the spelling it was first added with.
#include <string>

#include "CoreMinimal.h"
#include "Misc/FileHelper.h"
#include "UObject/NameTypes.h"

namespace
{
	// Names are never freed, so long inputs would only fill the table (the script also passes
	// -max_len so that the fuzzer makes none).
	constexpr size_t MaxNameBytes = 64;

	FString FlipAsciiCase(const FString& Text)
	{
		std::wstring Flipped = Text.GetStdString();
		for (TCHAR& Char : Flipped)
		{
			if (Char >= L'a' && Char <= L'z')
			{
				Char = static_cast<TCHAR>(Char - L'a' + L'A');
			}
			else if (Char >= L'A' && Char <= L'Z')
			{
				Char = static_cast<TCHAR>(Char - L'A' + L'a');
			}
		}
		return FString(std::move(Flipped));
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	if (Size > MaxNameBytes)
	{
		return 0;
	}
	FString Decoded;
	FFileHelper::BufferToString(Decoded, Data, static_cast<int32>(Size));
	// A name is a C string: it ends at the first NUL.
	const FString Text(*Decoded);

	const int32 TableBefore = FName::GetNameTableNum();
	const FName Found(*Text, FNAME_Find);
	const FName Name(*Text);
	check(Name.IsValid() && Name.GetComparisonIndex() < FName::GetNameTableNum());
	check(FName::GetNameTableNum() - TableBefore == (Found == Name ? 0 : 1));
	check(Found == Name || Found.IsNone());
	check(FName(*Text) == Name && FName(*Text, FNAME_Find) == Name && FName(Text) == Name);
	check(FName(*FlipAsciiCase(Text), FNAME_Find) == Name);

	const FString Shown = Name.ToString();
	check(Shown.Equals(Name.GetPlainNameString(), ESearchCase::CaseSensitive));
	if (Text.IsEmpty())
	{
		check(Name.IsNone());
	}
	check(Name.IsNone() ? Shown.Equals(TEXT("None"), ESearchCase::CaseSensitive) : Shown.Equals(Text, ESearchCase::IgnoreCase));
	if (Found.IsNone() && !Name.IsNone())
	{
		check(Shown.Equals(Text, ESearchCase::CaseSensitive));
	}

	// The narrow constructor reads its bytes one character each.
	const std::string Narrow(reinterpret_cast<const char*>(Data), Size);
	check(FName(Narrow.c_str()) == FName(*FString(Narrow.c_str())));
	return 0;
}
