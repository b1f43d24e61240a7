/*
 * Stores an enum value in a single byte and converts it back to the enum on reading, so it can
 * stand in for the enum in comparisons and switches.
 */
#pragma once

#include "HAL/Platform.h"

// A plain enum stored in one byte, as reflected properties and parameters hold it.
template<class TEnum>
class TEnumAsByte
{
public:
	typedef TEnum EnumType;

	TEnumAsByte() = default;
	TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
	// Explicit, so that a plain integer does not silently turn into an enum value. Only the low 8
	// bits are kept: 300 is stored as 44.
	explicit TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}
	explicit TEnumAsByte(uint8 InValue) : Value(InValue) {}

	bool operator==(TEnum InValue) const { return static_cast<TEnum>(Value) == InValue; }
	bool operator==(TEnumAsByte InValue) const { return Value == InValue.Value; }
	bool operator!=(TEnum InValue) const { return !(*this == InValue); }
	operator TEnum() const { return static_cast<TEnum>(Value); }
	TEnum GetValue() const { return static_cast<TEnum>(Value); }
	uint8 GetIntValue() const { return Value; }

private:
	uint8 Value;
};
