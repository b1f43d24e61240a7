/*
 * Runs file system queries and changes for the engine through std::filesystem. Each path operation
 * refuses a null or empty path, converts the rest through one helper and uses the error_code
 * overloads, so a system failure comes back as false rather than as an exception.
 */
#include "HAL/FileManager.h"

#include <filesystem>
#include <system_error>

#include "Containers/UnrealString.h"

namespace
{
	// Paths are handed to the system as UTF-8 bytes; the wide path constructor depends on the locale.
	std::filesystem::path ToSystemPath(const TCHAR* Path)
	{
		return std::filesystem::path(FString(Path).ToUtf8());
	}

	bool IsEmptyPath(const TCHAR* Path)
	{
		return !Path || !*Path;
	}
}

IFileManager& IFileManager::Get()
{
	static IFileManager FileManager;
	return FileManager;
}

bool IFileManager::MakeDirectory(const TCHAR* Path, bool Tree)
{
	if (IsEmptyPath(Path))
	{
		return false;
	}
	const std::filesystem::path Directory = ToSystemPath(Path);
	std::error_code Error;
	if (Tree)
	{
		std::filesystem::create_directories(Directory, Error);
	}
	else
	{
		std::filesystem::create_directory(Directory, Error);
	}
	// The create calls also return false for a directory that already exists, so success is judged
	// by what stands at the path afterwards.
	return std::filesystem::is_directory(Directory, Error);
}

bool IFileManager::FileExists(const TCHAR* Filename)
{
	if (IsEmptyPath(Filename))
	{
		return false;
	}
	std::error_code Error;
	return std::filesystem::is_regular_file(ToSystemPath(Filename), Error);
}

bool IFileManager::DirectoryExists(const TCHAR* Directory)
{
	if (IsEmptyPath(Directory))
	{
		return false;
	}
	std::error_code Error;
	return std::filesystem::is_directory(ToSystemPath(Directory), Error);
}

bool IFileManager::Delete(const TCHAR* Filename, bool RequireExists)
{
	if (IsEmptyPath(Filename))
	{
		return false;
	}
	const std::filesystem::path File = ToSystemPath(Filename);
	std::error_code Error;
	// Looks at a link itself and not at its target, so a dangling link still counts as existing
	// and can be removed.
	const std::filesystem::file_status Status = std::filesystem::symlink_status(File, Error);
	if (!std::filesystem::exists(Status))
	{
		return !RequireExists;
	}
	// remove would also delete an empty directory, so directories are turned away here.
	if (std::filesystem::is_directory(Status))
	{
		return false;
	}
	return std::filesystem::remove(File, Error) && !Error;
}
