#pragma once

#include <type_traits>
#include <variant>

#include "UObject/Object.h"

class UProperty;

// A value as content holds it: the kinds that reflected parameters and properties of the
// module use. Conversions are never implicit between kinds.
class COREUOBJECT_API FContentValue
{
public:
	enum class EKind : uint8
	{
		None,
		Bool,
		Int,
		Float,
		Byte,
		Name,
		Object,
	};

	FContentValue() = default;
	FContentValue(bool InValue) : Value(InValue) {}
	FContentValue(int32 InValue) : Value(InValue) {}
	FContentValue(float InValue) : Value(InValue) {}
	FContentValue(double InValue) : Value(static_cast<float>(InValue)) {}
	FContentValue(uint8 InValue) : Value(InValue) {}
	FContentValue(FName InValue) : Value(InValue) {}
	FContentValue(std::nullptr_t) : Value(static_cast<UObject*>(nullptr)) {}
	template<typename T, typename = std::enable_if_t<std::is_base_of_v<UObject, T>>>
	FContentValue(T* InValue) : Value(static_cast<UObject*>(InValue)) {}
	template<typename TEnum, typename = std::enable_if_t<std::is_enum_v<TEnum>>, typename = void>
	FContentValue(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}

	EKind GetKind() const { return static_cast<EKind>(Value.index()); }
	bool IsNone() const { return GetKind() == EKind::None; }
	bool GetBool() const { return std::get<bool>(Value); }
	int32 GetInt() const { return std::get<int32>(Value); }
	float GetFloat() const { return std::get<float>(Value); }
	uint8 GetByte() const { return std::get<uint8>(Value); }
	FName GetName() const { return std::get<FName>(Value); }
	UObject* GetObject() const { return std::get<UObject*>(Value); }

	static const TCHAR* KindName(EKind Kind);
	// The kind that a property of this type holds, or None when content values cannot hold it.
	static EKind KindOf(const UProperty* Property);

	// Reads the property's value at Address.
	static FContentValue Read(const UProperty* Property, const void* Address);
	// Writes the value at Address when its kind fits the property; false (with a reason) otherwise.
	static bool Write(const UProperty* Property, void* Address, const FContentValue& InValue, FString& OutReason);

private:
	std::variant<std::monostate, bool, int32, float, uint8, FName, UObject*> Value;
};

// A content function running: its object, its reflected function and the parameter block.
class COREUOBJECT_API FContentFrame
{
public:
	FContentFrame(UObject* InSelf, UFunction* InFunction, void* InParms);

	UObject* GetSelf() const { return Self; }
	template<typename T>
	T* GetSelf() const { return Cast<T>(Self); }
	UFunction* GetFunction() const { return Function; }
	void* GetParms() const { return Parms; }

	// A missing parameter reads as None.
	FContentValue GetParm(const TCHAR* Name) const;
	bool SetReturnValue(const FContentValue& InValue) const;

private:
	UObject* Self;
	UFunction* Function;
	void* Parms;
};
