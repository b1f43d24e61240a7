// Feeds arbitrary bytes to the input-script reader as the text of a script file.
#include <cwchar>

#include "CoreMinimal.h"
#include "InputScript.h"
#include "Misc/FileHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	FString Text;
	FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));

	const FString Source = TEXT("Fuzz.txt");
	FInputScript Script;
	FString Error;
	if (!Script.LoadFromString(Text, Source, Error))
	{
		// A refused script keeps no commands and names the file and the line it stopped at.
		check(Script.Num() == 0);
		check(Error.StartsWith(Source + TEXT(":"), ESearchCase::CaseSensitive));
		const TCHAR* LineText = *Error + Source.Len() + 1;
		TCHAR* End = nullptr;
		const long Line = std::wcstol(LineText, &End, 10);
		int32 LineCount = 1;
		for (int32 Index = 0; Index < Text.Len(); ++Index)
		{
			LineCount += Text[Index] == TEXT('\n') ? 1 : 0;
		}
		check(End != LineText && *End == TEXT(':'));
		check(Line >= 1 && Line <= LineCount);
		return 0;
	}
	TArray<const FInputScriptCommand*> Commands;
	Script.GetCommandsForFrame(Script.GetLastFrame(), Commands);
	check(Script.Num() == 0 || Commands.Num() > 0);
	for (const FInputScriptCommand* Command : Commands)
	{
		check(Command->Frame == Script.GetLastFrame());
	}
	return 0;
}
