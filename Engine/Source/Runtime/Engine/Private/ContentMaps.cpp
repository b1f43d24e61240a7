#include "Engine/ContentMaps.h"

namespace
{
	// Registered from static initialisation of content libraries, so created on first use.
	TMap<FString, FContentMaps::FMap>& RegisteredMaps()
	{
		static TMap<FString, FContentMaps::FMap> Maps;
		return Maps;
	}
}

void FContentMaps::Register(const TCHAR* MapName, const FMap& Map)
{
	RegisteredMaps().Add(FString(MapName), Map);
}

const FContentMaps::FMap* FContentMaps::Find(const FString& MapName)
{
	return RegisteredMaps().Find(MapName);
}
