/*
 * Checks that FString and FName agree on what counts as the same text. Table cases run one pair of
 * texts through lower-casing, both kinds of Equals, the operator, the hash and name lookup, so
 * that a shortcut in one of them cannot drift from the others. Prefix and suffix tests get a table
 * of their own, and the last test looks names up among thousands of similar ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreMinimal.h"

// Case-insensitive compares and hashes must agree with comparing the lower-cased texts, for
// every character ToLower folds and every one it leaves alone.
TEST(StringCompareTest, IgnoringCaseMatchesComparingTheLowerCasedTexts)
{
	struct FCase
	{
		const TCHAR* A;
		const TCHAR* B;
		bool bEqual;
	};
	// '@' and '`' differ by 32, just as 'A' and 'a' do, so folding by that bit without a check for
	// letters would wrongly match them. The last two rows ask ToLower for their expectation, as
	// its folding of these characters is not fixed here.
	const FCase Cases[] = {
		{TEXT("ActionMappings"), TEXT("actionmappings"), true},
		{TEXT("ActionMappings"), TEXT("ACTIONMAPPINGS"), true},
		{TEXT("ActionMappings"), TEXT("ActionMapping"), false},
		{TEXT("ActionMapping"), TEXT("ActionMappings"), false},
		{TEXT("Key_1"), TEXT("Key_2"), false},
		{TEXT("[Section]"), TEXT("[section]"), true},
		{TEXT("@"), TEXT("`"), false},
		{TEXT("Z"), TEXT("z"), true},
		{TEXT(""), TEXT(""), true},
		{TEXT(""), TEXT("a"), false},
		{L"Caf\u00e9", L"CAF\u00e9", true},
		{L"Caf\u00e9", L"Caf\u00c9", FString(L"\u00c9").ToLower().Equals(FString(L"\u00e9"), ESearchCase::CaseSensitive)},
		{L"\u0130", L"i", FString(L"\u0130").ToLower().Equals(FString(L"i"), ESearchCase::CaseSensitive)},
	};
	for (const FCase& Case : Cases)
	{
		const FString A(Case.A);
		const FString B(Case.B);
		const std::string Label = A.ToUtf8() + " / " + B.ToUtf8();
		// Holds the table itself to the rule before the faster paths are measured against it.
		EXPECT_EQ(A.ToLower().GetStdString() == B.ToLower().GetStdString(), Case.bEqual) << Label;
		EXPECT_EQ(A.Equals(B, ESearchCase::IgnoreCase), Case.bEqual) << Label;
		EXPECT_EQ(B.Equals(A, ESearchCase::IgnoreCase), Case.bEqual) << Label;
		EXPECT_EQ(A == B, Case.bEqual) << Label;
		EXPECT_EQ(A.Equals(B, ESearchCase::CaseSensitive), A.GetStdString() == B.GetStdString()) << Label;
		if (Case.bEqual)
		{
			// Equal texts must share a hash or a map would miss them. Unequal texts may collide,
			// so nothing is asked of their hashes below.
			EXPECT_EQ(GetTypeHash(A), GetTypeHash(B)) << Label;
			EXPECT_EQ(FName(*A), FName(*B)) << Label;
		}
		else
		{
			EXPECT_NE(FName(*A), FName(*B)) << Label;
		}
	}
}

TEST(StringCompareTest, StartsAndEndsWithEitherCase)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Part;
		bool bStartsIgnoringCase;
		bool bStartsCaseSensitive;
		bool bEndsIgnoringCase;
		bool bEndsCaseSensitive;
	};
	// An empty part matches at both ends of any text, and a part longer than the text matches at
	// neither.
	const FCase Cases[] = {
		{TEXT("[Section]"), TEXT("[sec"), true, false, false, false},
		{TEXT("[Section]"), TEXT("[Sec"), true, true, false, false},
		{TEXT("[Section]"), TEXT("ON]"), false, false, true, false},
		{TEXT("[Section]"), TEXT("on]"), false, false, true, true},
		{TEXT("[Section]"), TEXT("[SECTION]"), true, false, true, false},
		{TEXT("[Section]"), TEXT("x[Section]"), false, false, false, false},
		{TEXT("[Section]"), TEXT(""), true, true, true, true},
		{TEXT(""), TEXT("]"), false, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		const FString Text(Case.Text);
		const FString Part(Case.Part);
		const std::string Label = Text.ToUtf8() + " / " + Part.ToUtf8();
		// Without a second argument the search ignores case.
		EXPECT_EQ(Text.StartsWith(Part), Case.bStartsIgnoringCase) << Label;
		EXPECT_EQ(Text.StartsWith(Part, ESearchCase::CaseSensitive), Case.bStartsCaseSensitive) << Label;
		EXPECT_EQ(Text.EndsWith(Part), Case.bEndsIgnoringCase) << Label;
		EXPECT_EQ(Text.EndsWith(Part, ESearchCase::CaseSensitive), Case.bEndsCaseSensitive) << Label;
	}
}

// Many names, so that lookups meet others in their hash buckets; each keeps its first spelling.
TEST(StringCompareTest, NamesAreFoundInAnyCaseAmongMany)
{
	TArray<FName> Names;
	for (int32 Index = 0; Index < 2000; ++Index)
	{
		Names.Add(FName(*FString::Printf(TEXT("HashedName_%d_Mixed"), Index)));
	}
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		const FString Spelling = FString::Printf(TEXT("HashedName_%d_Mixed"), Index);
		// FNAME_Find looks a name up without adding it, so a match proves that the mixed-case
		// entry was found.
		const FName Upper(*FString::Printf(TEXT("HASHEDNAME_%d_MIXED"), Index), FNAME_Find);
		ASSERT_EQ(Upper, Names[Index]) << Index;
		EXPECT_TRUE(Upper.ToString().Equals(Spelling, ESearchCase::CaseSensitive)) << Upper.ToString().ToUtf8();
		// One letter short of a stored name: a compare that stopped at the shorter length would
		// find it instead of giving NAME_None.
		EXPECT_EQ(FName(*FString::Printf(TEXT("HashedName_%d_Mixe"), Index), FNAME_Find), NAME_None) << Index;
	}
	EXPECT_EQ(FName(TEXT("nOnE")), NAME_None);
	// Names built from narrow text must reach the same entries as those from wide text.
	EXPECT_EQ(FName("HASHEDNAME_7_MIXED"), Names[7]);
}
