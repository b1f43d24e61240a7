#pragma once

#include "CoreMinimal.h"

class UWorld;

// Stands in for the map assets: content registers, under a map's name, how it fills a world,
// how its level script answers the events of the input script and what it says at the end.
class ENGINE_API FContentMaps
{
public:
	typedef void (*FLoadMap)(UWorld* World);
	typedef void (*FMapEvent)(UWorld* World, const TArray<FString>& Arguments);
	// False, with a reason, for an event the level script cannot answer.
	typedef bool (*FCheckMapEvent)(UWorld* World, const TArray<FString>& Arguments, FString& OutReason);
	typedef void (*FEndMap)(UWorld* World);

	struct FMap
	{
		FLoadMap Load = nullptr;
		FMapEvent OnEvent = nullptr;
		FCheckMapEvent CheckEvent = nullptr;
		FEndMap OnEnd = nullptr;
	};

	static void Register(const TCHAR* MapName, const FMap& Map);
	// Null for a name that no content registered.
	static const FMap* Find(const FString& MapName);
};
