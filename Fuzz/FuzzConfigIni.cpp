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

	struct FLookup
	{
		FString Section;
		FString Key;
	};

	// Each key the text spells, under the section header above it; a guide for the lookups, not
	// a second reader.
	void CollectLookups(const FString& Text, TArray<FLookup>& OutLookups)
	{
		TArray<FString> Lines;
		Text.ParseIntoArray(Lines, TEXT("\n"), true);
		FString Section;
		for (const FString& RawLine : Lines)
		{
			if (OutLookups.Num() >= 8)
			{
				return;
			}
			const FString Line = RawLine.TrimStartAndEnd();
			if (Line.StartsWith(TEXT("[")))
			{
				Section = Line.Mid(1, Line.Len() - 2).TrimStartAndEnd();
				continue;
			}
			FString Key;
			if (Line.Split(TEXT("="), &Key, nullptr))
			{
				const bool bCommand = Key.StartsWith(TEXT("+")) || Key.StartsWith(TEXT("-"));
				OutLookups.Add(FLookup{Section, (bCommand ? Key.Mid(1) : Key).TrimStartAndEnd()});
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
	TArray<FLookup> Lookups;
	CollectLookups(Text, Lookups);
	for (const FLookup& Lookup : Lookups)
	{
		CheckKey(Config, Lookup.Section, Lookup.Key);
	}

	// Reading the same file again replaces what was kept, so a key reads as before.
	if (Lookups.Num() > 0)
	{
		const FLookup& Last = Lookups.Last();
		TArray<FString> Before;
		Config.GetArray(*Last.Section, *Last.Key, Before, GIniPath);
		check(Config.LoadFile(GIniPath));
		TArray<FString> After;
		Config.GetArray(*Last.Section, *Last.Key, After, GIniPath);
		check(Before.Num() == After.Num());
		for (int32 Index = 0; Index < Before.Num(); ++Index)
		{
			check(Before[Index].Equals(After[Index], ESearchCase::CaseSensitive));
		}
	}
	return 0;
}
