/*
 * Loads and saves whole files as bytes or as strings, converting between FString and the encodings
 * on disk. Loading reads all bytes and lets BufferToString choose a decoder by the byte order
 * mark, with UTF-8 when there is none. Saving encodes the string in memory first and passes the
 * bytes to SaveArrayToFile. UTF-16 surrogate pairs are joined into one character on loading and
 * split again on saving.
 */
#include "Misc/FileHelper.h"

#include <fstream>
#include <iterator>

#include "Misc/Paths.h"

namespace
{
	void AppendUtf16(TArray<uint8>& Bytes, uint32 Code, bool bBigEndian)
	{
		const auto AppendUnit = [&Bytes, bBigEndian](uint32 Unit)
		{
			const uint8 Low = static_cast<uint8>(Unit & 0xFF);
			const uint8 High = static_cast<uint8>((Unit >> 8) & 0xFF);
			Bytes.Add(bBigEndian ? High : Low);
			Bytes.Add(bBigEndian ? Low : High);
		};
		if (Code > 0x10FFFF)
		{
			// Beyond the Unicode range, so the replacement character is written instead.
			Code = 0xFFFD;
		}
		if (Code < 0x10000)
		{
			AppendUnit(Code);
			return;
		}
		// The remaining 20 bits are shared between two units, ten each: 0x1F600 becomes 0xF600,
		// which gives the pair 0xD83D 0xDE00.
		Code -= 0x10000;
		AppendUnit(0xD800 | (Code >> 10));
		AppendUnit(0xDC00 | (Code & 0x3FF));
	}

	void DecodeUtf16(FString& Result, const uint8* Buffer, int32 Size, bool bBigEndian)
	{
		const auto UnitAt = [Buffer, bBigEndian](int32 Offset) -> uint32
		{
			return bBigEndian ? (Buffer[Offset] << 8) | Buffer[Offset + 1] : Buffer[Offset] | (Buffer[Offset + 1] << 8);
		};
		// Each unit needs two bytes, so an odd byte at the end is dropped.
		for (int32 Offset = 0; Offset + 1 < Size; Offset += 2)
		{
			const uint32 Unit = UnitAt(Offset);
			// A high surrogate is joined only with a low one right after it, so 0xD83D 0xDE00
			// becomes 0x1F600. A lone surrogate falls through and is kept as a character of its
			// own.
			if (Unit >= 0xD800 && Unit < 0xDC00 && Offset + 3 < Size)
			{
				const uint32 Next = UnitAt(Offset + 2);
				if (Next >= 0xDC00 && Next < 0xE000)
				{
					Result.AppendChar(static_cast<TCHAR>(0x10000 + ((Unit - 0xD800) << 10) + (Next - 0xDC00)));
					// Together with the loop's own step, this passes both units of the pair.
					Offset += 2;
					continue;
				}
			}
			Result.AppendChar(static_cast<TCHAR>(Unit));
		}
	}

	// Length of the valid UTF-8 sequence at Offset and its code point; 0 when it is not valid.
	int32 ReadUtf8Sequence(const uint8* Buffer, int32 Size, int32 Offset, uint32& OutCode)
	{
		const uint8 Lead = Buffer[Offset];
		int32 Length = 0;
		uint32 Code = 0;
		// The lowest code point that needs this many bytes. Anything below it is an overlong form,
		// such as C0 80 for 0, and is refused at the end.
		uint32 Smallest = 0;
		if (Lead < 0x80)
		{
			OutCode = Lead;
			return 1;
		}
		if ((Lead & 0xE0) == 0xC0)
		{
			Length = 2;
			Code = Lead & 0x1F;
			Smallest = 0x80;
		}
		else if ((Lead & 0xF0) == 0xE0)
		{
			Length = 3;
			Code = Lead & 0x0F;
			Smallest = 0x800;
		}
		else if ((Lead & 0xF8) == 0xF0)
		{
			Length = 4;
			Code = Lead & 0x07;
			Smallest = 0x10000;
		}
		else
		{
			return 0;
		}
		// Checked before the continuation bytes are read, so a sequence cut off at the end cannot
		// cause a read past the buffer.
		if (Offset + Length > Size)
		{
			return 0;
		}
		for (int32 Index = 1; Index < Length; ++Index)
		{
			const uint8 Continuation = Buffer[Offset + Index];
			if ((Continuation & 0xC0) != 0x80)
			{
				return 0;
			}
			// Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 =
			// 0xE9.
			Code = (Code << 6) | (Continuation & 0x3F);
		}
		// Surrogate values are refused too, since UTF-8 does not allow them. OutCode is written
		// only for a valid sequence.
		if (Code < Smallest || Code > 0x10FFFF || (Code >= 0xD800 && Code < 0xE000))
		{
			return 0;
		}
		OutCode = Code;
		return Length;
	}

	void DecodeUtf8(FString& Result, const uint8* Buffer, int32 Size)
	{
		for (int32 Offset = 0; Offset < Size;)
		{
			uint32 Code = 0;
			const int32 Length = ReadUtf8Sequence(Buffer, Size, Offset, Code);
			if (Length == 0)
			{
				// An invalid byte becomes the character with the same number and decoding resumes
				// at the next byte, so a lone 0xE9 from a Latin-1 file reads as U+00E9.
				Result.AppendChar(static_cast<TCHAR>(Buffer[Offset]));
				++Offset;
				continue;
			}
			Result.AppendChar(static_cast<TCHAR>(Code));
			Offset += Length;
		}
	}

	bool IsPureAnsi(const FString& String)
	{
		for (int32 Index = 0; Index < String.Len(); ++Index)
		{
			if (static_cast<uint32>(String[Index]) >= 128)
			{
				return false;
			}
		}
		return true;
	}

	TArray<uint8> EncodeString(const FString& String, FFileHelper::EEncodingOptions::Type EncodingOptions)
	{
		typedef FFileHelper::EEncodingOptions EEncodingOptions;
		if (EncodingOptions == EEncodingOptions::AutoDetect)
		{
			// ASCII text takes one byte per character. Anything else is written as UTF-16, whose
			// mark lets BufferToString recognise it on loading.
			EncodingOptions = IsPureAnsi(String) ? EEncodingOptions::ForceAnsi : EEncodingOptions::ForceUnicode;
		}
		TArray<uint8> Bytes;
		switch (EncodingOptions)
		{
		case EEncodingOptions::ForceUnicode:
			// FF FE marks little-endian order, in step with the false passed to AppendUtf16 below.
			Bytes.Add(0xFF);
			Bytes.Add(0xFE);
			for (int32 Index = 0; Index < String.Len(); ++Index)
			{
				AppendUtf16(Bytes, static_cast<uint32>(String[Index]), false);
			}
			break;
		case EEncodingOptions::ForceUTF8:
		case EEncodingOptions::ForceUTF8WithoutBOM:
		{
			if (EncodingOptions == EEncodingOptions::ForceUTF8)
			{
				Bytes.Add(0xEF);
				Bytes.Add(0xBB);
				Bytes.Add(0xBF);
			}
			const std::string Utf8 = String.ToUtf8();
			for (const char Char : Utf8)
			{
				Bytes.Add(static_cast<uint8>(Char));
			}
			break;
		}
		default:
			for (int32 Index = 0; Index < String.Len(); ++Index)
			{
				const uint32 Code = static_cast<uint32>(String[Index]);
				// Codes from 128 to 255 are written as single bytes; higher ones turn into a
				// question mark and are lost.
				Bytes.Add(Code < 256 ? static_cast<uint8>(Code) : static_cast<uint8>('?'));
			}
			break;
		}
		return Bytes;
	}
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename)
{
	Result.Reset();
	if (!Filename || !IFileManager::Get().FileExists(Filename))
	{
		return false;
	}
	std::ifstream Stream(FString(Filename).ToUtf8(), std::ios::binary);
	if (!Stream)
	{
		return false;
	}
	const std::string Contents((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
	if (Stream.bad())
	{
		return false;
	}
	Result = TArray<uint8>(reinterpret_cast<const uint8*>(Contents.data()), static_cast<int32>(Contents.size()));
	return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename)
{
	Result.Empty();
	TArray<uint8> Bytes;
	if (!LoadFileToArray(Bytes, Filename))
	{
		return false;
	}
	// An empty file gives an empty string and still counts as a success.
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	Result.Empty();
	if (!Buffer || Size <= 0)
	{
		return;
	}
	// The decoders start behind the mark, so that it does not become the first character of the
	// text.
	if (Size >= 2 && Buffer[0] == 0xFF && Buffer[1] == 0xFE)
	{
		DecodeUtf16(Result, Buffer + 2, Size - 2, false);
		return;
	}
	if (Size >= 2 && Buffer[0] == 0xFE && Buffer[1] == 0xFF)
	{
		DecodeUtf16(Result, Buffer + 2, Size - 2, true);
		return;
	}
	if (Size >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF)
	{
		DecodeUtf8(Result, Buffer + 3, Size - 3);
		return;
	}
	DecodeUtf8(Result, Buffer, Size);
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager, uint32 WriteFlags)
{
	// A null or empty name fails before any folder is created.
	if (!Filename || !*Filename)
	{
		return false;
	}
	if (!FileManager)
	{
		FileManager = &IFileManager::Get();
	}
	const FString Folder = FPaths::GetPath(Filename);
	// Missing parent folders are created first, since opening a stream does not create them. A
	// bare file name has no folder part and skips this.
	if (!Folder.IsEmpty() && !FileManager->MakeDirectory(*Folder, true))
	{
		return false;
	}
	// Without the append flag an existing file is cut to nothing on opening, so saving an empty
	// array leaves an empty file.
	const std::ios::openmode Mode = std::ios::binary | ((WriteFlags & FILEWRITE_Append) ? std::ios::app : std::ios::trunc);
	std::ofstream Stream(FString(Filename).ToUtf8(), Mode);
	if (!Stream)
	{
		return false;
	}
	Stream.write(reinterpret_cast<const char*>(Array.GetData()), Array.Num());
	// Closing writes out what is still buffered, so the stream is tested afterwards, when errors
	// from that last write show as well.
	Stream.close();
	return !Stream.fail();
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions::Type EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
	return SaveArrayToFile(EncodeString(String, EncodingOptions), Filename, FileManager, WriteFlags);
}
