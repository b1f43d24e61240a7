#include "InputScript.h"

#include <algorithm>

#include "DecimalNumber.h"
#include "InputCoreTypes.h"
#include "Misc/FileHelper.h"

bool FInputScript::LoadFromFile(const FString& Path, FString& OutError)
{
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *Path))
	{
		OutError = FString::Printf(TEXT("Cannot read the input script '%s'"), *Path);
		return false;
	}
	return LoadFromString(Text, Path, OutError);
}

bool FInputScript::LoadFromString(const FString& Text, const FString& InSourceName, FString& OutError)
{
	Commands.Reset();
	SourceName = InSourceName;
	TArray<FString> Lines;
	Text.Replace(TEXT("\r"), TEXT("")).ParseIntoArray(Lines, TEXT("\n"), false);
	int32 PreviousFrame = 0;
	for (int32 LineIndex = 0; LineIndex < Lines.Num(); ++LineIndex)
	{
		const FString Line = Lines[LineIndex].TrimStartAndEnd();
		if (Line.IsEmpty() || Line.StartsWith(TEXT("#")))
		{
			continue;
		}
		auto Fail = [&](const FString& Reason)
		{
			OutError = FString::Printf(TEXT("%s:%d: %s"), *SourceName, LineIndex + 1, *Reason);
			Commands.Reset();
			return false;
		};

		TArray<FString> Words;
		Line.Replace(TEXT("\t"), TEXT(" ")).ParseIntoArray(Words, TEXT(" "), true);
		FInputScriptCommand Command;
		Command.Line = LineIndex + 1;
		if (!DecimalNumber::ParseWholeNumber(Words[0], Command.Frame))
		{
			return Fail(FString::Printf(TEXT("'%s' is no frame number"), *Words[0]));
		}
		if (Command.Frame < PreviousFrame)
		{
			return Fail(TEXT("frames must not go backwards"));
		}
		PreviousFrame = Command.Frame;
		const FString Verb = Words.Num() > 1 ? Words[1] : FString();
		const int32 Count = Words.Num() - 2;
		if (Verb == TEXT("press") || Verb == TEXT("release"))
		{
			if (Count != 2 || !DecimalNumber::ParseWholeNumber(Words[2], Command.Player))
			{
				return Fail(FString::Printf(TEXT("'%s' takes a player number and a key"), *Verb));
			}
			Command.Type = Verb == TEXT("press") ? FInputScriptCommand::EType::Press : FInputScriptCommand::EType::Release;
			Command.Key = FName(*Words[3]);
			// A misspelt key would otherwise press nothing, and the script would seem to work.
			if (!FKey(Command.Key).IsValid())
			{
				return Fail(FString::Printf(TEXT("'%s' is no key name"), *Words[3]));
			}
		}
		else if ((Verb == TEXT("pause") || Verb == TEXT("resume")) && Count == 0)
		{
			Command.Type = Verb == TEXT("pause") ? FInputScriptCommand::EType::Pause : FInputScriptCommand::EType::Resume;
		}
		else if (Verb == TEXT("focus") && Count == 1 && (Words[2] == TEXT("lost") || Words[2] == TEXT("gained")))
		{
			Command.Type = Words[2] == TEXT("lost") ? FInputScriptCommand::EType::FocusLost : FInputScriptCommand::EType::FocusGained;
		}
		else if (Verb == TEXT("event") && Count >= 1)
		{
			Command.Type = FInputScriptCommand::EType::Event;
			for (int32 Index = 2; Index < Words.Num(); ++Index)
			{
				Command.Arguments.Add(Words[Index]);
			}
		}
		else
		{
			return Fail(FString::Printf(TEXT("cannot read '%s'"), *Line));
		}
		Commands.Add(Command);
	}
	return true;
}

void FInputScript::GetCommandsForFrame(int32 Frame, TArray<const FInputScriptCommand*>& OutCommands) const
{
	OutCommands.Reset();
	const FInputScriptCommand* const End = Commands.GetData() + Commands.Num();
	const FInputScriptCommand* First = std::lower_bound(Commands.GetData(), End, Frame,
		[](const FInputScriptCommand& Command, int32 Value) { return Command.Frame < Value; });
	for (const FInputScriptCommand* Command = First; Command != End && Command->Frame == Frame; ++Command)
	{
		OutCommands.Add(Command);
	}
}

int32 FInputScript::GetLastFrame() const
{
	// The last command has the highest frame because loading refuses decreasing frames. An empty
	// script also gives 0.
	return Commands.Num() > 0 ? Commands.Last().Frame : 0;
}
