/*
 * Describes reflected values so that code without their native types can find, construct, copy and
 * destroy them. A property holds a byte offset into a container, and its subclass supplies the
 * value operations where the defaults do not fit. Array properties hand the typed work to an
 * FScriptArrayOps object, because only generated code can name the element type. TFieldIterator
 * walks a struct's children, and optionally those of its bases, to reach the properties. Placement
 * has to be set through Init before addresses are computed.
 */
#pragma once

#include "UObject/Class.h"

class UEnum;

class COREUOBJECT_API UProperty : public UField
{
	DECLARE_INTRINSIC_CLASS(UProperty, UField, "/Script/CoreUObject")

public:
	// Above 1 for a fixed-size native array: float[4] has ArrayDim 4 and ElementSize 4, so GetSize
	// gives 16. It does not count TArray elements.
	int32 ArrayDim = 1;
	int32 ElementSize = 0;
	EPropertyFlags PropertyFlags = CPF_None;

	// For a property with only CPF_Parm set, asking for CPF_Parm | CPF_OutParm is true here but
	// false in HasAllPropertyFlags. With CPF_None the results are false here and true there.
	bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != 0; }
	bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
	int32 GetOffset_ForInternal() const { return Offset_Internal; }
	int32 GetSize() const { return ArrayDim * ElementSize; }
	UStruct* GetOwnerStruct() const;

	// Container must be the start of the object, struct or parameter block that the offset was
	// measured from. The cast to uint8 makes the offset count bytes. Neither null nor ValueType is
	// checked, and for a fixed-size array the result is its first element.
	template<typename ValueType = void>
	ValueType* ContainerPtrToValuePtr(void* Container) const
	{
		return reinterpret_cast<ValueType*>(static_cast<uint8*>(Container) + Offset_Internal);
	}
	template<typename ValueType = void>
	const ValueType* ContainerPtrToValuePtr(const void* Container) const
	{
		return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(Container) + Offset_Internal);
	}

	virtual void InitializeValue(void* Dest) const;
	// Doing nothing suits values that need no destructor; struct, array and delegate properties
	// override it.
	virtual void DestroyValue(void* /*Dest*/) const {}
	virtual void CopyCompleteValue(void* Dest, const void* Src) const;
	// Name of the native type, for messages.
	virtual FString GetCPPType() const = 0;

	// Placement and flags; properties of the engine's kinds add their own type flags.
	void Init(int32 InOffset, EPropertyFlags InFlags, int32 InElementSize);

private:
	// Private, so subclasses too must set the placement through Init.
	int32 Offset_Internal = 0;
};

// Leaves GetCPPType pure and so stays abstract, for which IntrinsicConstructorFor yields a null
// constructor. As a common base it lets UEnumProperty accept any numeric kind as its storage.
class COREUOBJECT_API UNumericProperty : public UProperty
{
	DECLARE_INTRINSIC_CLASS(UNumericProperty, UProperty, "/Script/CoreUObject")
};

#define DECLARE_NUMERIC_PROPERTY(TClass, TCppType, TName) \
	class COREUOBJECT_API TClass : public UNumericProperty \
	{ \
		DECLARE_INTRINSIC_CLASS(TClass, UNumericProperty, "/Script/CoreUObject") \
	public: \
		typedef TCppType TCppValueType; \
		virtual FString GetCPPType() const override { return TEXT(TName); } \
	};

DECLARE_NUMERIC_PROPERTY(UFloatProperty, float, "float")
DECLARE_NUMERIC_PROPERTY(UIntProperty, int32, "int32")

class COREUOBJECT_API UByteProperty : public UNumericProperty
{
	DECLARE_INTRINSIC_CLASS(UByteProperty, UNumericProperty, "/Script/CoreUObject")

public:
	typedef uint8 TCppValueType;
	// Null for a plain number. GetCPPType reports uint8 whether or not this is set.
	UEnum* Enum = nullptr;
	virtual FString GetCPPType() const override { return TEXT("uint8"); }
};

class COREUOBJECT_API UBoolProperty : public UProperty
{
	DECLARE_INTRINSIC_CLASS(UBoolProperty, UProperty, "/Script/CoreUObject")

public:
	// The value is a whole bool; no bit mask is kept for bitfield members.
	typedef bool TCppValueType;
	virtual FString GetCPPType() const override { return TEXT("bool"); }
};

class COREUOBJECT_API UNameProperty : public UProperty
{
	DECLARE_INTRINSIC_CLASS(UNameProperty, UProperty, "/Script/CoreUObject")

public:
	typedef FName TCppValueType;
	virtual FString GetCPPType() const override { return TEXT("FName"); }
};

class COREUOBJECT_API UObjectPropertyBase : public UProperty
{
	DECLARE_INTRINSIC_CLASS(UObjectPropertyBase, UProperty, "/Script/CoreUObject")

public:
	UClass* PropertyClass = nullptr;
	virtual FString GetCPPType() const override;
};

class COREUOBJECT_API UObjectProperty : public UObjectPropertyBase
{
	DECLARE_INTRINSIC_CLASS(UObjectProperty, UObjectPropertyBase, "/Script/CoreUObject")

public:
	// The static type is the base pointer whatever PropertyClass says, so readers must cast to
	// reach the concrete class.
	typedef UObject* TCppValueType;
};

class COREUOBJECT_API UStructProperty : public UProperty
{
	DECLARE_INTRINSIC_CLASS(UStructProperty, UProperty, "/Script/CoreUObject")

public:
	UScriptStruct* Struct = nullptr;
	virtual void InitializeValue(void* Dest) const override;
	virtual void DestroyValue(void* Dest) const override;
	virtual void CopyCompleteValue(void* Dest, const void* Src) const override;
	virtual FString GetCPPType() const override;
};

// Operations on a native TArray whose element type only the generated code knows.
struct FScriptArrayOps
{
	virtual ~FScriptArrayOps() = default;
	// Array must point to raw storage, since the implementation uses placement new: over a live
	// array, the old allocation would leak. The other operations need an array that was already
	// constructed, and Destruct leaves raw storage again.
	virtual void Construct(void* Array) const = 0;
	virtual void Destruct(void* Array) const = 0;
	virtual int32 Num(const void* Array) const = 0;
	virtual void SetNum(void* Array, int32 Count) const = 0;
	// The address may dangle after SetNum or Copy, as both can reallocate the elements.
	virtual void* GetElement(void* Array, int32 Index) const = 0;
	virtual void Copy(void* Dest, const void* Src) const = 0;
};

// Recovers the array type by static_cast, so T must be exactly the element type the array was
// declared with. It holds no state, so one instance can serve any number of arrays of T.
template<typename T>
struct TScriptArrayOps : FScriptArrayOps
{
	virtual void Construct(void* Array) const override { new (Array) TArray<T>(); }
	virtual void Destruct(void* Array) const override { static_cast<TArray<T>*>(Array)->~TArray<T>(); }
	virtual int32 Num(const void* Array) const override { return static_cast<const TArray<T>*>(Array)->Num(); }
	virtual void SetNum(void* Array, int32 Count) const override { static_cast<TArray<T>*>(Array)->SetNum(Count); }
	// Index must lie between 0 and Num - 1.
	virtual void* GetElement(void* Array, int32 Index) const override { return &(*static_cast<TArray<T>*>(Array))[Index]; }
	virtual void Copy(void* Dest, const void* Src) const override { *static_cast<TArray<T>*>(Dest) = *static_cast<const TArray<T>*>(Src); }
};

class COREUOBJECT_API UArrayProperty : public UProperty
{
	DECLARE_INTRINSIC_CLASS(UArrayProperty, UProperty, "/Script/CoreUObject")

public:
	virtual ~UArrayProperty() override;

	// Inner describes one element, while ArrayOps manages the TArray around it. Both are needed,
	// because Inner cannot name the native array type.
	UProperty* Inner = nullptr;
	const FScriptArrayOps* ArrayOps = nullptr;
	virtual void InitializeValue(void* Dest) const override;
	virtual void DestroyValue(void* Dest) const override;
	virtual void CopyCompleteValue(void* Dest, const void* Src) const override;
	virtual FString GetCPPType() const override;
};

// A scoped enum stored in its underlying integer, which is the inner "UnderlyingType" property.
class COREUOBJECT_API UEnumProperty : public UProperty
{
	DECLARE_INTRINSIC_CLASS(UEnumProperty, UProperty, "/Script/CoreUObject")

public:
	// Decides how wide the stored integer is: an enum based on uint8 would use a UByteProperty
	// here.
	UNumericProperty* UnderlyingProp = nullptr;
	UEnum* Enum = nullptr;
	UNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }
	UEnum* GetEnum() const { return Enum; }
	virtual FString GetCPPType() const override;
};

// A delegate value owns a list of bindings, so it needs real construction, copying and destruction
// instead of raw byte handling.
class COREUOBJECT_API UMulticastDelegateProperty : public UProperty
{
	DECLARE_INTRINSIC_CLASS(UMulticastDelegateProperty, UProperty, "/Script/CoreUObject")

public:
	UFunction* SignatureFunction = nullptr;
	virtual void InitializeValue(void* Dest) const override;
	virtual void DestroyValue(void* Dest) const override;
	virtual void CopyCompleteValue(void* Dest, const void* Src) const override;
	virtual FString GetCPPType() const override;
};

namespace EFieldIteratorFlags
{
	enum SuperClassFlags
	{
		ExcludeSuper,
		IncludeSuper,
	};
}

// Walks the properties of a struct, its own first, then those of its bases.
template<typename T>
class TFieldIterator
{
public:
	// Settles on the first match without stepping, so child 0 is not skipped. A null struct gives
	// an iterator that is already finished.
	explicit TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags SuperFlags = EFieldIteratorFlags::IncludeSuper)
		: Struct(InStruct)
		, bIncludeSuper(SuperFlags == EFieldIteratorFlags::IncludeSuper)
	{
		Advance(false);
	}

	explicit operator bool() const { return Struct != nullptr; }
	// Valid only while the iterator tests true. The static_cast relies on Advance stopping only at
	// children that passed IsA for T.
	T* operator*() const { return static_cast<T*>(Struct->GetChildren()[Index]); }
	T* operator->() const { return **this; }
	TFieldIterator& operator++()
	{
		Advance(true);
		return *this;
	}

private:
	// Searches from Index, first moving past the current match if bStep is set. With children
	// {function, A} and a base holding {B}, a property walk starts at index 1 on A, steps to index
	// 2, moves to the base at index 0 for B, then runs out of structs and ends. Stepping a
	// finished iterator leaves it finished.
	void Advance(bool bStep)
	{
		if (bStep)
		{
			++Index;
		}
		while (Struct)
		{
			const TArray<UField*>& Children = Struct->GetChildren();
			for (; Index < Children.Num(); ++Index)
			{
				if (Children[Index]->IsA(T::StaticClass()))
				{
					return;
				}
			}
			// Without supers the walk ends here. Index must restart at 0, or the first children of
			// the base would be missed.
			Struct = bIncludeSuper ? Struct->GetSuperStruct() : nullptr;
			Index = 0;
		}
	}

	// The struct being searched now, not the one the walk began with; null marks the end.
	const UStruct* Struct;
	int32 Index = 0;
	bool bIncludeSuper;
};

// Finds a reflected property of a struct, its bases included.
COREUOBJECT_API UProperty* FindField(const UStruct* Owner, FName FieldName);
