/*
 * Feeds script text to FInputScript and checks what comes back: a count, a last frame, and
 * pointers to the commands of a chosen frame. The first test covers readable text, the second the
 * error for each refused text, and the third the lookup by frame over a long script.
 * GetCommandsForFrame fills an array the caller passes in, and the tests reuse one array across
 * frames.
 */
#include <gtest/gtest.h>

#include "InputScript.h"
#include "TestPrinters.h"

TEST(InputScriptTest, ReadsCommandsInFrameOrder)
{
	FInputScript Script;
	FString Error;
	// The comment and the blank line add no command, which leaves seven. The carriage return
	// before one line end must not stick to the key name, or Q would be refused.
	ASSERT_TRUE(Script.LoadFromString(TEXT("# comment\n\n3 press 0 Tab\n3 release 1 Q\r\n5 pause\n6 resume\n7 focus lost\n8 focus gained\n9 event puzzle end 2\n"), TEXT("Demo.txt"), Error)) << Error.ToUtf8();
	EXPECT_EQ(Script.Num(), 7);
	EXPECT_EQ(Script.GetLastFrame(), 9);

	TArray<const FInputScriptCommand*> Commands;
	Script.GetCommandsForFrame(3, Commands);
	ASSERT_EQ(Commands.Num(), 2);
	EXPECT_EQ(Commands[0]->Type, FInputScriptCommand::EType::Press);
	EXPECT_EQ(Commands[0]->Player, 0);
	EXPECT_EQ(Commands[0]->Key, FName(TEXT("Tab")));
	EXPECT_EQ(Commands[1]->Type, FInputScriptCommand::EType::Release);
	EXPECT_EQ(Commands[1]->Player, 1);

	// Commands still holds two entries from frame 3, so a count of one shows that the call
	// replaces the contents instead of appending.
	Script.GetCommandsForFrame(9, Commands);
	ASSERT_EQ(Commands.Num(), 1);
	EXPECT_EQ(Commands[0]->Arguments, TArray<FString>({TEXT("puzzle"), TEXT("end"), TEXT("2")}));
	Script.GetCommandsForFrame(4, Commands);
	EXPECT_EQ(Commands.Num(), 0);
}

TEST(InputScriptTest, RefusesWhatItCannotReadWithTheLine)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Error;
	};
	const FCase Cases[] = {
		{TEXT("x press 0 Tab"), TEXT("Demo.txt:1: 'x' is no frame number")},
		{TEXT("1 press Tab"), TEXT("Demo.txt:1: 'press' takes a player number and a key")},
		{TEXT("1 press -1 Tab"), TEXT("Demo.txt:1: 'press' takes a player number and a key")},
		{TEXT("+5 press 0 Tab"), TEXT("Demo.txt:1: '+5' is no frame number")},
		{TEXT("5 pause\n4 resume"), TEXT("Demo.txt:2: frames must not go backwards")},
		{TEXT("1 focus sideways"), TEXT("Demo.txt:1: cannot read '1 focus sideways'")},
		{TEXT("1 jump"), TEXT("Demo.txt:1: cannot read '1 jump'")},
		{TEXT("1 event"), TEXT("Demo.txt:1: cannot read '1 event'")},
		// A misspelt key would press nothing.
		{TEXT("5 press 0 Tabb"), TEXT("Demo.txt:1: 'Tabb' is no key name")},
		{TEXT("5 press 0 Tab\n# Tabb\n\n6 release 0 Tabb"), TEXT("Demo.txt:4: 'Tabb' is no key name")},
		{TEXT("5 press 1 None"), TEXT("Demo.txt:1: 'None' is no key name")},
		{TEXT("99999999999 pause"), TEXT("Demo.txt:1: '99999999999' is no frame number")},
	};
	for (const FCase& Case : Cases)
	{
		FInputScript Script;
		FString Error;
		EXPECT_FALSE(Script.LoadFromString(Case.Text, TEXT("Demo.txt"), Error)) << Case.Text;
		EXPECT_EQ(Error.GetStdString(), std::wstring(Case.Error));
		// A refused script keeps nothing, not even valid lines before the bad one, as with '5
		// pause' followed by '4 resume'.
		EXPECT_EQ(Script.Num(), 0);
	}
}

TEST(InputScriptTest, KeepsTheLineOfEachCommandAndFindsFramesAcrossTheScript)
{
	FString Script;
	for (int32 Frame = 0; Frame < 300; Frame += 3)
	{
		Script += FString::Printf(TEXT("%d press 0 Q\n# between\n%d release 1 E\n"), Frame, Frame);
	}
	FInputScript Input;
	FString Error;
	ASSERT_TRUE(Input.LoadFromString(Script, TEXT("Long.txt"), Error)) << Error.ToUtf8();
	EXPECT_EQ(Input.GetSourceName().GetStdString(), std::wstring(TEXT("Long.txt")));
	ASSERT_EQ(Input.Num(), 200);
	TArray<const FInputScriptCommand*> Commands;
	for (int32 Frame = 0; Frame < 300; ++Frame)
	{
		Input.GetCommandsForFrame(Frame, Commands);
		if (Frame % 3 != 0)
		{
			EXPECT_EQ(Commands.Num(), 0) << Frame;
			continue;
		}
		ASSERT_EQ(Commands.Num(), 2) << Frame;
		const int32 FirstLine = Frame / 3 * 3 + 1;
		EXPECT_EQ(Commands[0]->Line, FirstLine);
		EXPECT_EQ(Commands[0]->Type, FInputScriptCommand::EType::Press);
		EXPECT_EQ(Commands[1]->Line, FirstLine + 2);
		EXPECT_EQ(Commands[1]->Type, FInputScriptCommand::EType::Release);
		// The pointers lead into the script's own command array: with two commands per used frame,
		// frame 6 starts at index 4.
		EXPECT_EQ(Commands[0], &Input.GetCommands()[Frame / 3 * 2]);
	}
	// The last used frame is 297, so 300 lies past the end and -1 before the start.
	Input.GetCommandsForFrame(300, Commands);
	EXPECT_EQ(Commands.Num(), 0);
	Input.GetCommandsForFrame(-1, Commands);
	EXPECT_EQ(Commands.Num(), 0);
}
