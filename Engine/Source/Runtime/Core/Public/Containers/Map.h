/*
 * Keeps key and value pairs in a TArray and finds them by comparing keys with ==. Add and
 * FindOrAdd both search before they append, which keeps keys unique. References and pointers to
 * values point into that array, so a later insertion or removal can invalidate them.
 */
#pragma once

#include "Containers/Array.h"
#include "Templates/UnrealTemplate.h"

// Map in insertion order; the maps of this project are small, so lookups are linear.
template<typename KeyType, typename ValueType>
class TMap
{
public:
	typedef TPair<KeyType, ValueType> ElementType;

	int32 Num() const { return Pairs.Num(); }

	ValueType& Add(const KeyType& Key, const ValueType& Value)
	{
		if (ValueType* Existing = Find(Key))
		{
			*Existing = Value;
			// An existing key keeps its place in the order and only its value is replaced.
			return *Existing;
		}
		Pairs.Add(ElementType{Key, Value});
		return Pairs.Last().Value;
	}
	ValueType& FindOrAdd(const KeyType& Key)
	{
		if (ValueType* Existing = Find(Key))
		{
			return *Existing;
		}
		// A new entry gets a value-initialised value, such as 0 for an integer.
		Pairs.Add(ElementType{Key, ValueType()});
		return Pairs.Last().Value;
	}
	ValueType* Find(const KeyType& Key)
	{
		for (ElementType& Pair : Pairs)
		{
			if (Pair.Key == Key)
			{
				return &Pair.Value;
			}
		}
		return nullptr;
	}
	// The cast reuses the search above, which changes nothing itself; the result is const again
	// for the caller.
	const ValueType* Find(const KeyType& Key) const { return const_cast<TMap*>(this)->Find(Key); }
	bool Contains(const KeyType& Key) const { return Find(Key) != nullptr; }
	// The key must be present. Unlike std::map this does not insert a missing key, so use
	// FindOrAdd for that.
	ValueType& operator[](const KeyType& Key) { ValueType* Value = Find(Key); check(Value); return *Value; }
	const ValueType& operator[](const KeyType& Key) const { const ValueType* Value = Find(Key); check(Value); return *Value; }
	int32 Remove(const KeyType& Key)
	{
		// Returns 1 or 0, since keys are unique.
		return Pairs.RemoveAll([&Key](const ElementType& Pair) { return Pair.Key == Key; });
	}
	void Empty() { Pairs.Empty(); }
	void GetKeys(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : Pairs)
		{
			OutKeys.Add(Pair.Key);
		}
	}

	auto begin() { return Pairs.begin(); }
	auto end() { return Pairs.end(); }
	auto begin() const { return Pairs.begin(); }
	auto end() const { return Pairs.end(); }

private:
	TArray<ElementType> Pairs;
};
