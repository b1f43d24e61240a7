#pragma once

#include <functional>

#include "UObject/Object.h"

class UProperty;
class UFunction;
class FContentFrame;

class COREUOBJECT_API UField : public UObject
{
	DECLARE_INTRINSIC_CLASS(UField, UObject, "/Script/CoreUObject")
};

// A struct, class or function: its own fields in declaration order and its base.
class COREUOBJECT_API UStruct : public UField
{
	DECLARE_INTRINSIC_CLASS(UStruct, UField, "/Script/CoreUObject")

public:
	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* InSuper) { SuperStruct = InSuper; }
	bool IsChildOf(const UStruct* SomeBase) const;

	// Adds a property or function as the last field of this struct.
	void AddChild(UField* Child);
	const TArray<UField*>& GetChildren() const { return Children; }
	// Own properties, in declaration order.
	const TArray<UProperty*>& GetOwnProperties() const { return OwnProperties; }
	UProperty* FindPropertyByName(FName InName) const;

	int32 GetPropertiesSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }
	void SetPropertiesSize(int32 Size, int32 Alignment) { PropertiesSize = Size; MinAlignment = Alignment; }

	// Copies every reflected property value, the bases' included, from Src to Dest.
	void CopyScriptStruct(void* Dest, const void* Src) const;

private:
	UStruct* SuperStruct = nullptr;
	TArray<UField*> Children;
	TArray<UProperty*> OwnProperties;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
};

// Construct, copy and destroy a native struct without knowing its type.
struct ICppStructOps
{
	virtual ~ICppStructOps() = default;
	virtual void Construct(void* Dest) const = 0;
	virtual void Destruct(void* Dest) const = 0;
	virtual void Copy(void* Dest, const void* Src) const = 0;
	virtual int32 GetSize() const = 0;
	virtual int32 GetAlignment() const = 0;
};

template<typename T>
struct TCppStructOps : ICppStructOps
{
	virtual void Construct(void* Dest) const override { new (Dest) T(); }
	virtual void Destruct(void* Dest) const override { static_cast<T*>(Dest)->~T(); }
	virtual void Copy(void* Dest, const void* Src) const override { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); }
	virtual int32 GetSize() const override { return sizeof(T); }
	virtual int32 GetAlignment() const override { return alignof(T); }
};

class COREUOBJECT_API UScriptStruct : public UStruct
{
	DECLARE_INTRINSIC_CLASS(UScriptStruct, UStruct, "/Script/CoreUObject")

public:
	virtual ~UScriptStruct() override;

	EStructFlags StructFlags = STRUCT_NoFlags;

	void SetCppStructOps(ICppStructOps* InOps) { CppStructOps = InOps; }
	ICppStructOps* GetCppStructOps() const { return CppStructOps; }
	// Default-constructs a value in place; a struct without native ops is zeroed.
	void InitializeStruct(void* Dest) const;
	void DestroyStruct(void* Dest) const;
	void CopyValue(void* Dest, const void* Src) const;
	// Called once all properties are added; native structs take their layout from their ops.
	void StaticLink() {}

private:
	ICppStructOps* CppStructOps = nullptr;
};

// Body of a function written by content: the object it runs on and the parameter block.
typedef std::function<void(FContentFrame& Frame)> FContentFunctionBody;

class COREUOBJECT_API UFunction : public UStruct
{
	DECLARE_INTRINSIC_CLASS(UFunction, UStruct, "/Script/CoreUObject")

public:
	EFunctionFlags FunctionFlags = FUNC_None;
	uint8 NumParms = 0;
	uint16 ParmsSize = 0;
	uint16 ReturnValueOffset = UINT16_MAX;

	bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != 0; }
	bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) == Flags; }
	FNativeFuncPtr GetNativeFunc() const { return Func; }
	void SetNativeFunc(FNativeFuncPtr InFunc) { Func = InFunc; }
	const FContentFunctionBody& GetContentBody() const { return ContentBody; }
	void SetContentBody(FContentFunctionBody InBody) { ContentBody = MoveTemp(InBody); }
	bool HasContentBody() const { return static_cast<bool>(ContentBody); }
	UProperty* GetReturnProperty() const;
	UClass* GetOwnerClass() const;

	// Counts the parameters and finds the return value once all properties are added.
	void StaticLink();

private:
	FNativeFuncPtr Func = nullptr;
	FContentFunctionBody ContentBody;
};

class COREUOBJECT_API UDelegateFunction : public UFunction
{
	DECLARE_INTRINSIC_CLASS(UDelegateFunction, UFunction, "/Script/CoreUObject")
};

class COREUOBJECT_API UClass : public UStruct
{
	DECLARE_INTRINSIC_CLASS(UClass, UStruct, "/Script/CoreUObject")

public:
	EClassFlags ClassFlags = CLASS_None;
	UClass* ClassWithin = nullptr;
	FName ClassConfigName;
	FClassConstructorType ClassConstructor = nullptr;

	bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != 0; }
	bool HasAllClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) == Flags; }
	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
	// The nearest class in the chain, this one included, that native code declares.
	UClass* GetNativeClass() const;

	// Created on first use; every class has exactly one.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true);
	UObject* GetDefaultObjectIfCreated() const { return ClassDefaultObject; }

	// From this class up through its bases, so a content class's implementation is found first.
	UFunction* FindFunctionByName(FName InName, bool bIncludeSuper = true) const;
	// Of two own functions of one name, the first added is the one found.
	void AddFunctionToFunctionMap(UFunction* Function);
	const TArray<UFunction*>& GetOwnFunctions() const { return Functions; }

	// Inherits the base's flags and within class and marks the class as built.
	void StaticLink();
	// Content classes set their class-default overrides here.
	virtual void ApplyContentDefaults(UObject* /*DefaultObject*/) {}

private:
	UObject* ClassDefaultObject = nullptr;
	TArray<UFunction*> Functions;
	TMap<FName, UFunction*> FuncMap;
};

class COREUOBJECT_API UEnum : public UField
{
	DECLARE_INTRINSIC_CLASS(UEnum, UField, "/Script/CoreUObject")

public:
	enum class ECppForm : uint8
	{
		Regular,
		Namespaced,
		EnumClass,
	};

	// With bAddMaxKeyIfMissing a "<prefix>_MAX" entry one above the largest value is added
	// unless the names already hold it.
	void SetEnums(const TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing = true);
	ECppForm GetCppForm() const { return CppForm; }
	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const { return Names.IsValidIndex(Index) ? Names[Index].Key : FName(); }
	int64 GetValueByIndex(int32 Index) const { return Names.IsValidIndex(Index) ? Names[Index].Value : static_cast<int64>(INDEX_NONE); }
	FString GenerateEnumPrefix() const;
	// The "<prefix>_MAX" entry counts the others, whether declared or added; it is no value of
	// its own, so the editor offers it nowhere.
	bool IsMaxEntry(int32 Index) const;

private:
	FName GenerateMaxName() const;

	TArray<TPair<FName, int64>> Names;
	ECppForm CppForm = ECppForm::Regular;
};
