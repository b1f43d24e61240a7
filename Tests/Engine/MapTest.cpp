/*
 * Checks TMap through inserting, growing, removing, copying and clearing. Iteration must follow
 * insertion order, so the first test keeps the expected keys in a plain array beside the map and
 * compares the two after each stage. The others cover string keys compared without regard to case,
 * pointer keys, and adding a value that the map itself holds.
 */
#include <gtest/gtest.h>

#include "CoreMinimal.h"

namespace
{
	TArray<int32> KeysInOrder(const TMap<int32, int32>& Map)
	{
		TArray<int32> Keys;
		for (const TPair<int32, int32>& Pair : Map)
		{
			Keys.Add(Pair.Key);
		}
		return Keys;
	}
}

// Enough keys for the map to grow several times, in an order unrelated to their values.
TEST(MapTest, IteratesInInsertionOrderThroughGrowthAndRemoval)
{
	TMap<int32, int32> Map;
	TArray<int32> Expected;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		// 7919 shares no factor with 1000, so the 1000 keys are distinct and fill -500 to 499 out
		// of order: index 0 gives -500, index 1 gives 419, index 2 gives 338.
		const int32 Key = Index * 7919 % 1000 - 500;
		Map.Add(Key, Index);
		Expected.Add(Key);
	}
	ASSERT_EQ(Map.Num(), 1000);
	EXPECT_EQ(KeysInOrder(Map), Expected);

	// Removing most pairs closes the holes; the rest keep their order and their values.
	TArray<int32> Kept;
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		if (Index % 10 == 3)
		{
			Kept.Add(Expected[Index]);
			continue;
		}
		EXPECT_EQ(Map.Remove(Expected[Index]), 1);
		// The second removal finds nothing and must report 0.
		EXPECT_EQ(Map.Remove(Expected[Index]), 0);
	}
	ASSERT_EQ(Map.Num(), Kept.Num());
	EXPECT_EQ(KeysInOrder(Map), Kept);
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		const int32* Value = Map.Find(Expected[Index]);
		if (Index % 10 != 3)
		{
			EXPECT_EQ(Value, nullptr) << Expected[Index];
			continue;
		}
		ASSERT_NE(Value, nullptr) << Expected[Index];
		EXPECT_EQ(*Value, Index);
	}

	// A key added again goes last; one added over an existing key keeps its place.
	Map.Add(Expected[0], -1);
	Map.Add(Kept[0], -2);
	Kept.Add(Expected[0]);
	EXPECT_EQ(KeysInOrder(Map), Kept);
	EXPECT_EQ(Map[Kept[0]], -2);
	EXPECT_EQ(Map[Expected[0]], -1);
	TArray<int32> Keys;
	Map.GetKeys(Keys);
	EXPECT_EQ(Keys, Kept);

	Map.Empty();
	EXPECT_EQ(Map.Num(), 0);
	EXPECT_EQ(Map.Find(Kept[0]), nullptr);
	EXPECT_EQ(KeysInOrder(Map), TArray<int32>());
	// The map must still be usable after Empty; this adds key 7 and writes through the returned
	// reference.
	Map.FindOrAdd(7) = 70;
	EXPECT_EQ(KeysInOrder(Map), TArray<int32>({7}));
}

TEST(MapTest, StringKeysIgnoreCaseAndKeepTheirFirstSpelling)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("ActionName"), 1);
	Map.Add(TEXT("Key"), 2);
	// Replaces the value under ActionName with 3 but leaves the stored spelling alone. The next
	// line finds Key the same way and turns 2 into 12.
	Map.Add(TEXT("ACTIONNAME"), 3);
	Map.FindOrAdd(TEXT("key")) += 10;
	ASSERT_EQ(Map.Num(), 2);
	const TCHAR* const Spellings[] = {TEXT("ActionName"), TEXT("Key")};
	const int32 Values[] = {3, 12};
	int32 Index = 0;
	for (const TPair<FString, int32>& Pair : Map)
	{
		ASSERT_LT(Index, 2);
		EXPECT_TRUE(Pair.Key.Equals(Spellings[Index], ESearchCase::CaseSensitive)) << Pair.Key.ToUtf8();
		EXPECT_EQ(Pair.Value, Values[Index]);
		++Index;
	}
	EXPECT_TRUE(Map.Contains(TEXT("actionname")));
	EXPECT_FALSE(Map.Contains(TEXT("ActionNam")));
	EXPECT_FALSE(Map.Contains(TEXT("ActionNames")));
	EXPECT_EQ(Map.Remove(TEXT("aCTIONnAME")), 1);
	EXPECT_FALSE(Map.Contains(TEXT("ActionName")));
	EXPECT_EQ(Map.Num(), 1);
}

TEST(MapTest, PointerKeysAndCopies)
{
	int32 Objects[64] = {};
	TMap<const int32*, int32> Map;
	for (int32 Index = 0; Index < 64; ++Index)
	{
		Map.Add(&Objects[Index], Index);
	}
	const TMap<const int32*, int32> Copy = Map;
	// Removes the 32 even indices from the original only; the copy must keep its 64 pairs.
	for (int32 Index = 0; Index < 64; Index += 2)
	{
		Map.Remove(&Objects[Index]);
	}
	for (int32 Index = 0; Index < 64; ++Index)
	{
		const int32* Value = Map.Find(&Objects[Index]);
		EXPECT_EQ(Value != nullptr, Index % 2 == 1) << Index;
		ASSERT_NE(Copy.Find(&Objects[Index]), nullptr) << Index;
		EXPECT_EQ(Copy[&Objects[Index]], Index);
	}
	EXPECT_EQ(Copy.Num(), 64);
	EXPECT_EQ(Map.Num(), 32);
}

// The value given may be one the map holds, and the map may grow while taking it.
TEST(MapTest, AddTakesAValueFromTheSameMap)
{
	TMap<int32, FString> Map;
	Map.Add(0, FString(TEXT("a value long enough to live on the heap")));
	for (int32 Index = 1; Index < 100; ++Index)
	{
		// Each value is read from the entry before it, so a string spoilt by growth on the way
		// would show in entry 99.
		Map.Add(Index, Map[Index - 1]);
	}
	EXPECT_TRUE(Map[99].Equals(TEXT("a value long enough to live on the heap"), ESearchCase::CaseSensitive));
}
