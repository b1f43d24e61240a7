/*
 * Wraps std::vector in the engine's array interface, with int32 sizes and INDEX_NONE for a failed
 * search. Element access, insertion and RemoveAt check their indexes, and removal keeps the order
 * of the remaining elements. As with the vector underneath, growing the array can move its storage
 * and so end the life of pointers, references and iterators into it.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "HAL/Platform.h"
#include "Misc/AssertionMacros.h"

enum { INDEX_NONE = -1 };

// Dynamic array with the engine's interface over a standard vector.
template<typename T>
class TArray
{
public:
	typedef T ElementType;

	TArray() = default;
	TArray(std::initializer_list<T> Init) : Data(Init) {}
	TArray(const T* Ptr, int32 Count) : Data(Ptr, Ptr + Count) {}

	int32 Num() const { return static_cast<int32>(Data.size()); }
	// The allocated capacity, not the largest element or index.
	int32 Max() const { return static_cast<int32>(Data.capacity()); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	T* GetData() { return Data.data(); }
	const T* GetData() const { return Data.data(); }

	T& operator[](int32 Index) { check(IsValidIndex(Index)); return Data[Index]; }
	const T& operator[](int32 Index) const { check(IsValidIndex(Index)); return Data[Index]; }
	// The array must not be empty; callers test Num first, as UnloadModulesAtShutdown does.
	T& Last() { check(Num() > 0); return Data.back(); }
	const T& Last() const { check(Num() > 0); return Data.back(); }

	int32 Add(const T& Item) { Data.push_back(Item); return Num() - 1; }
	int32 Add(T&& Item) { Data.push_back(std::move(Item)); return Num() - 1; }
	template<typename... ArgTypes>
	int32 Emplace(ArgTypes&&... Args) { Data.emplace_back(std::forward<ArgTypes>(Args)...); return Num() - 1; }
	int32 AddDefaulted() { Data.emplace_back(); return Num() - 1; }
	// Returns the index of an equal element if there is one, so the result is valid whether or not
	// anything was added. The search is linear.
	int32 AddUnique(const T& Item)
	{
		const int32 Found = Find(Item);
		return Found != INDEX_NONE ? Found : Add(Item);
	}
	void Append(const TArray& Other) { Data.insert(Data.end(), Other.Data.begin(), Other.Data.end()); }
	// An Index equal to Num is allowed and appends.
	void Insert(const T& Item, int32 Index) { check(Index >= 0 && Index <= Num()); Data.insert(Data.begin() + Index, Item); }

	void RemoveAt(int32 Index, int32 Count = 1)
	{
		// Count may be 0, and the range may end exactly at Num: with 5 elements, index 3 and count
		// 2 pass, but count 3 does not.
		check(Index >= 0 && Count >= 0 && Index + Count <= Num());
		Data.erase(Data.begin() + Index, Data.begin() + Index + Count);
	}
	int32 Remove(const T& Item)
	{
		const int32 Before = Num();
		// std::remove only moves the kept elements forward; erase then cuts off the leftover tail.
		// The return value is how many were dropped.
		Data.erase(std::remove(Data.begin(), Data.end(), Item), Data.end());
		return Before - Num();
	}
	// Removes the first equal element only, and returns 1 or 0.
	int32 RemoveSingle(const T& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}
	template<typename Predicate>
	int32 RemoveAll(Predicate Pred)
	{
		const int32 Before = Num();
		Data.erase(std::remove_if(Data.begin(), Data.end(), Pred), Data.end());
		return Before - Num();
	}

	// Keeps the storage, as the engine's Reset does.
	void Reset() { Data.clear(); }
	// Without slack the storage is given back, in contrast to Reset; with slack, room for that
	// many elements is ensured.
	void Empty(int32 Slack = 0)
	{
		Data.clear();
		if (Slack == 0)
		{
			Data.shrink_to_fit();
		}
		else
		{
			Data.reserve(Slack);
		}
	}
	void Reserve(int32 Count) { Data.reserve(Count); }
	// Growing adds value-initialised elements, such as 0 for integers, and shrinking destroys
	// those at the end.
	void SetNum(int32 Count) { Data.resize(Count); }

	int32 Find(const T& Item) const
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	bool Contains(const T& Item) const { return Find(Item) != INDEX_NONE; }
	// Returns a pointer into the array, or null if nothing matches; it holds only until the
	// storage moves or the element is shifted.
	template<typename Predicate>
	const T* FindByPredicate(Predicate Pred) const
	{
		for (const T& Item : Data)
		{
			if (Pred(Item))
			{
				return &Item;
			}
		}
		return nullptr;
	}

	bool operator==(const TArray& Other) const { return Data == Other.Data; }
	bool operator!=(const TArray& Other) const { return Data != Other.Data; }

	// These make range-for work. The loop body must not add or remove elements, because that can
	// invalidate the iterators.
	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

private:
	std::vector<T> Data;
};
