/*
 * Supplies the game and engine directories and splits or tests paths. A directory set through
 * SetGameDir overrides the default that GameDir builds from the game name, and file tests are
 * passed to IFileManager.
 */
#include "Misc/Paths.h"

#include "HAL/FileManager.h"
#include "Misc/App.h"

namespace
{
	int32 FindLastSeparator(const FString& InPath)
	{
		for (int32 Index = InPath.Len() - 1; Index >= 0; --Index)
		{
			if (InPath[Index] == TEXT('/') || InPath[Index] == TEXT('\\'))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
}

FString& FPaths::GameDirStorage()
{
	static FString Storage;
	return Storage;
}

FString FPaths::GameDir()
{
	const FString& Stored = GameDirStorage();
	if (!Stored.IsEmpty())
	{
		return Stored;
	}
	return FString(TEXT("../../../")) + GInternalGameName + TEXT("/");
}

FString FPaths::EngineDir()
{
	if (GForeignEngineDir && *GForeignEngineDir)
	{
		return GForeignEngineDir;
	}
	return TEXT("../../../Engine/");
}

FString FPaths::GetPath(const FString& InPath)
{
	const int32 Separator = FindLastSeparator(InPath);
	// The separator itself is dropped: "a/b.txt" gives "a", while "b.txt" and "/b.txt" both give
	// an empty string.
	return Separator == INDEX_NONE ? FString() : InPath.Left(Separator);
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
	const int32 Separator = FindLastSeparator(InPath);
	// A path that ends in a separator has an empty file name, since Mid returns nothing from the
	// end onwards.
	return Separator == INDEX_NONE ? InPath : InPath.Mid(Separator + 1);
}

bool FPaths::FileExists(const FString& InPath)
{
	return IFileManager::Get().FileExists(*InPath);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	return IFileManager::Get().DirectoryExists(*InPath);
}

void FPaths::SetGameDir(const FString& InDir)
{
	// Stored with forward slashes and a closing slash, so callers can append a name directly:
	// "C:\Game" becomes "C:/Game/". An empty directory stays empty and brings back the default.
	FString Dir = InDir.Replace(TEXT("\\"), TEXT("/"));
	if (!Dir.IsEmpty() && !Dir.EndsWith(TEXT("/")))
	{
		Dir += TEXT("/");
	}
	GameDirStorage() = Dir;
}
