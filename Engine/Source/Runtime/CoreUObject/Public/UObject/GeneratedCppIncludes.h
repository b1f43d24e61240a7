#pragma once

// Included by the sources that the header tool generates.

#include <initializer_list>

#include "UObject/Class.h"
#include "UObject/NoExportTypes.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

namespace UE4CodeGen
{
	COREUOBJECT_API UFunction* ConstructFunction(UObject* Outer, const TCHAR* Name, EFunctionFlags Flags, uint16 ParmsSize, FNativeFuncPtr Func);
	COREUOBJECT_API UDelegateFunction* ConstructDelegateFunction(UObject* Outer, const TCHAR* Name, EFunctionFlags Flags, uint16 ParmsSize);
	COREUOBJECT_API UScriptStruct* ConstructScriptStruct(UObject* Outer, const TCHAR* Name, UScriptStruct* Super, ICppStructOps* Ops, EStructFlags Flags);
	COREUOBJECT_API UEnum* ConstructEnum(UObject* Outer, const TCHAR* Name, UEnum::ECppForm CppForm, std::initializer_list<TPair<const TCHAR*, int64>> Names);
	// Adds the function to its class: last field and found by name.
	COREUOBJECT_API void AddFunction(UClass* Class, UFunction* Function);

	// Property constructors. The owner is a struct, class or function (the property becomes its
	// last field), an array property (the property becomes its inner) or an enum property (the
	// underlying property).
	COREUOBJECT_API void AttachProperty(UObject* Owner, UProperty* Property);
	COREUOBJECT_API UProperty* NewPropertyObject(UClass* PropertyClass, UObject* Owner, const TCHAR* Name);

	template<typename TProperty>
	TProperty* AddProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags)
	{
		TProperty* Property = static_cast<TProperty*>(NewPropertyObject(TProperty::StaticClass(), Owner, Name));
		Property->Init(Offset, Flags | CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor | CPF_HasGetValueTypeHash,
			sizeof(typename TProperty::TCppValueType));
		AttachProperty(Owner, Property);
		return Property;
	}

	COREUOBJECT_API UByteProperty* AddByteProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, UEnum* Enum);
	// References to classes instanced by default also get CPF_ExportObject and CPF_InstancedReference.
	COREUOBJECT_API UObjectProperty* AddObjectProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, UClass* PropertyClass);
	COREUOBJECT_API UStructProperty* AddStructProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, UScriptStruct* Struct);
	// Adds the "UnderlyingType" inner property of the given size too.
	COREUOBJECT_API UEnumProperty* AddEnumProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, UEnum* Enum, int32 UnderlyingSize);
	COREUOBJECT_API UMulticastDelegateProperty* AddMulticastDelegateProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, UFunction* Signature);
	COREUOBJECT_API UArrayProperty* AddArrayPropertyWithOps(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, const FScriptArrayOps* Ops, int32 ArraySize);

	// The inner property is added next, with the array property as its owner.
	template<typename TElement>
	UArrayProperty* AddArrayProperty(UObject* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags)
	{
		static const TScriptArrayOps<TElement> Ops;
		return AddArrayPropertyWithOps(Owner, Name, Offset, Flags, &Ops, sizeof(TArray<TElement>));
	}

	template<typename TStruct>
	ICppStructOps* GetStructOps()
	{
		static TCppStructOps<TStruct> Ops;
		return &Ops;
	}
}

#if defined(__GNUC__)
// Reflected members of classes with virtual functions are located with offsetof, as the engine does.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
