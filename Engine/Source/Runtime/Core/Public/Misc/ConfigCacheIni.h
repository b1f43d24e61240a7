#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "HAL/Platform.h"

// The engine's ini files by file name, each read on first access. A file that cannot be read has
// no sections, so every Get* on it fails.
// "Key=Value" replaces the key's values, as a project file overrides the engine's base file;
// "+Key=Value" adds a value the key lacks and "-Key=Value" removes one. Lines that fit no rule, and
// keys outside a well-formed section, are skipped rather than guessed at.
class CORE_API FConfigCacheIni
{
public:
	// Reads the file (again), replacing what was kept of it. False when it cannot be read.
	bool LoadFile(const FString& Filename);
	bool IsFileLoaded(const FString& Filename) const { return Files.Contains(Filename); }

	// The first value of the key; Value is left as it is when there is none.
	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	// As the engine reads booleans: "True", "Yes" or "On" in any case, or a number other than 0.
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	// The text's leading number, 0 without one, as the engine reads integers.
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	// All values of the key in file order; Out is emptied first.
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Out, const FString& Filename);

	// Splits "(Name=Value,Other="Quoted")" into its members, quotes stripped; a nested "(...)"
	// value is kept as written. False, with Out empty, when the text is no such value.
	static bool ParseStructValue(const FString& Text, TMap<FString, FString>& Out);

private:
	typedef TMap<FString, TArray<FString>> FConfigSection;
	typedef TMap<FString, FConfigSection> FConfigFile;

	const TArray<FString>* FindValues(const TCHAR* Section, const TCHAR* Key, const FString& Filename);

	TMap<FString, FConfigFile> Files;
};

// The process's config cache; there from the start, so code that runs before the engine loop can
// use it too.
extern CORE_API FConfigCacheIni* GConfig;
// Full paths of the project's ini files, set by the engine loop.
extern CORE_API FString GEngineIni;
extern CORE_API FString GInputIni;
