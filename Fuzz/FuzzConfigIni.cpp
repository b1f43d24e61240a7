// Feeds arbitrary bytes to the ini reader as a file, then reads back every section and key the
// text seems to name, through each typed getter.
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "CoreMinimal.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"

namespace
{
	// The reader only reads files, so each input is written to one file in a folder of its own.
	std::string GFolder;
	FString GIniPath;

	void RemoveIniFolder()
	{
		unlink(GIniPath.ToUtf8().c_str());
		rmdir(GFolder.c_str());
	}

	// Section and key names as the text spells them; a guide for the lookups, not a second reader.
	void CollectNames(const FString& Text, TArray<FString>& OutSections, TArray<FString>& OutKeys)
	{
		TArray<FString> Lines;
		Text.ParseIntoArray(Lines, TEXT("\n"), true);
		for (const FString& RawLine : Lines)
		{
			const FString Line = RawLine.TrimStartAndEnd();
			if (Line.StartsWith(TEXT("[")) && OutSections.Num() < 16)
			{
				OutSections.Add(Line.Mid(1, Line.Len() - 2).TrimStartAndEnd());
				continue;
			}
			FString Key;
			if (Line.Split(TEXT("="), &Key, nullptr) && OutKeys.Num() < 16)
			{
				const bool bCommand = Key.StartsWith(TEXT("+")) || Key.StartsWith(TEXT("-"));
				OutKeys.Add((bCommand ? Key.Mid(1) : Key).TrimStartAndEnd());
			}
		}
	}

	void CheckStructValue(const FString& Text)
	{
		TMap<FString, FString> Members;
		Members.Add(TEXT("Stale"), TEXT("Member"));
		const bool bParsed = FConfigCacheIni::ParseStructValue(Text, Members);
		check(bParsed || Members.Num() == 0);
		for (const TPair<FString, FString>& Member : Members)
		{
			check(!Member.Key.IsEmpty());
		}
	}

	void CheckKey(FConfigCacheIni& Config, const FString& Section, const FString& Key)
	{
		TArray<FString> Values;
		const int32 Count = Config.GetArray(*Section, *Key, Values, GIniPath);
		check(Count == Values.Num());

		FString First = TEXT("unchanged");
		const bool bFound = Config.GetString(*Section, *Key, First, GIniPath);
		check(bFound == (Count > 0));
		check(bFound ? First.Equals(Values[0], ESearchCase::CaseSensitive) : First.Equals(TEXT("unchanged"), ESearchCase::CaseSensitive));

		bool Bool = false;
		int32 Int = 0;
		float Float = 0.0f;
		check(Config.GetBool(*Section, *Key, Bool, GIniPath) == bFound);
		check(Config.GetInt(*Section, *Key, Int, GIniPath) == bFound);
		check(Config.GetFloat(*Section, *Key, Float, GIniPath) == bFound);
		for (const FString& Value : Values)
		{
			CheckStructValue(Value);
		}
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	const char* Temp = std::getenv("TMPDIR");
	std::string Template = std::string(Temp && *Temp ? Temp : "/tmp") + "/VarnhollowFuzzIni.XXXXXX";
	if (!mkdtemp(Template.data()))
	{
		std::perror("mkdtemp");
		std::abort();
	}
	GFolder = Template;
	GIniPath = FString(GFolder.c_str()) / TEXT("Fuzz.ini");
	std::atexit(RemoveIniFolder);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	const TArray<uint8> Bytes(Data, static_cast<int32>(Size));
	check(FFileHelper::SaveArrayToFile(Bytes, *GIniPath));
	FString Text;
	FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));
	CheckStructValue(Text);

	FConfigCacheIni Config;
	check(Config.LoadFile(GIniPath));
	check(Config.IsFileLoaded(GIniPath));
	TArray<FString> Sections;
	TArray<FString> Keys;
	CollectNames(Text, Sections, Keys);
	for (const FString& Section : Sections)
	{
		for (const FString& Key : Keys)
		{
			CheckKey(Config, Section, Key);
		}
	}

	// Reading the same file again replaces what was kept, so every key reads as before.
	if (Sections.Num() > 0 && Keys.Num() > 0)
	{
		TArray<FString> Before;
		Config.GetArray(*Sections[0], *Keys[0], Before, GIniPath);
		check(Config.LoadFile(GIniPath));
		TArray<FString> After;
		Config.GetArray(*Sections[0], *Keys[0], After, GIniPath);
		check(Before.Num() == After.Num());
		for (int32 Index = 0; Index < Before.Num(); ++Index)
		{
			check(Before[Index].Equals(After[Index], ESearchCase::CaseSensitive));
		}
	}
	return 0;
}
