#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/FileManager.h"
#include "HAL/Platform.h"

struct CORE_API FFileHelper
{
	struct EEncodingOptions
	{
		enum Type
		{
			// One byte per character when every character is below 128, otherwise UTF-16LE with a byte order mark.
			AutoDetect,
			// One byte per character; characters above 255 become '?'.
			ForceAnsi,
			// UTF-16LE with a byte order mark.
			ForceUnicode,
			ForceUTF8,
			ForceUTF8WithoutBOM,
		};
	};

	// False when the file cannot be read; Result is then empty.
	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename);
	// Reads UTF-16 with a byte order mark, and UTF-8 with or without one. Bytes that are no valid
	// UTF-8 are taken one character each, so 8-bit text stays readable.
	static bool LoadFileToString(FString& Result, const TCHAR* Filename);
	static void BufferToString(FString& Result, const uint8* Buffer, int32 Size);

	// Makes the file's missing folders, then replaces the file, or appends with FILEWRITE_Append.
	static bool SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);
	static bool SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions::Type EncodingOptions = EEncodingOptions::AutoDetect, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);
};
