/*
 * Checks text saving and loading through FFileHelper, the folder and file operations of the file
 * manager, and the path functions of FPaths. Most saves are compared with raw bytes read through
 * standard streams, and odd input for loading is written the same way, so matching errors in save
 * and load cannot cancel out. The fixture's tests build their paths with PathOf, below the
 * temporary Root. The tests that set the game folder or the foreign engine folder change state of
 * the whole process and have to put the former value back.
 */
#include <gtest/gtest.h>

#include "TempDirectoryTest.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Misc/App.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

namespace
{
	typedef FFileHelper::EEncodingOptions EEncodingOptions;

	class FileHelperTest : public TempDirectoryTest
	{
	protected:
		std::string ReadBytes(const FString& Path) const
		{
			// Binary mode keeps line ends untranslated, so the comparison sees the exact bytes. A
			// file that cannot be opened also reads as an empty string, so check the save's result
			// before expecting empty content.
			std::ifstream Stream(Path.ToUtf8(), std::ios::binary);
			return std::string((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
		}

		void WriteBytes(const FString& Path, const std::string& Bytes) const
		{
			// The temporary stream closes at the end of this statement, so the bytes are written
			// out before the caller goes on.
			std::ofstream(Path.ToUtf8(), std::ios::binary) << Bytes;
		}
	};

	// Hands out no folders, so a save that needs one must fail.
	class FNoFolderFileManager : public IFileManager
	{
	public:
		bool MakeDirectory(const TCHAR* Path, bool Tree) override
		{
			RequestedFolder = Path;
			bRequestedTree = Tree;
			return false;
		}

		// The last request is kept so that a test can tell which folder the save wanted.
		FString RequestedFolder;
		bool bRequestedTree = false;
	};
}

TEST_F(FileHelperTest, AutoDetectWritesPlainTextAsOneBytePerCharacterWithoutMark)
{
	const FString Path = PathOf("Record.txt");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("Puzzle 1: Took 2.500000 seconds"), *Path));
	EXPECT_EQ(ReadBytes(Path), "Puzzle 1: Took 2.500000 seconds");
}

TEST_F(FileHelperTest, EachEncodingWritesItsBytes)
{
	// U+00E9, U+20AC and U+1F600, which UTF-16 writes as a surrogate pair.
	const FString Text(L"a\u00e9\u20ac\U0001F600");
	// UTF-16 in little-endian order behind the mark FF FE. U+1F600 less 0x10000 is 0xF600; its
	// upper ten bits 0x3D give D83D and its lower ten 0x200 give DE00, stored as 3D D8 00 DE. The
	// lengths are spelled out because the data holds zero bytes, where a plain C string would end.
	const std::string Utf16 = std::string("\xFF\xFE", 2) + std::string("a\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 10);
	const std::string Utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
	struct FCase
	{
		EEncodingOptions::Type Encoding;
		FString Text;
		std::string Expected;
	};
	// AutoDetect turns to UTF-16 above U+007F: 7F is one byte, but 80 becomes FF FE 80 00. Empty
	// text gives an empty file without a mark. ForceAnsi keeps U+00E9, which fits a byte, and
	// writes one question mark for each of the two larger characters. The ForceUnicode literal is
	// split so that the letter a is not read as another digit of the hex escape.
	const FCase Cases[] = {
		{EEncodingOptions::AutoDetect, Text, Utf16},
		{EEncodingOptions::AutoDetect, FString(L"\u007f"), "\x7F"},
		{EEncodingOptions::AutoDetect, FString(L"\u0080"), std::string("\xFF\xFE\x80\0", 4)},
		{EEncodingOptions::AutoDetect, FString(), ""},
		{EEncodingOptions::ForceUnicode, TEXT("a"), std::string("\xFF\xFE" "a\0", 4)},
		{EEncodingOptions::ForceUTF8, Text, "\xEF\xBB\xBF" + Utf8},
		{EEncodingOptions::ForceUTF8WithoutBOM, Text, Utf8},
		{EEncodingOptions::ForceAnsi, Text, "a\xE9??"},
	};
	for (const FCase& Case : Cases)
	{
		const FString Path = PathOf("Encoded.txt");
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Case.Text, *Path, Case.Encoding)) << Case.Encoding;
		EXPECT_EQ(ReadBytes(Path), Case.Expected) << "encoding " << Case.Encoding << ", text " << Case.Text.ToUtf8();
	}
}

TEST_F(FileHelperTest, SaveMakesMissingFoldersAndReplacesTheFile)
{
	const FString Path = PathOf("MyTestStrings/Nested/Test1.txt");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("Puzzle 1: Took 10.000000 seconds"), *Path));
	// This text is shorter than the first, so bytes left over from the old file would show in the
	// comparison.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("Puzzle 2: Took 1.0 seconds"), *Path));
	EXPECT_EQ(ReadBytes(Path), "Puzzle 2: Took 1.0 seconds");

	// The write flags come last, so the encoding and the file manager have to be passed as well to
	// reach them.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("+more"), *Path, EEncodingOptions::AutoDetect, &IFileManager::Get(), FILEWRITE_Append));
	EXPECT_EQ(ReadBytes(Path), "Puzzle 2: Took 1.0 seconds+more");
}

TEST_F(FileHelperTest, SaveFailsWhereNoFileCanBe)
{
	WriteBytes(PathOf("Blocker"), "a file where a folder would go");
	std::filesystem::create_directories(Root / "Folder");
	// In order: no name, an existing folder, a path whose parent is a file, and a path that ends
	// in a slash and so names no file.
	const FString Targets[] = {FString(), PathOf("Folder"), PathOf("Blocker/Test1.txt"), PathOf("Folder/")};
	for (const FString& Target : Targets)
	{
		EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("text"), *Target)) << Target.ToUtf8();
	}
	// The failed save below Blocker must not have replaced or changed the file in its way.
	EXPECT_EQ(ReadBytes(PathOf("Blocker")), "a file where a folder would go");
}

TEST_F(FileHelperTest, SaveAsksTheGivenFileManagerForTheFolder)
{
	FNoFolderFileManager FileManager;
	const FString Path = PathOf("Missing/Test1.txt");
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("text"), *Path, EEncodingOptions::AutoDetect, &FileManager));
	// The folder asked for is the path without its file name, and the tree flag asks for missing
	// parents too.
	EXPECT_EQ(FileManager.RequestedFolder, PathOf("Missing"));
	EXPECT_TRUE(FileManager.bRequestedTree);
	EXPECT_FALSE(IFileManager::Get().FileExists(*Path));
}

TEST_F(FileHelperTest, LoadReadsBackEveryEncodingThatSaveWrites)
{
	const FString Texts[] = {FString(TEXT("plain")), FString(L"caf\u00e9 \u20ac \U0001F600"), FString()};
	// ForceAnsi is not listed: it writes the euro sign as a question mark, so the second text
	// could not come back.
	const EEncodingOptions::Type Encodings[] = {EEncodingOptions::AutoDetect, EEncodingOptions::ForceUnicode, EEncodingOptions::ForceUTF8, EEncodingOptions::ForceUTF8WithoutBOM};
	for (const FString& Text : Texts)
	{
		for (const EEncodingOptions::Type Encoding : Encodings)
		{
			const FString Path = PathOf("RoundTrip.txt");
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path, Encoding));
			// The old content shows whether a load replaces the string, which matters most when
			// the file is empty.
			FString Loaded(TEXT("stale"));
			EXPECT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
			EXPECT_TRUE(Loaded.Equals(Text, ESearchCase::CaseSensitive)) << "encoding " << Encoding << ": " << Loaded.ToUtf8();
		}
	}
}

TEST_F(FileHelperTest, LoadKeepsBytesThatAreNoUtf8AsCharacters)
{
	struct FCase
	{
		std::string Bytes;
		FString Expected;
	};
	// Bytes that are not valid UTF-8 become one character each. C3 lacks its second byte, C0 AF is
	// an overlong slash and ED A0 80 would be the surrogate D800. FE FF marks big-endian UTF-16,
	// where D83D and DE00 join to U+1F600. In the last row 61 00 gives the letter a, and the
	// single byte after it is dropped.
	const FCase Cases[] = {
		{"caf\xE9", FString(L"caf\u00e9")},
		{"\xC3", FString(L"\u00c3")},
		{"\xC0\xAF", FString(L"\u00c0\u00af")},
		{"\xED\xA0\x80", FString(L"\u00ed\u00a0\u0080")},
		{std::string("\xFE\xFF\0a\xD8\x3D\xDE\x00", 8), FString(L"a\U0001F600")},
		{std::string("\xFF\xFE" "a\0b", 5), FString(TEXT("a"))},
	};
	for (const FCase& Case : Cases)
	{
		const FString Path = PathOf("Bytes.txt");
		WriteBytes(Path, Case.Bytes);
		FString Loaded;
		EXPECT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
		EXPECT_TRUE(Loaded.Equals(Case.Expected, ESearchCase::CaseSensitive)) << Loaded.ToUtf8();
	}
}

TEST_F(FileHelperTest, LoadOfAMissingFileFailsEmpty)
{
	FString Loaded(TEXT("stale"));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Loaded, *PathOf("Missing.txt")));
	// A failed load also clears the output, so old text cannot pass for file content.
	EXPECT_TRUE(Loaded.IsEmpty());
	// This path is the temporary folder itself, which cannot be loaded as a file.
	EXPECT_FALSE(FFileHelper::LoadFileToString(Loaded, *PathOf("")));
	TArray<uint8> Bytes = {1, 2};
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, nullptr));
	EXPECT_EQ(Bytes.Num(), 0);
}

TEST_F(FileHelperTest, FileManagerMakesFoldersTellsFilesFromFoldersAndDeletesFilesOnly)
{
	IFileManager& FileManager = IFileManager::Get();
	// Without the tree flag a missing parent is an error, and neither A nor B exists yet.
	EXPECT_FALSE(FileManager.MakeDirectory(*PathOf("A/B/C")));
	EXPECT_TRUE(FileManager.MakeDirectory(*PathOf("A/B/C"), true));
	// Asking for a folder that is already there counts as success.
	EXPECT_TRUE(FileManager.MakeDirectory(*PathOf("A/B/C"), true));
	EXPECT_TRUE(FileManager.DirectoryExists(*PathOf("A/B")));
	EXPECT_FALSE(FileManager.FileExists(*PathOf("A/B")));

	const FString File = PathOf("A/File.txt");
	WriteBytes(File, "x");
	EXPECT_TRUE(FileManager.FileExists(*File));
	EXPECT_FALSE(FileManager.DirectoryExists(*File));
	EXPECT_FALSE(FileManager.MakeDirectory(*File, true));

	EXPECT_FALSE(FileManager.Delete(*PathOf("A/B")));
	EXPECT_TRUE(FileManager.DirectoryExists(*PathOf("A/B")));
	EXPECT_TRUE(FileManager.Delete(*File, true));
	EXPECT_FALSE(FileManager.FileExists(*File));
	// The file is already gone. By default that counts as success; with true as the second
	// argument it is a failure.
	EXPECT_TRUE(FileManager.Delete(*File));
	EXPECT_FALSE(FileManager.Delete(*File, true));
	EXPECT_FALSE(FileManager.Delete(TEXT("")));
	EXPECT_FALSE(FileManager.FileExists(nullptr));
}

TEST(PathsTest, SplitsPathsAtTheLastSlash)
{
	struct FCase
	{
		const TCHAR* Path;
		const TCHAR* Folder;
		const TCHAR* CleanName;
	};
	// Both kinds of slash separate, and the folder keeps the kind it came with. Without a slash
	// the folder is empty and the whole text is the name; after a trailing slash the name is
	// empty.
	const FCase Cases[] = {
		{TEXT("/work/Varnhollow/MyTestStrings/Test1.txt"), TEXT("/work/Varnhollow/MyTestStrings"), TEXT("Test1.txt")},
		{TEXT("C:\\Games\\Varnhollow.uproject"), TEXT("C:\\Games"), TEXT("Varnhollow.uproject")},
		{TEXT("Varnhollow.uproject"), TEXT(""), TEXT("Varnhollow.uproject")},
		{TEXT("Config/"), TEXT("Config"), TEXT("")},
		{TEXT(""), TEXT(""), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FPaths::GetPath(Case.Path), FString(Case.Folder)) << FString(Case.Path).ToUtf8();
		EXPECT_EQ(FPaths::GetCleanFilename(Case.Path), FString(Case.CleanName)) << FString(Case.Path).ToUtf8();
	}
}

TEST(PathsTest, GameDirComesFromTheProjectNameUntilTheLoopSetsIt)
{
	const FString Previous = FPaths::GameDir();
	const FString Derived = FString(TEXT("../../../")) + GInternalGameName + TEXT("/");
	// An empty folder removes the explicit setting, so the path derived from the game name applies
	// again.
	FPaths::SetGameDir(FString());
	EXPECT_EQ(FPaths::GameDir(), Derived);

	FPaths::SetGameDir(TEXT("/work/Varnhollow"));
	// The setter adds a missing final slash and turns backslashes into forward ones, so
	// GameConfigDir can simply append to it.
	EXPECT_EQ(FPaths::GameDir(), FString(TEXT("/work/Varnhollow/")));
	EXPECT_EQ(FPaths::GameConfigDir(), FString(TEXT("/work/Varnhollow/Config/")));
	FPaths::SetGameDir(TEXT("C:\\Games\\Varnhollow\\"));
	EXPECT_EQ(FPaths::GameDir(), FString(TEXT("C:/Games/Varnhollow/")));

	FPaths::SetGameDir(FString());
	EXPECT_EQ(FPaths::GameDir(), Derived);
	FPaths::SetGameDir(Previous);
}

TEST(PathsTest, EngineDirIsTheForeignEngineDirWhenTheGameSetsOne)
{
	// The global is a bare pointer to text. The literal assigned below lives as long as the
	// program, so nothing has to be freed.
	const TCHAR* const Previous = GForeignEngineDir;
	GForeignEngineDir = TEXT("/opt/UnrealEngine/Engine/");
	EXPECT_EQ(FPaths::EngineDir(), FString(TEXT("/opt/UnrealEngine/Engine/")));
	GForeignEngineDir = nullptr;
	EXPECT_EQ(FPaths::EngineDir(), FString(TEXT("../../../Engine/")));
	GForeignEngineDir = Previous;
}

TEST_F(FileHelperTest, PathsAskTheFileSystem)
{
	WriteBytes(PathOf("File.txt"), "x");
	EXPECT_TRUE(FPaths::FileExists(PathOf("File.txt")));
	EXPECT_FALSE(FPaths::FileExists(PathOf("Missing.txt")));
	EXPECT_FALSE(FPaths::FileExists(PathOf("")));
	EXPECT_TRUE(FPaths::DirectoryExists(PathOf("")));
	EXPECT_FALSE(FPaths::DirectoryExists(PathOf("File.txt")));
}
