/*
 * Walks the reflection data: properties and functions are looked up along the super chain, classes
 * are linked to their super, default objects are made on demand, and enums get a closing max
 * entry. Lookups start at the type itself and move to the super, so the nearest declaration of a
 * name wins. A class should be linked after its super, because StaticLink copies flags and
 * settings down from it. Default objects are built super first, since a content class starts from
 * its super's values.
 */
#include "UObject/Class.h"

#include <cstring>

#include "UObject/UnrealType.h"

IMPLEMENT_INTRINSIC_CLASS(UField, "Field", CLASS_Abstract)
IMPLEMENT_INTRINSIC_CLASS(UStruct, "Struct", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UScriptStruct, "ScriptStruct", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UFunction, "Function", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UDelegateFunction, "DelegateFunction", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UClass, "Class", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UEnum, "Enum", CLASS_None)

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	if (!SomeBase)
	{
		return false;
	}
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

void UStruct::AddChild(UField* Child)
{
	// Children takes every kind of field; OwnProperties holds just the properties, so the lookups
	// need no cast. Functions are entered separately through AddFunctionToFunctionMap.
	Children.Add(Child);
	if (UProperty* Property = Cast<UProperty>(Child))
	{
		OwnProperties.Add(Property);
	}
}

UProperty* UStruct::FindPropertyByName(FName InName) const
{
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		for (UProperty* Property : Struct->OwnProperties)
		{
			if (Property->GetFName() == InName)
			{
				return Property;
			}
		}
	}
	return nullptr;
}

void UStruct::CopyScriptStruct(void* Dest, const void* Src) const
{
	for (TFieldIterator<UProperty> It(this); It; ++It)
	{
		It->CopyCompleteValue(It->ContainerPtrToValuePtr<void>(Dest), It->ContainerPtrToValuePtr<void>(Src));
	}
}

UScriptStruct::~UScriptStruct() = default;

void UScriptStruct::InitializeStruct(void* Dest) const
{
	if (CppStructOps)
	{
		CppStructOps->Construct(Dest);
		return;
	}
	// Without C++ operations the struct starts as zero bytes, and DestroyStruct then has nothing
	// to undo.
	std::memset(Dest, 0, GetPropertiesSize());
}

void UScriptStruct::DestroyStruct(void* Dest) const
{
	if (CppStructOps)
	{
		CppStructOps->Destruct(Dest);
	}
}

void UScriptStruct::CopyValue(void* Dest, const void* Src) const
{
	if (CppStructOps)
	{
		CppStructOps->Copy(Dest, Src);
		return;
	}
	CopyScriptStruct(Dest, Src);
}

UProperty* UFunction::GetReturnProperty() const
{
	for (UProperty* Property : GetOwnProperties())
	{
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return Property;
		}
	}
	return nullptr;
}

UClass* UFunction::GetOwnerClass() const
{
	return Cast<UClass>(GetOuter());
}

void UFunction::StaticLink()
{
	NumParms = 0;
	// UINT16_MAX stands for no return value, because 0 is a valid offset.
	ReturnValueOffset = UINT16_MAX;
	for (UProperty* Property : GetOwnProperties())
	{
		if (!Property->HasAnyPropertyFlags(CPF_Parm))
		{
			continue;
		}
		++NumParms;
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			ReturnValueOffset = static_cast<uint16>(Property->GetOffset_ForInternal());
		}
	}
}

UClass* UClass::GetNativeClass() const
{
	const UClass* Class = this;
	while (Class && !Class->HasAnyClassFlags(CLASS_Native))
	{
		Class = Class->GetSuperClass();
	}
	return const_cast<UClass*>(Class);
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
	if (ClassDefaultObject || !bCreateIfNeeded || !ClassConstructor)
	{
		return ClassDefaultObject;
	}
	// Fetched before this class's own object is built, which creates the defaults up the chain
	// first.
	UObject* SuperDefault = GetSuperClass() ? GetSuperClass()->GetDefaultObject() : nullptr;
	const FName DefaultName(*(FString(TEXT("Default__")) + GetName()));
	ClassDefaultObject = StaticConstructObject_Internal(this, GetOuter(), DefaultName, RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject);
	if (ClassDefaultObject && HasAnyClassFlags(CLASS_CompiledFromContent) && SuperDefault)
	{
		// Inherited values go in first and the overrides after them; the other way round the copy
		// would wipe the overrides.
		InitPropertiesFromArchetype(ClassDefaultObject, SuperDefault);
		ApplyContentDefaults(ClassDefaultObject);
	}
	return ClassDefaultObject;
}

UFunction* UClass::FindFunctionByName(FName InName, bool bIncludeSuper) const
{
	for (const UClass* Class = this; Class; Class = bIncludeSuper ? Class->GetSuperClass() : nullptr)
	{
		if (UFunction* const* Function = Class->FuncMap.Find(InName))
		{
			return *Function;
		}
	}
	return nullptr;
}

void UClass::AddFunctionToFunctionMap(UFunction* Function)
{
	if (!Function)
	{
		return;
	}
	Functions.Add(Function);
	// The first function added under a name keeps the map entry; a later one of that name is
	// listed in Functions but not found by name.
	if (!FuncMap.Contains(Function->GetFName()))
	{
		FuncMap.Add(Function->GetFName(), Function);
	}
}

void UClass::StaticLink()
{
	if (UClass* SuperClass = GetSuperClass())
	{
		// Just the CLASS_Inherit part of the super's flags comes down; config name and within
		// class are taken over where this class has none of its own.
		ClassFlags |= SuperClass->ClassFlags & CLASS_Inherit;
		if (ClassConfigName.IsNone())
		{
			ClassConfigName = SuperClass->ClassConfigName;
		}
		if (!ClassWithin)
		{
			ClassWithin = SuperClass->ClassWithin;
		}
	}
	ClassFlags |= CLASS_Constructed;
}

void UEnum::SetEnums(const TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing)
{
	Names = InNames;
	CppForm = InCppForm;
	if (!bAddMaxKeyIfMissing)
	{
		return;
	}
	const FName MaxName = GenerateMaxName();
	// Starting at -1 gives an empty enum a max of 0; entries 0, 1 and 4 give 5. An enum that
	// already lists its max entry is left as it is.
	int64 MaxValue = -1;
	for (const TPair<FName, int64>& Entry : Names)
	{
		if (Entry.Key == MaxName)
		{
			return;
		}
		MaxValue = FMath::Max(MaxValue, Entry.Value);
	}
	Names.Add(TPair<FName, int64>{MaxName, MaxValue + 1});
}

FName UEnum::GenerateMaxName() const
{
	const FString Prefix = GenerateEnumPrefix();
	// A plain enum with prefix MV gets MV_MAX; a scoped EMode gets EMode::EMode_MAX.
	return FName(*(CppForm == ECppForm::Regular ? Prefix + TEXT("_MAX") : GetName() + TEXT("::") + Prefix + TEXT("_MAX")));
}

bool UEnum::IsMaxEntry(int32 Index) const
{
	return Names.IsValidIndex(Index) && Names[Index].Key == GenerateMaxName();
}

FString UEnum::GenerateEnumPrefix() const
{
	// A scoped enum's entries carry the enum's name; a plain one shares a prefix up to an underscore.
	if (CppForm != ECppForm::Regular || Names.Num() == 0)
	{
		return GetName();
	}
	// Shortens the first name to what all entries share: MV_Walk and MV_Fall leave "MV_", which is
	// then cut at its last underscore to "MV".
	FString Prefix = Names[0].Key.ToString();
	for (const TPair<FName, int64>& Entry : Names)
	{
		const FString Name = Entry.Key.ToString();
		int32 Common = 0;
		while (Common < Prefix.Len() && Common < Name.Len() && Prefix[Common] == Name[Common])
		{
			++Common;
		}
		Prefix = Prefix.Left(Common);
	}
	int32 LastUnderscore = INDEX_NONE;
	for (int32 Index = 0; Index < Prefix.Len(); ++Index)
	{
		if (Prefix[Index] == L'_')
		{
			LastUnderscore = Index;
		}
	}
	// No underscore, or just a leading one, leaves no usable prefix, so the enum's own name
	// serves.
	if (LastUnderscore <= 0)
	{
		return GetName();
	}
	return Prefix.Left(LastUnderscore);
}
