/*
 * Checks the basic value types: names that compare without case and share one table, wide-string
 * formatting, and the inverse square root. The name tests need literals that were not registered
 * earlier in the process, since the table outlives a single test.
 */
#include <gtest/gtest.h>

#include "CoreMinimal.h"

TEST(NameTest, ComparesCaseInsensitivelyAndKeepsTheFirstSpelling)
{
	const FName First(TEXT("GlideForm_Unique"));
	const FName Second(TEXT("GLIDEFORM_UNIQUE"));
	EXPECT_EQ(First, Second);
	EXPECT_EQ(Second.ToString(), FString(TEXT("GlideForm_Unique")));
	// FString's == ignores case, so this comparison is the one that proves the first spelling came
	// back.
	EXPECT_TRUE(Second.ToString().Equals(TEXT("GlideForm_Unique"), ESearchCase::CaseSensitive));
	EXPECT_NE(First, FName(TEXT("GlideForm_Other")));
}

TEST(NameTest, EmptyTextIsTheNoneName)
{
	EXPECT_EQ(FName(TEXT("")), NAME_None);
	EXPECT_EQ(FName(), NAME_None);
	EXPECT_EQ(FName(NAME_None), FName(TEXT("None")));
	EXPECT_TRUE(FName().IsNone());
	EXPECT_EQ(FName().ToString(), FString(TEXT("None")));
}

TEST(NameTest, FindDoesNotAdd)
{
	const int32 Before = FName::GetNameTableNum();
	EXPECT_EQ(FName(TEXT("NeverAddedBeforeThisTest"), FNAME_Find), NAME_None);
	EXPECT_EQ(FName::GetNameTableNum(), Before);
	const FName Added("NeverAddedBeforeThisTest");
	EXPECT_EQ(FName(TEXT("neveraddedbeforethistest"), FNAME_Find), Added);
}

TEST(StringTest, PrintfTakesWideStringsForPercentS)
{
	EXPECT_EQ(FString::Printf(TEXT("%s took %d"), TEXT("Puzzle"), 3), FString(TEXT("Puzzle took 3")));
	// 65.3f is stored as roughly 65.300003, which shows at six decimals.
	EXPECT_EQ(FString::Printf(TEXT("%i: %f%%"), -3, 65.3f), FString(TEXT("-3: 65.300003%")));
}

TEST(MathTest, InvSqrtIsTheRefinedEstimate)
{
	struct FCase
	{
		float Value;
		float Expected;
	};
	const FCase Cases[] = {{4.f, 0.5f}, {25.f, 0.2f}, {0.0101f, 9.950372f}, {1.f, 1.f}};
	for (const FCase& Case : Cases)
	{
		// The tolerance is relative: about 1e-5 for the expected 9.950372.
		EXPECT_NEAR(FMath::InvSqrt(Case.Value), Case.Expected, Case.Expected * 1e-6f) << Case.Value;
	}
}
