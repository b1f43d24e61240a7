/*
 * Checks how FConfigCacheIni reads ini files, first on the project's own config and then on small
 * files that the tests write themselves. The file tests share a fixture that gives them a
 * directory and a cache of their own, while the struct value tests call a static parser and need
 * neither. Most tests walk a table of inputs and expected results, and fill the outputs with
 * marker values first, so that an output left alone can be told from one that was written. Only
 * the first test reads through the global GConfig.
 */
#include <gtest/gtest.h>

#include "TempDirectoryTest.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CoreMinimal.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

namespace
{
	// GoogleTest builds a new fixture object for each test, so Config starts without loaded files
	// and nothing cached by one test reaches the next.
	class ConfigTest : public TempDirectoryTest
	{
	protected:
		FString WriteIni(const std::string& Name, const std::string& Bytes) const
		{
			const std::filesystem::path Path = Root / Name;
			// Binary mode keeps the mix of "\r\n" and "\n" exactly as the test spells it. The
			// temporary stream closes at the end of this statement, so the file is complete before
			// its path is returned. Writing the same name again replaces the old content.
			std::ofstream(Path, std::ios::binary) << Bytes;
			return FString(Path.string().c_str());
		}

		FConfigCacheIni Config;
	};

	// Each GetPath drops one path component: Tests/Engine/ConfigTest.cpp becomes Tests/Engine,
	// then Tests, then the project directory. The number of calls therefore depends on how deep
	// this source file lies.
	FString ProjectConfigFile(const TCHAR* Name)
	{
		// The tests run from the build folder; the project's config sits beside the Tests folder.
		return FPaths::GetPath(FPaths::GetPath(FPaths::GetPath(TEXT(__FILE__)))) / FString(TEXT("Config")) / FString(Name);
	}
}

TEST_F(ConfigTest, ProjectConfigSelectsTheViewportClientAndVerticalSplitscreen)
{
	const FString EngineIni = ProjectConfigFile(TEXT("DefaultEngine.ini"));
	FString ClassName;
	ASSERT_TRUE(GConfig->GetString(TEXT("/Script/Engine.Engine"), TEXT("GameViewportClientClassName"), ClassName, EngineIni));
	// The script path names UCustomGameViewportClient without its U prefix. FString's == ignores
	// case, so Equals is used wherever the exact spelling matters.
	EXPECT_TRUE(ClassName.Equals(TEXT("/Script/Varnhollow.CustomGameViewportClient"), ESearchCase::CaseSensitive));
	bool bUseSplitscreen = false;
	ASSERT_TRUE(GConfig->GetBool(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("bUseSplitscreen"), bUseSplitscreen, EngineIni));
	EXPECT_TRUE(bUseSplitscreen);
	FString Layout;
	// The layout has to be the vertical one because the viewport client sizes the views through
	// the table entry for two vertically split players.
	ASSERT_TRUE(GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("TwoPlayerSplitscreenLayout"), Layout, EngineIni));
	EXPECT_TRUE(Layout.Equals(TEXT("Vertical"), ESearchCase::CaseSensitive));
}

TEST_F(ConfigTest, ProjectConfigMapsTheThreeActionsToEngineKeys)
{
	TArray<FString> Mappings;
	// The count is asserted, not just expected, because the loop below uses each mapping's index
	// to look into the six rows of Expected. The order of the lines in the file matters for the
	// same reason.
	ASSERT_EQ(Config.GetArray(TEXT("/Script/Engine.InputSettings"), TEXT("ActionMappings"), Mappings, ProjectConfigFile(TEXT("DefaultInput.ini"))), 6);
	const TCHAR* const Expected[][2] = {
		{TEXT("Transform"), TEXT("Tab")},
		{TEXT("Transform"), TEXT("Gamepad_FaceButton_Top")},
		{TEXT("Ability_1"), TEXT("Q")},
		{TEXT("Ability_1"), TEXT("LeftMouseButton")},
		{TEXT("Ability_2"), TEXT("E")},
		{TEXT("Ability_2"), TEXT("RightMouseButton")},
	};
	for (int32 Index = 0; Index < Mappings.Num(); ++Index)
	{
		TMap<FString, FString> Members;
		ASSERT_TRUE(FConfigCacheIni::ParseStructValue(Mappings[Index], Members)) << Mappings[Index].ToUtf8();
		EXPECT_EQ(Members.Num(), 2);
		// Looking up a missing key with TMap's operator[] is a fatal check, so both names are
		// confirmed before they are read.
		ASSERT_TRUE(Members.Contains(TEXT("ActionName")) && Members.Contains(TEXT("Key")));
		EXPECT_TRUE(Members[TEXT("ActionName")].Equals(Expected[Index][0], ESearchCase::CaseSensitive)) << Index;
		EXPECT_TRUE(Members[TEXT("Key")].Equals(Expected[Index][1], ESearchCase::CaseSensitive)) << Index;
	}
}

TEST_F(ConfigTest, ReadsEachLineOfTheIniSyntax)
{
	// The lines mix both line endings and put malformed lines between good ones, so the test also
	// shows that a bad line does not stop the reading of those after it.
	const FString File = WriteIni("Syntax.ini",
		"; a comment line\r\n"
		"Orphan=before any section\r\n"
		"\r\n"
		"[Section]\r\n"
		"  Plain = spaced value  \r\n"
		"Quoted=\"  keeps \\\"inner\\\" quotes and \\\\ \"\n"
		"Empty=\n"
		"Replaced=first\n"
		"Replaced=second\n"
		"+List=a\n"
		"+List=b\n"
		"+List=a\n"
		"+List=c\n"
		"-List=b\n"
		"-Never=x\n"
		"Struct=(Name=\"x\",Key=Tab)\n"
		"Semicolon=a;b\n"
		"NoEquals\n"
		"=no key\n"
		"Unterminated=\"open\n"
		"Trailing=\"closed\" after\n"
		"[Broken\n"
		"Lost=under a broken header\n"
		"[ Other ]\n"
		"Key=other section\n");
	struct FCase
	{
		const TCHAR* Section;
		const TCHAR* Key;
		TArray<FString> Values;
	};
	// An empty list means that the key must not be found. List ends as a, c: the second "+List=a"
	// is a duplicate and "-List=b" takes b out. An unclosed quote, or text after a closing quote,
	// drops the whole line. The broken header ends the section before it without opening one, so
	// Lost is found under neither Section nor Broken. The last row finds Key again with both names
	// in another case.
	const FCase Cases[] = {
		{TEXT("Section"), TEXT("Plain"), {TEXT("spaced value")}},
		{TEXT("Section"), TEXT("Quoted"), {TEXT("  keeps \"inner\" quotes and \\ ")}},
		{TEXT("Section"), TEXT("Empty"), {TEXT("")}},
		{TEXT("Section"), TEXT("Replaced"), {TEXT("second")}},
		{TEXT("Section"), TEXT("List"), {TEXT("a"), TEXT("c")}},
		{TEXT("Section"), TEXT("Never"), {}},
		{TEXT("Section"), TEXT("Struct"), {TEXT("(Name=\"x\",Key=Tab)")}},
		{TEXT("Section"), TEXT("Semicolon"), {TEXT("a;b")}},
		{TEXT("Section"), TEXT("NoEquals"), {}},
		{TEXT("Section"), TEXT(""), {}},
		{TEXT("Section"), TEXT("Unterminated"), {}},
		{TEXT("Section"), TEXT("Trailing"), {}},
		{TEXT("Section"), TEXT("Lost"), {}},
		{TEXT("Section"), TEXT("Orphan"), {}},
		{TEXT("Broken"), TEXT("Lost"), {}},
		{TEXT("Other"), TEXT("Key"), {TEXT("other section")}},
		{TEXT("other"), TEXT("KEY"), {TEXT("other section")}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FString> Values;
		EXPECT_EQ(Config.GetArray(Case.Section, Case.Key, Values, File), Case.Values.Num()) << FString(Case.Key).ToUtf8();
		// The loop stops at the shorter list, since a wrong count above is reported without ending
		// the test.
		for (int32 Index = 0; Index < Values.Num() && Index < Case.Values.Num(); ++Index)
		{
			EXPECT_TRUE(Values[Index].Equals(Case.Values[Index], ESearchCase::CaseSensitive)) << FString(Case.Key).ToUtf8() << ": " << Values[Index].ToUtf8();
		}
		FString First(TEXT("untouched"));
		// GetString hands out the first value, which is a for List. "Empty=" counts as found and
		// yields an empty text, whereas a key that is not found returns false and leaves the
		// output untouched.
		EXPECT_EQ(Config.GetString(Case.Section, Case.Key, First, File), Case.Values.Num() > 0) << FString(Case.Key).ToUtf8();
		EXPECT_TRUE(First.Equals(Case.Values.Num() > 0 ? Case.Values[0] : FString(TEXT("untouched")), ESearchCase::CaseSensitive)) << FString(Case.Key).ToUtf8();
	}
}

// "+" and "-" lines against values the key already holds, in either case, across sections.
TEST_F(ConfigTest, ListLinesWeighEachValueAgainstTheKeysOthersIgnoringCase)
{
	const FString File = WriteIni("Lists.ini",
		"[Section]\n"
		"Seeded=first\n"
		"+Seeded=FIRST\n"
		"+Seeded=second\n"
		"+Reset=a\n"
		"+Reset=b\n"
		"Reset=only\n"
		"+Reset=A\n"
		"+Reset=ONLY\n"
		"+Again=x\n"
		"+Again=y\n"
		"-Again=X\n"
		"-Again=z\n"
		"+Again=x\n"
		"+Spelled=One\n"
		"+SPELLED=one\n"
		"+spelled=Two\n"
		"[Other]\n"
		"+Again=x\n"
		"-Seeded=first\n"
		"+Seeded=first\n"
		"[section]\n"
		"+Again=Y\n"
		"+Again=w\n");
	struct FCase
	{
		const TCHAR* Section;
		const TCHAR* Key;
		TArray<FString> Values;
	};
	// Reset holds a and b until the plain line replaces them with only; "+Reset=A" is then new and
	// keeps its capital, while ONLY is a duplicate. Again goes from x, y to y when X is removed,
	// takes x back at the end, and gains w when [section] reopens the same section, where Y is a
	// duplicate. Other keeps lists of its own, so its lines neither see nor change those of
	// Section.
	const FCase Cases[] = {
		{TEXT("Section"), TEXT("Seeded"), {TEXT("first"), TEXT("second")}},
		{TEXT("Section"), TEXT("Reset"), {TEXT("only"), TEXT("A")}},
		{TEXT("Section"), TEXT("Again"), {TEXT("y"), TEXT("x"), TEXT("w")}},
		{TEXT("Section"), TEXT("spelled"), {TEXT("One"), TEXT("Two")}},
		{TEXT("Other"), TEXT("Again"), {TEXT("x")}},
		{TEXT("Other"), TEXT("Seeded"), {TEXT("first")}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FString> Values;
		Config.GetArray(Case.Section, Case.Key, Values, File);
		std::string Got;
		for (const FString& Value : Values)
		{
			Got += Value.ToUtf8() + ";";
		}
		// Joining the values lets one comparison cover their number, order and letter case,
		// because std::string compares exactly.
		std::string Want;
		for (const FString& Value : Case.Values)
		{
			Want += Value.ToUtf8() + ";";
		}
		EXPECT_EQ(Got, Want) << FString(Case.Section).ToUtf8() << "." << FString(Case.Key).ToUtf8();
	}
}

// Many keys in one section, each found again by its own name and in file order.
TEST_F(ConfigTest, ManyKeysInOneSectionAreEachFound)
{
	std::string Contents = "[Section]\n";
	for (int32 Index = 0; Index < 3000; ++Index)
	{
		// Plain keys and list items alternate, so the 3000 values of List must be gathered from
		// lines that are never next to each other.
		Contents += "Key" + std::to_string(Index) + "=Value" + std::to_string(Index) + "\n";
		Contents += "+List=Item" + std::to_string(Index) + "\n";
	}
	const FString File = WriteIni("Many.ini", Contents);
	for (int32 Index = 0; Index < 3000; Index += 7)
	{
		FString Value;
		// The file spells the keys "Key0", "Key1" and so on; asking for "KEY0" checks that the
		// lookup ignores case among many keys as well. The step of seven samples 429 of them.
		ASSERT_TRUE(Config.GetString(TEXT("Section"), *FString::Printf(TEXT("KEY%d"), Index), Value, File)) << Index;
		EXPECT_EQ(Value.ToUtf8(), "Value" + std::to_string(Index));
	}
	TArray<FString> List;
	ASSERT_EQ(Config.GetArray(TEXT("Section"), TEXT("List"), List, File), 3000);
	for (int32 Index = 0; Index < List.Num(); ++Index)
	{
		ASSERT_EQ(List[Index].ToUtf8(), "Item" + std::to_string(Index));
	}
}

TEST_F(ConfigTest, TypedGettersReadTheTextAsTheEngineDoes)
{
	const FString File = WriteIni("Typed.ini",
		"[Values]\n"
		"True=True\nYes=yes\nOn=ON\nFalse=false\nOff=Off\nNo=NO\nOne=1\nZero=0\nSeven=7\nWord=maybe\n"
		"Negative=-7\nLeading=12abc\nHuge=99999999999\nSmall=-99999999999\nHalf=2.5\nQuarter=-0.25\n");
	struct FCase
	{
		const TCHAR* Key;
		bool bBool;
		int32 Int;
		float Float;
	};
	// Text that is neither a true word nor a number reads as false and zero. A number's truth
	// follows its integer reading: 2.5 gives 2 and so true, -0.25 gives 0 and so false, and
	// "12abc" counts as 12. Values beyond int32 stop at its limits, while the float keeps their
	// size.
	const FCase Cases[] = {
		{TEXT("True"), true, 0, 0.f},
		{TEXT("Yes"), true, 0, 0.f},
		{TEXT("On"), true, 0, 0.f},
		{TEXT("False"), false, 0, 0.f},
		{TEXT("Off"), false, 0, 0.f},
		{TEXT("No"), false, 0, 0.f},
		{TEXT("One"), true, 1, 1.f},
		{TEXT("Zero"), false, 0, 0.f},
		{TEXT("Seven"), true, 7, 7.f},
		{TEXT("Word"), false, 0, 0.f},
		{TEXT("Negative"), true, -7, -7.f},
		{TEXT("Leading"), true, 12, 12.f},
		{TEXT("Huge"), true, INT32_MAX, 99999999999.f},
		{TEXT("Small"), true, INT32_MIN, -99999999999.f},
		{TEXT("Half"), true, 2, 2.5f},
		{TEXT("Quarter"), false, 0, -0.25f},
	};
	for (const FCase& Case : Cases)
	{
		// These starting values differ from every expected result, so a getter that returned true
		// without writing its output would fail here.
		bool bValue = !Case.bBool;
		int32 IntValue = -1;
		float FloatValue = -1.f;
		EXPECT_TRUE(Config.GetBool(TEXT("Values"), Case.Key, bValue, File));
		EXPECT_TRUE(Config.GetInt(TEXT("Values"), Case.Key, IntValue, File));
		EXPECT_TRUE(Config.GetFloat(TEXT("Values"), Case.Key, FloatValue, File));
		EXPECT_EQ(bValue, Case.bBool) << FString(Case.Key).ToUtf8();
		EXPECT_EQ(IntValue, Case.Int) << FString(Case.Key).ToUtf8();
		EXPECT_FLOAT_EQ(FloatValue, Case.Float) << FString(Case.Key).ToUtf8();
	}
}

TEST_F(ConfigTest, MissingFileSectionOrKeyReadsAsNothing)
{
	const FString File = WriteIni("Small.ini", "[Section]\nKey=Value\n");
	const FString Missing = FString((Root / "Missing.ini").string().c_str());
	struct FCase
	{
		const TCHAR* Section;
		const TCHAR* Key;
		FString Filename;
	};
	// The rows fail one at a time: first the file, then the section or key name, and last a null
	// pointer in place of either name. The other parts of a row that uses File are valid, so the
	// failure can only come from that one part.
	const FCase Cases[] = {
		{TEXT("Section"), TEXT("Key"), Missing},
		{TEXT("Section"), TEXT("Key"), FString()},
		{TEXT("Other"), TEXT("Key"), File},
		{TEXT("Section"), TEXT("Other"), File},
		{nullptr, TEXT("Key"), File},
		{TEXT("Section"), nullptr, File},
	};
	for (const FCase& Case : Cases)
	{
		FString Text(TEXT("untouched"));
		bool bValue = true;
		int32 IntValue = 5;
		float FloatValue = 5.f;
		// The array getter differs from the others on failure: it empties its output, while they
		// leave theirs as it was.
		TArray<FString> Values = {TEXT("stale")};
		EXPECT_FALSE(Config.GetString(Case.Section, Case.Key, Text, Case.Filename));
		EXPECT_FALSE(Config.GetBool(Case.Section, Case.Key, bValue, Case.Filename));
		EXPECT_FALSE(Config.GetInt(Case.Section, Case.Key, IntValue, Case.Filename));
		EXPECT_FALSE(Config.GetFloat(Case.Section, Case.Key, FloatValue, Case.Filename));
		EXPECT_EQ(Config.GetArray(Case.Section, Case.Key, Values, Case.Filename), 0);
		EXPECT_EQ(Text, FString(TEXT("untouched")));
		EXPECT_TRUE(bValue);
		EXPECT_EQ(IntValue, 5);
		EXPECT_EQ(FloatValue, 5.f);
		EXPECT_EQ(Values.Num(), 0);
	}
	EXPECT_FALSE(Config.LoadFile(Missing));
}

TEST_F(ConfigTest, ReadsAFileOnFirstAccessAndAgainOnlyWhenAskedTo)
{
	const FString File = WriteIni("Changing.ini", "[Section]\nKey=Before\n");
	FString Value;
	// Asking whether a file is loaded must not load it; the first GetString below does that.
	EXPECT_FALSE(Config.IsFileLoaded(File));
	ASSERT_TRUE(Config.GetString(TEXT("Section"), TEXT("Key"), Value, File));
	EXPECT_TRUE(Config.IsFileLoaded(File));
	EXPECT_EQ(Value, FString(TEXT("Before")));

	WriteIni("Changing.ini", "[Section]\nKey=After\n");
	// The file on disk already says After, but the cached values still answer until LoadFile is
	// called.
	ASSERT_TRUE(Config.GetString(TEXT("Section"), TEXT("Key"), Value, File));
	EXPECT_EQ(Value, FString(TEXT("Before")));
	ASSERT_TRUE(Config.LoadFile(File));
	ASSERT_TRUE(Config.GetString(TEXT("Section"), TEXT("Key"), Value, File));
	EXPECT_EQ(Value, FString(TEXT("After")));

	std::filesystem::remove(Root / "Changing.ini");
	// A failed reload also discards what was cached, so the next read finds nothing instead of
	// returning After.
	EXPECT_FALSE(Config.LoadFile(File));
	EXPECT_FALSE(Config.GetString(TEXT("Section"), TEXT("Key"), Value, File));
}

TEST_F(ConfigTest, ReadsFilesThatTheEngineSavesAsUnicode)
{
	const FString File = FString((Root / "Unicode.ini").string().c_str());
	// WriteIni would write plain bytes, so this file goes through the engine's own writer. The
	// accented letter lies outside ASCII, which makes the automatic encoding choose UTF-16.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(L"[Section]\r\nName=Caf\u00e9\r\n"), *File));
	FString Value;
	ASSERT_TRUE(Config.GetString(TEXT("Section"), TEXT("Name"), Value, File));
	EXPECT_TRUE(Value.Equals(FString(L"Caf\u00e9"), ESearchCase::CaseSensitive));
}

TEST(ConfigStructValueTest, SplitsMembersAndStripsQuotes)
{
	struct FCase
	{
		const TCHAR* Text;
		TArray<TPair<FString, FString>> Members;
	};
	// Commas and parentheses split nothing inside quotes or a nested value:
	// "(Offset=(X=1,Y=2),Scale=3)" has two members, and Offset keeps its own parentheses. Blanks
	// around names and values go, those inside quotes stay. A repeated name keeps its last value,
	// and "()" is valid with no members.
	const FCase Cases[] = {
		{TEXT("(ActionName=\"Transform\",Key=Tab,bShift=False)"), {{TEXT("ActionName"), TEXT("Transform")}, {TEXT("Key"), TEXT("Tab")}, {TEXT("bShift"), TEXT("False")}}},
		{TEXT("  ( Name = \"a, b\" , Key = \"(x)\" )  "), {{TEXT("Name"), TEXT("a, b")}, {TEXT("Key"), TEXT("(x)")}}},
		{TEXT("(Name=\"say \\\"hi\\\"\")"), {{TEXT("Name"), TEXT("say \"hi\"")}}},
		{TEXT("(Offset=(X=1,Y=2),Scale=3)"), {{TEXT("Offset"), TEXT("(X=1,Y=2)")}, {TEXT("Scale"), TEXT("3")}}},
		{TEXT("(Key=,Empty=\"\")"), {{TEXT("Key"), TEXT("")}, {TEXT("Empty"), TEXT("")}}},
		{TEXT("(Key=A,Key=B)"), {{TEXT("Key"), TEXT("B")}}},
		{TEXT("()"), {}},
	};
	for (const FCase& Case : Cases)
	{
		TMap<FString, FString> Members;
		ASSERT_TRUE(FConfigCacheIni::ParseStructValue(Case.Text, Members)) << FString(Case.Text).ToUtf8();
		// With equal counts and every expected name found below, the result cannot hold an extra
		// member.
		ASSERT_EQ(Members.Num(), Case.Members.Num()) << FString(Case.Text).ToUtf8();
		for (const TPair<FString, FString>& Expected : Case.Members)
		{
			const FString* Found = Members.Find(Expected.Key);
			ASSERT_NE(Found, nullptr) << FString(Case.Text).ToUtf8() << " lacks " << Expected.Key.ToUtf8();
			EXPECT_TRUE(Found->Equals(Expected.Value, ESearchCase::CaseSensitive)) << FString(Case.Text).ToUtf8() << ": " << Found->ToUtf8();
		}
	}
}

TEST(ConfigStructValueTest, RejectsTextThatIsNoStructValue)
{
	// Each text breaks one rule, such as a missing parenthesis, name, equals sign or member
	// between commas. In "(Key=\"open)" the open quote swallows the closing parenthesis, and in
	// "(Key=(X=1)" the only one closes the inner value. A quoted name is refused, though a quoted
	// value is fine.
	const TCHAR* const Cases[] = {
		TEXT(""),
		TEXT("Tab"),
		TEXT("(Key=Tab"),
		TEXT("Key=Tab)"),
		TEXT("(Key)"),
		TEXT("(=Tab)"),
		TEXT("(Key=Tab,)"),
		TEXT("(Key=Tab,,Other=1)"),
		TEXT("(Key=\"open)"),
		TEXT("(Key=\"closed\"after)"),
		TEXT("(Key=(X=1)"),
		TEXT("(Key=X))"),
		TEXT("(\"Key\"=Tab)"),
	};
	for (const TCHAR* Text : Cases)
	{
		TMap<FString, FString> Members;
		// The old entry must be gone after a failure, and so must members read before the error,
		// such as Key in "(Key=Tab,,Other=1)".
		Members.Add(TEXT("Stale"), TEXT("1"));
		EXPECT_FALSE(FConfigCacheIni::ParseStructValue(Text, Members)) << FString(Text).ToUtf8();
		EXPECT_EQ(Members.Num(), 0) << FString(Text).ToUtf8();
	}
}
