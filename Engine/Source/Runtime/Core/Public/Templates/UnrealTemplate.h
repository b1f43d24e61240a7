/*
 * Supplies a key-value aggregate, a cast to rvalue and compile-time helpers for arrays and member
 * offsets.
 */
#pragma once

#include <utility>

#include "HAL/Platform.h"

template<typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;
};

template<typename T>
FORCEINLINE T&& MoveTemp(T& Value)
{
	return static_cast<T&&>(Value);
}

#define ARRAY_COUNT(Array) (sizeof(Array) / sizeof((Array)[0]))
#define STRUCT_OFFSET(Struct, Member) offsetof(Struct, Member)
