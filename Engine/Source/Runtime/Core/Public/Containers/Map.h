#pragma once

#include <optional>
#include <vector>

#include "Containers/Array.h"
#include "Templates/UnrealTemplate.h"

inline uint32 GetTypeHash(int32 Value)
{
	return static_cast<uint32>(Value);
}

inline uint32 GetTypeHash(uint32 Value)
{
	return Value;
}

inline uint32 GetTypeHash(int64 Value)
{
	return static_cast<uint32>(Value) ^ static_cast<uint32>(static_cast<uint64>(Value) >> 32);
}

inline uint32 GetTypeHash(uint64 Value)
{
	return static_cast<uint32>(Value) ^ static_cast<uint32>(Value >> 32);
}

template<typename T>
inline uint32 GetTypeHash(T* Pointer)
{
	return GetTypeHash(static_cast<uint64>(reinterpret_cast<UPTRINT>(Pointer)));
}

// Hash map that iterates in insertion order; removing a pair leaves the others in their order.
// A removed pair leaves a hole that the next growth, or a map mostly of holes, closes up.
template<typename KeyType, typename ValueType>
class TMap
{
public:
	typedef TPair<KeyType, ValueType> ElementType;

private:
	struct FSlot
	{
		std::optional<ElementType> Pair;
		uint32 Hash;
		int32 NextInBucket;
	};

	template<typename SlotsType, typename PairType>
	class TIterator
	{
	public:
		TIterator(SlotsType& InSlots, size_t InIndex) : Slots(InSlots), Index(InIndex) { SkipHoles(); }

		PairType& operator*() const { return *Slots[Index].Pair; }
		PairType* operator->() const { return &*Slots[Index].Pair; }
		TIterator& operator++() { ++Index; SkipHoles(); return *this; }
		bool operator==(const TIterator& Other) const { return Index == Other.Index; }
		bool operator!=(const TIterator& Other) const { return Index != Other.Index; }

	private:
		void SkipHoles()
		{
			while (Index < Slots.size() && !Slots[Index].Pair)
			{
				++Index;
			}
		}

		SlotsType& Slots;
		size_t Index;
	};

public:
	int32 Num() const { return NumPairs; }

	// An existing key keeps its spelling and its place; only the value changes.
	ValueType& Add(const KeyType& Key, const ValueType& Value)
	{
		const uint32 Hash = HashOf(Key);
		if (ValueType* Existing = FindByHash(Hash, Key))
		{
			*Existing = Value;
			return *Existing;
		}
		return AddNew(Hash, ElementType{Key, Value});
	}
	ValueType& FindOrAdd(const KeyType& Key)
	{
		const uint32 Hash = HashOf(Key);
		if (ValueType* Existing = FindByHash(Hash, Key))
		{
			return *Existing;
		}
		return AddNew(Hash, ElementType{Key, ValueType()});
	}
	ValueType* Find(const KeyType& Key) { return FindByHash(HashOf(Key), Key); }
	const ValueType* Find(const KeyType& Key) const { return const_cast<TMap*>(this)->Find(Key); }
	bool Contains(const KeyType& Key) const { return Find(Key) != nullptr; }
	ValueType& operator[](const KeyType& Key) { ValueType* Value = Find(Key); check(Value); return *Value; }
	const ValueType& operator[](const KeyType& Key) const { const ValueType* Value = Find(Key); check(Value); return *Value; }
	int32 Remove(const KeyType& Key)
	{
		if (Buckets.empty())
		{
			return 0;
		}
		const uint32 Hash = HashOf(Key);
		for (int32* Link = &Buckets[Hash & (Buckets.size() - 1)]; *Link != INDEX_NONE; Link = &Slots[*Link].NextInBucket)
		{
			FSlot& Slot = Slots[*Link];
			if (Slot.Hash == Hash && Slot.Pair->Key == Key)
			{
				*Link = Slot.NextInBucket;
				Slot.Pair.reset();
				--NumPairs;
				if (static_cast<size_t>(NumPairs) * 4 < Slots.size())
				{
					Rebuild();
				}
				return 1;
			}
		}
		return 0;
	}
	void Empty()
	{
		Slots.clear();
		Slots.shrink_to_fit();
		Buckets.clear();
		Buckets.shrink_to_fit();
		NumPairs = 0;
	}
	void GetKeys(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : *this)
		{
			OutKeys.Add(Pair.Key);
		}
	}

	auto begin() { return TIterator<std::vector<FSlot>, ElementType>(Slots, 0); }
	auto end() { return TIterator<std::vector<FSlot>, ElementType>(Slots, Slots.size()); }
	auto begin() const { return TIterator<const std::vector<FSlot>, const ElementType>(Slots, 0); }
	auto end() const { return TIterator<const std::vector<FSlot>, const ElementType>(Slots, Slots.size()); }

private:
	static uint32 HashOf(const KeyType& Key)
	{
		// Spreads hashes that differ only in their high bits, as pointers and name indices do,
		// over the low bits that pick the bucket.
		uint32 Hash = GetTypeHash(Key);
		Hash ^= Hash >> 16;
		Hash *= 0x85ebca6bu;
		Hash ^= Hash >> 13;
		Hash *= 0xc2b2ae35u;
		Hash ^= Hash >> 16;
		return Hash;
	}

	ValueType* FindByHash(uint32 Hash, const KeyType& Key)
	{
		if (Buckets.empty())
		{
			return nullptr;
		}
		for (int32 Index = Buckets[Hash & (Buckets.size() - 1)]; Index != INDEX_NONE; Index = Slots[Index].NextInBucket)
		{
			FSlot& Slot = Slots[Index];
			if (Slot.Hash == Hash && Slot.Pair->Key == Key)
			{
				return &Slot.Pair->Value;
			}
		}
		return nullptr;
	}

	// Takes the pair by value: the key or value given may live in this map's storage, which grows.
	ValueType& AddNew(uint32 Hash, ElementType&& Pair)
	{
		if (Slots.size() >= Buckets.size())
		{
			Rebuild(NumPairs + 1);
		}
		const int32 Index = static_cast<int32>(Slots.size());
		int32& Bucket = Buckets[Hash & (Buckets.size() - 1)];
		Slots.push_back(FSlot{std::move(Pair), Hash, Bucket});
		Bucket = Index;
		++NumPairs;
		return Slots.back().Pair->Value;
	}

	// Closes the holes, keeping the order, and sizes the buckets for MinPairs pairs at half load.
	void Rebuild(int32 MinPairs = 0)
	{
		size_t Live = 0;
		for (size_t Index = 0; Index < Slots.size(); ++Index)
		{
			if (!Slots[Index].Pair)
			{
				continue;
			}
			if (Live != Index)
			{
				Slots[Live].Pair = std::move(Slots[Index].Pair);
				Slots[Live].Hash = Slots[Index].Hash;
			}
			++Live;
		}
		Slots.erase(Slots.begin() + Live, Slots.end());

		size_t NumBuckets = 8;
		while (NumBuckets < 2 * static_cast<size_t>(MinPairs > NumPairs ? MinPairs : NumPairs))
		{
			NumBuckets *= 2;
		}
		Buckets.assign(NumBuckets, INDEX_NONE);
		for (size_t Index = 0; Index < Slots.size(); ++Index)
		{
			int32& Bucket = Buckets[Slots[Index].Hash & (NumBuckets - 1)];
			Slots[Index].NextInBucket = Bucket;
			Bucket = static_cast<int32>(Index);
		}
	}

	std::vector<FSlot> Slots;
	// The first slot of each bucket's chain, INDEX_NONE for an empty bucket; always a power of two long.
	std::vector<int32> Buckets;
	int32 NumPairs = 0;
};
