#pragma once

#include "HAL/Platform.h"

enum EFileWrite
{
	FILEWRITE_None = 0x00,
	FILEWRITE_Append = 0x08,
};

// The platform's file system. Virtual so that a caller can hand a different one to the file helpers.
class CORE_API IFileManager
{
public:
	virtual ~IFileManager() = default;

	static IFileManager& Get();

	// With Tree every missing parent folder is made too. True when the folder exists afterwards.
	virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false);
	// Regular files only: a folder of that name is no file.
	virtual bool FileExists(const TCHAR* Filename);
	virtual bool DirectoryExists(const TCHAR* Directory);
	// A file that is not there counts as deleted unless RequireExists; folders are never deleted.
	virtual bool Delete(const TCHAR* Filename, bool RequireExists = false);
};
