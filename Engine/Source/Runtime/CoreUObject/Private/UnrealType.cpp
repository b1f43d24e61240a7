/*
 * Registers the intrinsic property classes and gives properties their value operations and C++
 * type names. The base versions treat a value as plain bytes, while struct, array and multicast
 * delegate properties override them to run real construction, assignment and destruction. For
 * those kinds, memory must go through InitializeValue before CopyCompleteValue, and DestroyValue
 * ends the value's life.
 */
#include "UObject/UnrealType.h"

#include <cstring>

#include "UObject/ScriptDelegates.h"

IMPLEMENT_INTRINSIC_CLASS(UProperty, "Property", CLASS_Abstract)
IMPLEMENT_INTRINSIC_CLASS(UNumericProperty, "NumericProperty", CLASS_Abstract)
IMPLEMENT_INTRINSIC_CLASS(UFloatProperty, "FloatProperty", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UIntProperty, "IntProperty", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UByteProperty, "ByteProperty", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UBoolProperty, "BoolProperty", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UNameProperty, "NameProperty", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UObjectPropertyBase, "ObjectPropertyBase", CLASS_Abstract)
IMPLEMENT_INTRINSIC_CLASS(UObjectProperty, "ObjectProperty", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UStructProperty, "StructProperty", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UArrayProperty, "ArrayProperty", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UEnumProperty, "EnumProperty", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UMulticastDelegateProperty, "MulticastDelegateProperty", CLASS_None)

void UProperty::Init(int32 InOffset, EPropertyFlags InFlags, int32 InElementSize)
{
	Offset_Internal = InOffset;
	PropertyFlags = InFlags;
	ElementSize = InElementSize;
}

UStruct* UProperty::GetOwnerStruct() const
{
	return Cast<UStruct>(GetOuter());
}

void UProperty::InitializeValue(void* Dest) const
{
	// All-zero bytes serve as the default value here, so a type that needs a constructor has to
	// override this.
	std::memset(Dest, 0, GetSize());
}

void UProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	// memcpy on overlapping ranges is undefined, so copying a value onto itself is skipped.
	if (Dest != Src)
	{
		std::memcpy(Dest, Src, GetSize());
	}
}

FString UObjectPropertyBase::GetCPPType() const
{
	// Without a PropertyClass the type is named after the root UObject class.
	const UClass* Class = PropertyClass ? PropertyClass : UObject::StaticClass();
	// A class derived from Actor takes the A prefix and others take U, so an Actor subclass named
	// Pawn gives "APawn*".
	const TCHAR* Prefix = Class->IsChildOf(FindClassByName(TEXT("Actor"))) ? TEXT("A") : TEXT("U");
	return FString(Prefix) + Class->GetName() + TEXT("*");
}

void UStructProperty::InitializeValue(void* Dest) const
{
	Struct->InitializeStruct(Dest);
}

void UStructProperty::DestroyValue(void* Dest) const
{
	Struct->DestroyStruct(Dest);
}

void UStructProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	if (Dest != Src)
	{
		Struct->CopyValue(Dest, Src);
	}
}

FString UStructProperty::GetCPPType() const
{
	return FString(TEXT("F")) + Struct->GetName();
}

UArrayProperty::~UArrayProperty() = default;

void UArrayProperty::InitializeValue(void* Dest) const
{
	ArrayOps->Construct(Dest);
}

void UArrayProperty::DestroyValue(void* Dest) const
{
	ArrayOps->Destruct(Dest);
}

void UArrayProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	if (Dest != Src)
	{
		ArrayOps->Copy(Dest, Src);
	}
}

FString UArrayProperty::GetCPPType() const
{
	// The inner property is attached after the array property is created, so "?" stands in while
	// Inner is null. Nested types come from the recursive call.
	return FString(TEXT("TArray<")) + (Inner ? Inner->GetCPPType() : FString(TEXT("?"))) + TEXT(">");
}

FString UEnumProperty::GetCPPType() const
{
	return Enum ? Enum->GetName() : FString(TEXT("uint8"));
}

void UMulticastDelegateProperty::InitializeValue(void* Dest) const
{
	// Placement new builds the delegate in memory the caller owns; nothing is allocated for the
	// object itself, so DestroyValue calls the destructor without freeing Dest.
	new (Dest) FMulticastScriptDelegate();
}

void UMulticastDelegateProperty::DestroyValue(void* Dest) const
{
	static_cast<FMulticastScriptDelegate*>(Dest)->~FMulticastScriptDelegate();
}

void UMulticastDelegateProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	if (Dest != Src)
	{
		*static_cast<FMulticastScriptDelegate*>(Dest) = *static_cast<const FMulticastScriptDelegate*>(Src);
	}
}

FString UMulticastDelegateProperty::GetCPPType() const
{
	FString Name = SignatureFunction ? SignatureFunction->GetName() : FString(TEXT("MulticastDelegate"));
	// A signature named OnHit__DelegateSignature yields "FOnHit"; with no signature the result is
	// "FMulticastDelegate".
	return FString(TEXT("F")) + Name.Replace(TEXT("__DelegateSignature"), TEXT(""));
}

UProperty* FindField(const UStruct* Owner, FName FieldName)
{
	return Owner ? Owner->FindPropertyByName(FieldName) : nullptr;
}
