/*
 * Builds the reflection objects that describe native functions, structs, enums and properties at
 * run time, and uses them to describe FVector and FRotator. A caller first constructs an owner,
 * such as a struct or function, and then adds properties to it by name and byte offset. The
 * property helpers that don't go through AddProperty create the object, pass offset, flags and
 * size to Init, fill in the type-specific field and hand the result to AttachProperty.
 * AttachProperty picks the storage place from the owner's type, so an array or enum property can
 * own an inner property much as a struct owns its members.
 */
#include "UObject/GeneratedCppIncludes.h"

#include <new>

#include "UObject/ScriptDelegates.h"

namespace
{
	template<typename T>
	T* NewIntrinsicObject(UObject* Outer, const TCHAR* Name)
	{
		// T must be the class that T::StaticClass() describes, because the static_cast has no
		// run-time check. A null Outer puts the object in the transient package.
		return static_cast<T*>(StaticConstructObject_Internal(T::StaticClass(), Outer, FName(Name), RF_Public | RF_Transient | RF_MarkAsNative));
	}
}

namespace UE4CodeGen
{
	UFunction* ConstructFunction(UObject* Outer, const TCHAR* Name, EFunctionFlags Flags, uint16 ParmsSize, FNativeFuncPtr Func)
	{
		UFunction* Function = NewIntrinsicObject<UFunction>(Outer, Name);
		Function->FunctionFlags = Flags;
		Function->ParmsSize = ParmsSize;
		// The parameter block doubles as the function's property storage, so its size is
		// ParmsSize. The strictest fundamental alignment suits a block whose parameter types are
		// not known here.
		Function->SetPropertiesSize(ParmsSize, alignof(std::max_align_t));
		Function->SetNativeFunc(Func);
		return Function;
	}

	UDelegateFunction* ConstructDelegateFunction(UObject* Outer, const TCHAR* Name, EFunctionFlags Flags, uint16 ParmsSize)
	{
		UDelegateFunction* Function = NewIntrinsicObject<UDelegateFunction>(Outer, Name);
		Function->FunctionFlags = Flags;
		Function->ParmsSize = ParmsSize;
		Function->SetPropertiesSize(ParmsSize, alignof(std::max_align_t));
		return Function;
	}

	UScriptStruct* ConstructScriptStruct(UObject* Outer, const TCHAR* Name, UScriptStruct* Super, ICppStructOps* Ops, EStructFlags Flags)
	{
		UScriptStruct* Struct = NewIntrinsicObject<UScriptStruct>(Outer, Name);
		Struct->SetSuperStruct(Super);
		Struct->SetCppStructOps(Ops);
		Struct->StructFlags = Flags;
		// The size comes from the C++ type, not from the properties added later, so padding and
		// unreflected members are counted. Without Ops the struct starts with size 0 and alignment
		// 1.
		Struct->SetPropertiesSize(Ops ? Ops->GetSize() : 0, Ops ? Ops->GetAlignment() : 1);
		return Struct;
	}

	UEnum* ConstructEnum(UObject* Outer, const TCHAR* Name, UEnum::ECppForm CppForm, std::initializer_list<TPair<const TCHAR*, int64>> Names)
	{
		UEnum* Enum = NewIntrinsicObject<UEnum>(Outer, Name);
		TArray<TPair<FName, int64>> EnumNames;
		for (const TPair<const TCHAR*, int64>& Entry : Names)
		{
			// The names arrive as raw text and are turned into FName here, keeping their order and
			// explicit values.
			EnumNames.Add(TPair<FName, int64>{FName(Entry.Key), Entry.Value});
		}
		Enum->SetEnums(EnumNames, CppForm, true);
		return Enum;
	}

	// The child list and the function map are filled by separate calls, so a function added
	// through only one of them is missing from the other.
	void AddFunction(UClass* Class, UFunction* Function)
	{
		Class->AddChild(Function);
		Class->AddFunctionToFunctionMap(Function);
	}

	// PropertyClass must be a UProperty class, since the cast is unchecked. The new property is
	// not yet attached to Owner; callers do that through AttachProperty.
	UProperty* NewPropertyObject(UClass* PropertyClass, UObject* Owner, const TCHAR* Name)
	{
		return static_cast<UProperty*>(StaticConstructObject_Internal(PropertyClass, Owner, FName(Name), RF_Public | RF_Transient | RF_MarkAsNative));
	}

	// An array property keeps one element property and an enum property one underlying numeric
	// property, so attaching a second one replaces the first. Other owners must be a UStruct, or
	// CastChecked fails.
	void AttachProperty(UObject* Owner, UProperty* Property)
	{
		if (UArrayProperty* Array = Cast<UArrayProperty>(Owner))
		{
			Array->Inner = Property;
			return;
		}
		if (UEnumProperty* EnumProperty = Cast<UEnumProperty>(Owner))
		{
			EnumProperty->UnderlyingProp = Cast<UNumericProperty>(Property);
			return;
		}
		CastChecked<UStruct>(Owner)->AddChild(Property);
	}

	UByteProperty* AddByteProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, UEnum* Enum)
	{
		UByteProperty* Property = AddProperty<UByteProperty>(Owner, Name, Offset, Flags);
		Property->Enum = Enum;
		return Property;
	}

	UObjectProperty* AddObjectProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, UClass* PropertyClass)
	{
		UObjectProperty* Property = static_cast<UObjectProperty*>(NewPropertyObject(UObjectProperty::StaticClass(), Owner, Name));
		// The value is a bare pointer: zero bytes are a valid null, copying is bitwise and nothing
		// needs destroying.
		EPropertyFlags TypeFlags = CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor | CPF_HasGetValueTypeHash;
		// A class that is instanced by default makes its references instanced and exported too.
		// PropertyClass may be null, which skips this step.
		if (PropertyClass && PropertyClass->HasAnyClassFlags(CLASS_DefaultToInstanced))
		{
			TypeFlags |= CPF_ExportObject | CPF_InstancedReference;
		}
		Property->Init(Offset, Flags | TypeFlags, sizeof(UObject*));
		Property->PropertyClass = PropertyClass;
		AttachProperty(Owner, Property);
		return Property;
	}

	UStructProperty* AddStructProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, UScriptStruct* Struct)
	{
		UStructProperty* Property = static_cast<UStructProperty*>(NewPropertyObject(UStructProperty::StaticClass(), Owner, Name));
		// Struct must not be null and must already have its final size, because the size is copied
		// here and does not follow later changes.
		Property->Init(Offset, Flags, Struct->GetPropertiesSize());
		Property->Struct = Struct;
		AttachProperty(Owner, Property);
		return Property;
	}

	UEnumProperty* AddEnumProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, UEnum* Enum, int32 UnderlyingSize)
	{
		UEnumProperty* Property = static_cast<UEnumProperty*>(NewPropertyObject(UEnumProperty::StaticClass(), Owner, Name));
		Property->Init(Offset, Flags | CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor | CPF_HasGetValueTypeHash, UnderlyingSize);
		Property->Enum = Enum;
		AttachProperty(Owner, Property);
		// The enum property itself is passed as the owner, so this describes its underlying value
		// instead of a further member of Owner. Offset 0 means it starts at the same address as
		// the enum value.
		AddByteProperty(Property, TEXT("UnderlyingType"), 0, CPF_None, nullptr);
		return Property;
	}

	UMulticastDelegateProperty* AddMulticastDelegateProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, UFunction* Signature)
	{
		UMulticastDelegateProperty* Property = static_cast<UMulticastDelegateProperty*>(NewPropertyObject(UMulticastDelegateProperty::StaticClass(), Owner, Name));
		Property->Init(Offset, Flags | CPF_InstancedReference, sizeof(FMulticastScriptDelegate));
		Property->SignatureFunction = Signature;
		AttachProperty(Owner, Property);
		return Property;
	}

	// ArraySize goes where the other helpers pass the value's size, so it is the byte size of the
	// array member, not a number of elements. The element property is added afterwards, with the
	// returned property as its owner.
	UArrayProperty* AddArrayPropertyWithOps(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, const FScriptArrayOps* Ops, int32 ArraySize)
	{
		UArrayProperty* Property = static_cast<UArrayProperty*>(NewPropertyObject(UArrayProperty::StaticClass(), Owner, Name));
		Property->Init(Offset, Flags, ArraySize);
		Property->ArrayOps = Ops;
		AttachProperty(Owner, Property);
		return Property;
	}
}

// The static pointer makes the first call build the struct and later calls return the same object.
// The struct must exist before its members, since it is their owner.
UScriptStruct* Z_Construct_UScriptStruct_FVector()
{
	static UScriptStruct* ReturnStruct = nullptr;
	if (!ReturnStruct)
	{
		UObject* Outer = CreatePackage(nullptr, TEXT("/Script/CoreUObject"));
		ReturnStruct = UE4CodeGen::ConstructScriptStruct(Outer, TEXT("Vector"), nullptr, UE4CodeGen::GetStructOps<FVector>(), STRUCT_Native | STRUCT_Atomic);
		UE4CodeGen::AddProperty<UFloatProperty>(ReturnStruct, TEXT("X"), STRUCT_OFFSET(FVector, X), CPF_Edit | CPF_BlueprintVisible);
		UE4CodeGen::AddProperty<UFloatProperty>(ReturnStruct, TEXT("Y"), STRUCT_OFFSET(FVector, Y), CPF_Edit | CPF_BlueprintVisible);
		UE4CodeGen::AddProperty<UFloatProperty>(ReturnStruct, TEXT("Z"), STRUCT_OFFSET(FVector, Z), CPF_Edit | CPF_BlueprintVisible);
	}
	return ReturnStruct;
}

UScriptStruct* Z_Construct_UScriptStruct_FRotator()
{
	static UScriptStruct* ReturnStruct = nullptr;
	if (!ReturnStruct)
	{
		UObject* Outer = CreatePackage(nullptr, TEXT("/Script/CoreUObject"));
		ReturnStruct = UE4CodeGen::ConstructScriptStruct(Outer, TEXT("Rotator"), nullptr, UE4CodeGen::GetStructOps<FRotator>(), STRUCT_Native | STRUCT_Atomic);
		// Offsets are taken from the C++ type, so the order of these calls need not match the
		// order in which the members are laid out.
		UE4CodeGen::AddProperty<UFloatProperty>(ReturnStruct, TEXT("Pitch"), STRUCT_OFFSET(FRotator, Pitch), CPF_Edit | CPF_BlueprintVisible);
		UE4CodeGen::AddProperty<UFloatProperty>(ReturnStruct, TEXT("Yaw"), STRUCT_OFFSET(FRotator, Yaw), CPF_Edit | CPF_BlueprintVisible);
		UE4CodeGen::AddProperty<UFloatProperty>(ReturnStruct, TEXT("Roll"), STRUCT_OFFSET(FRotator, Roll), CPF_Edit | CPF_BlueprintVisible);
	}
	return ReturnStruct;
}
