#include <gtest/gtest.h>

#include <string>

#include "CoreMinimal.h"

TEST(PrintfTest, BuildsTextsOfEveryLengthWhole)
{
	// Around each size the text was once built in, and the length at which it came back empty.
	const int32 Lengths[] = {0, 1, 255, 256, 1023, 1024, 1025, 4096, 16 * 1024 * 1024 + 1, 64 * 1024 * 1024};
	for (const int32 Length : Lengths)
	{
		const FString Text = FString::Printf(TEXT("%*s|%d"), Length, TEXT("x"), 7);
		const int32 Expected = (Length > 1 ? Length : 1) + 2;
		ASSERT_EQ(Text.Len(), Expected) << Length;
		EXPECT_EQ(Text.GetStdString().substr(Expected - 3), std::wstring(TEXT("x|7"))) << Length;
	}
}

TEST(PrintfTest, KeepsTheEngineStringConversionInLongTexts)
{
	const FString Word(std::wstring(3000, L'\u00e9'));
	const FString Text = FString::Printf(TEXT("[%s] %s %c"), *Word, TEXT("end"), TEXT('!'));
	EXPECT_EQ(Text.GetStdString(), TEXT("[") + Word.GetStdString() + TEXT("] end !"));
}

TEST(PrintfDeathTest, StopsWithAFatalErrorWhenItCannotBuildTheText)
{
	// A narrow string that is not text in the C locale: the C runtime cannot convert it.
	EXPECT_DEATH(FString::Printf(TEXT("%hs"), "\xff\xfe"), "FString::Printf cannot build the text of the format \"%hs\"");
}
