#include "Misc/ConfigCacheIni.h"

#include <cwchar>

#include "Misc/FileHelper.h"

namespace
{
	FConfigCacheIni GProcessConfig;

	// A value that opens a quote must close it as its last character; false otherwise.
	bool Unquote(const FString& Value, FString& Out)
	{
		// Text that does not open with a quote is taken as it stands, including any quotes further
		// in.
		if (Value.IsEmpty() || Value[0] != TEXT('"'))
		{
			Out = Value;
			return true;
		}
		FString Result;
		for (int32 Index = 1; Index < Value.Len(); ++Index)
		{
			const TCHAR Char = Value[Index];
			// Only a quote or a backslash can be escaped. Any other backslash is ordinary text, so
			// "C:\Dir" keeps its backslash, while "a\"b" becomes a"b.
			if (Char == TEXT('\\') && Index + 1 < Value.Len() && (Value[Index + 1] == TEXT('"') || Value[Index + 1] == TEXT('\\')))
			{
				Result.AppendChar(Value[++Index]);
				continue;
			}
			if (Char == TEXT('"'))
			{
				if (Index != Value.Len() - 1)
				{
					return false;
				}
				Out = Result;
				return true;
			}
			Result.AppendChar(Char);
		}
		return false;
	}

	bool ParseKeyValue(const FString& Text, FString& OutKey, FString& OutValue)
	{
		FString Key;
		FString Value;
		// The split is at the first equals sign, so Key=A=B gives the value A=B.
		if (!Text.Split(TEXT("="), &Key, &Value))
		{
			return false;
		}
		OutKey = Key.TrimStartAndEnd();
		// An empty value is accepted, an empty key is not. OutKey is already written when this
		// fails, so the outputs count only on success.
		return !OutKey.IsEmpty() && Unquote(Value.TrimStartAndEnd(), OutValue);
	}

	bool ToBool(const FString& Text)
	{
		static const TCHAR* const TrueWords[] = {TEXT("True"), TEXT("Yes"), TEXT("On")};
		static const TCHAR* const FalseWords[] = {TEXT("False"), TEXT("No"), TEXT("Off")};
		for (const TCHAR* Word : TrueWords)
		{
			if (Text.Equals(Word, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		for (const TCHAR* Word : FalseWords)
		{
			if (Text.Equals(Word, ESearchCase::IgnoreCase))
			{
				return false;
			}
		}
		// Any other text is read as a number: 1 and -1 are true, 0 is false, and an unlisted word
		// parses as 0 and is false too.
		return std::wcstoll(*Text, nullptr, 10) != 0;
	}

	int32 ToInt(const FString& Text)
	{
		// Parsed with 64 bits and then clamped, so 3000000000 gives 2147483647 instead of wrapping
		// to a negative number.
		const long long Parsed = std::wcstoll(*Text, nullptr, 10);
		if (Parsed > INT32_MAX)
		{
			return INT32_MAX;
		}
		if (Parsed < INT32_MIN)
		{
			return INT32_MIN;
		}
		return static_cast<int32>(Parsed);
	}

	// Splits the inside of a struct value at the commas that separate its members.
	bool SplitStructMembers(const FString& Inner, TArray<FString>& OutMembers)
	{
		// Only commas outside quotes and nested parentheses separate members: A=(X=1,Y=2),B=3
		// gives A=(X=1,Y=2) and B=3.
		int32 Depth = 0;
		bool bInQuotes = false;
		FString Current;
		for (int32 Index = 0; Index < Inner.Len(); ++Index)
		{
			const TCHAR Char = Inner[Index];
			if (bInQuotes)
			{
				Current.AppendChar(Char);
				if (Char == TEXT('\\') && Index + 1 < Inner.Len())
				{
					// The character after a backslash is copied along with it, so an escaped quote
					// does not end the quoted text. The escapes stay in place for Unquote to
					// resolve.
					Current.AppendChar(Inner[++Index]);
				}
				else if (Char == TEXT('"'))
				{
					bInQuotes = false;
				}
				continue;
			}
			if (Char == TEXT(',') && Depth == 0)
			{
				OutMembers.Add(Current);
				Current.Empty();
				continue;
			}
			if (Char == TEXT('"'))
			{
				bInQuotes = true;
			}
			else if (Char == TEXT('('))
			{
				++Depth;
			}
			else if (Char == TEXT(')') && --Depth < 0)
			{
				// A closing parenthesis without an open partner.
				return false;
			}
			Current.AppendChar(Char);
		}
		if (bInQuotes || Depth != 0)
		{
			return false;
		}
		// The last member has no comma after it. A trailing comma therefore yields an empty
		// member, which ParseStructValue rejects.
		OutMembers.Add(Current);
		return true;
	}
}

FConfigCacheIni* GConfig = &GProcessConfig;
FString GEngineIni;
FString GInputIni;

bool FConfigCacheIni::LoadFile(const FString& Filename)
{
	FConfigFile& File = Files.FindOrAdd(Filename);
	File.Empty();
	FString Contents;
	if (!FFileHelper::LoadFileToString(Contents, *Filename))
	{
		return false;
	}

	TArray<FString> Lines;
	Contents.ParseIntoArray(Lines, TEXT("\n"), false);
	// The values each key holds, by section, for the keys that take "+" lines; kept while the
	// file is read so a "+" line need not pass over every value the key has.
	TMap<FString, TMap<FString, TMap<FString, bool>>> HeldValues;
	FConfigSection* Section = nullptr;
	TMap<FString, TMap<FString, bool>>* SectionHeldValues = nullptr;
	for (const FString& RawLine : Lines)
	{
		const FString Line = RawLine.TrimStartAndEnd();
		if (Line.IsEmpty() || Line[0] == TEXT(';'))
		{
			continue;
		}
		if (Line[0] == TEXT('['))
		{
			const FString Name = Line.EndsWith(TEXT("]")) ? Line.Mid(1, Line.Len() - 2).TrimStartAndEnd() : FString();
			Section = Name.IsEmpty() ? nullptr : &File.FindOrAdd(Name);
			SectionHeldValues = Name.IsEmpty() ? nullptr : &HeldValues.FindOrAdd(Name);
			continue;
		}
		const TCHAR Command = (Line[0] == TEXT('+') || Line[0] == TEXT('-')) ? Line[0] : TEXT('\0');
		FString Key;
		FString Value;
		if (!Section || !ParseKeyValue(Command ? Line.Mid(1) : Line, Key, Value))
		{
			continue;
		}
		TArray<FString>& Values = Section->FindOrAdd(Key);
		TMap<FString, bool>* Held = SectionHeldValues->Find(Key);
		if (Command == TEXT('+'))
		{
			if (!Held)
			{
				Held = &SectionHeldValues->Add(Key, TMap<FString, bool>());
				for (const FString& Existing : Values)
				{
					Held->Add(Existing, true);
				}
			}
			if (!Held->Contains(Value))
			{
				Held->Add(Value, true);
				Values.Add(Value);
			}
		}
		else if (Command == TEXT('-'))
		{
			if (!Held || Held->Remove(Value) != 0)
			{
				Values.Remove(Value);
			}
		}
		else
		{
			Values.Reset();
			Values.Add(Value);
			if (Held)
			{
				Held->Empty();
				Held->Add(Value, true);
			}
		}
	}
	return true;
}

// The result points into the cache, so it must not be kept across a reload of the file.
const TArray<FString>* FConfigCacheIni::FindValues(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	if (!Section || !Key)
	{
		return nullptr;
	}
	if (!IsFileLoaded(Filename))
	{
		LoadFile(Filename);
	}
	const FConfigFile* File = Files.Find(Filename);
	const FConfigSection* FoundSection = File ? File->Find(Section) : nullptr;
	return FoundSection ? FoundSection->Find(Key) : nullptr;
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	const TArray<FString>* Values = FindValues(Section, Key, Filename);
	// A - line can leave a key with an empty list, which counts here as not found.
	if (!Values || Values->Num() == 0)
	{
		return false;
	}
	// A key with several values yields the first; GetArray returns them all.
	Value = (*Values)[0];
	return true;
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = ToBool(Text);
	return true;
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = ToInt(Text);
	return true;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = static_cast<float>(std::wcstod(*Text, nullptr));
	return true;
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Out, const FString& Filename)
{
	Out.Reset();
	if (const TArray<FString>* Values = FindValues(Section, Key, Filename))
	{
		Out = *Values;
	}
	return Out.Num();
}

bool FConfigCacheIni::ParseStructValue(const FString& Text, TMap<FString, FString>& Out)
{
	Out.Empty();
	const FString Trimmed = Text.TrimStartAndEnd();
	if (Trimmed.Len() < 2 || Trimmed[0] != TEXT('(') || Trimmed[Trimmed.Len() - 1] != TEXT(')'))
	{
		return false;
	}
	const FString Inner = Trimmed.Mid(1, Trimmed.Len() - 2);
	if (Inner.TrimStartAndEnd().IsEmpty())
	{
		// Empty parentheses are valid and hold no members.
		return true;
	}
	TArray<FString> Members;
	if (!SplitStructMembers(Inner, Members))
	{
		return false;
	}
	// Collected apart and copied at the end, so a bad member leaves Out empty rather than half
	// filled.
	TMap<FString, FString> Parsed;
	for (const FString& Member : Members)
	{
		FString Name;
		FString Value;
		// A quote or parenthesis in the name means the equals sign found lies inside a value: the
		// unnamed member (X=1) would otherwise get the name "(X".
		if (!ParseKeyValue(Member, Name, Value) || Name.Contains(TEXT("\"")) || Name.Contains(TEXT("(")))
		{
			return false;
		}
		Parsed.Add(Name, Value);
	}
	Out = Parsed;
	return true;
}
