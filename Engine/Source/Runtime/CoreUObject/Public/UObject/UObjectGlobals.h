#pragma once

#include "UObject/Object.h"

class UPackage;
class UScriptStruct;
class UEnum;

// What an object is being constructed as. The constructor of UObjectBase reads the innermost
// one, so class constructors only ever see a fully described object.
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer();
	FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags);
	~FObjectInitializer();
	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return Class; }
	UObject* GetOuter() const { return Outer; }
	FName GetName() const { return Name; }
	EObjectFlags GetFlags() const { return Flags; }

	// The initializer of the object under construction.
	static FObjectInitializer& Get();
	static bool IsConstructing();

	// A subobject of Outer, made while Outer is constructed. A subobject of a template is a
	// template too, so class defaults own components that never join a world.
	template<class TReturnType>
	TReturnType* CreateDefaultSubobject(UObject* Outer, FName SubobjectName) const
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(Outer, SubobjectName, TReturnType::StaticClass()));
	}
	UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, UClass* ReturnType) const;

	// Lets a derived class choose the class of a subobject that its base creates; a class that
	// does not derive from the base's choice is ignored.
	template<class T>
	const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName) const
	{
		return SetDefaultSubobjectClass(SubobjectName, T::StaticClass());
	}
	const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName, UClass* Class) const;

private:
	// Set through the const initializer that constructors receive, as the engine's are.
	mutable TArray<TPair<FName, UClass*>> SubobjectOverrides;
	UObject* Obj = nullptr;
	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags Flags = RF_NoFlags;
	FObjectInitializer* Previous = nullptr;
	bool bPushed = false;
};

COREUOBJECT_API UObject* StaticConstructObject_Internal(UClass* Class, UObject* InOuter, FName Name, EObjectFlags SetFlags = RF_NoFlags);
COREUOBJECT_API UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass = false, bool AnyPackage = false);
COREUOBJECT_API UPackage* CreatePackage(UObject* InOuter, const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, UClass* Class);
COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects = true);
COREUOBJECT_API void GetObjectsOfClass(const UClass* Class, TArray<UObject*>& Results, bool bIncludeDerivedClasses = true);
// Finds a class by its reflected name in any package, or by "/Script/Package.Name".
COREUOBJECT_API UClass* FindClassByName(const TCHAR* Name);

// Frees every object that is marked pending kill. Reflected object references to the
// freed objects are cleared first, as the engine's collector clears them.
COREUOBJECT_API void CollectGarbage();

// Copies the reflected property values of Archetype (a class default) onto Object. References
// to the archetype's own subobjects then point to Object's subobjects of the same names, so no
// instance shares the components of its class default.
COREUOBJECT_API void InitPropertiesFromArchetype(UObject* Object, const UObject* Archetype);

COREUOBJECT_API bool IsClassChildOf(const UClass* Class, const UClass* Base);
COREUOBJECT_API UObject* GetClassDefaultObject(UClass* Class);

template<typename T>
T* NewObject(UObject* Outer = nullptr)
{
	return static_cast<T*>(StaticConstructObject_Internal(T::StaticClass(), Outer, NAME_None));
}

// Null when Class is not T or derived from it.
template<typename T>
T* NewObject(UObject* Outer, UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
	if (!IsClassChildOf(Class, T::StaticClass()))
	{
		return nullptr;
	}
	return static_cast<T*>(StaticConstructObject_Internal(Class, Outer, Name, Flags));
}

template<typename T>
const T* GetDefault()
{
	return static_cast<const T*>(GetClassDefaultObject(T::StaticClass()));
}

template<typename T>
T* GetMutableDefault()
{
	return static_cast<T*>(GetClassDefaultObject(T::StaticClass()));
}

// Deferred registration: queued at static initialisation, run once by ProcessNewlyLoadedUObjects.
COREUOBJECT_API void UObjectCompiledInDefer(UClass* (*InRegister)(), UClass* (*InStaticClass)(), const TCHAR* PackageName, const TCHAR* Name);
COREUOBJECT_API void UObjectCompiledInDeferStruct(UScriptStruct* (*InRegister)(), const TCHAR* PackageName, const TCHAR* Name);
COREUOBJECT_API void UObjectCompiledInDeferEnum(UEnum* (*InRegister)(), const TCHAR* PackageName, const TCHAR* Name);
// Creates the queued class objects, then the enums and structs, then each class's properties
// and functions, then the class default objects.
COREUOBJECT_API void ProcessNewlyLoadedUObjects();

struct FCompiledInDefer
{
	FCompiledInDefer(UClass* (*InRegister)(), UClass* (*InStaticClass)(), const TCHAR* PackageName, const TCHAR* Name)
	{
		UObjectCompiledInDefer(InRegister, InStaticClass, PackageName, Name);
	}
};

struct FCompiledInDeferStruct
{
	FCompiledInDeferStruct(UScriptStruct* (*InRegister)(), const TCHAR* PackageName, const TCHAR* Name)
	{
		UObjectCompiledInDeferStruct(InRegister, PackageName, Name);
	}
};

struct FCompiledInDeferEnum
{
	FCompiledInDeferEnum(UEnum* (*InRegister)(), const TCHAR* PackageName, const TCHAR* Name)
	{
		UObjectCompiledInDeferEnum(InRegister, PackageName, Name);
	}
};

typedef void (*FClassConstructorType)(const FObjectInitializer&);

// Creates a native class object the first time its StaticClass() runs.
COREUOBJECT_API void GetPrivateStaticClassBody(
	const TCHAR* PackageName,
	const TCHAR* Name,
	UClass*& ReturnClass,
	uint32 InSize,
	uint32 InAlignment,
	EClassFlags InClassFlags,
	const TCHAR* InConfigName,
	FClassConstructorType InClassConstructor,
	UClass* (*InSuperClassFn)(),
	UClass* (*InWithinClassFn)());

template<typename T>
void InternalConstructor(const FObjectInitializer& X)
{
	T::__DefaultConstructor(X);
}

template<typename To, typename From>
To* Cast(From* Src)
{
	return Src && Src->IsA(To::StaticClass()) ? static_cast<To*>(Src) : nullptr;
}

template<typename To, typename From>
const To* Cast(const From* Src)
{
	return Src && Src->IsA(To::StaticClass()) ? static_cast<const To*>(Src) : nullptr;
}

template<typename To, typename From>
To* CastChecked(From* Src)
{
	To* Result = Cast<To>(Src);
	check(Result);
	return Result;
}

template<class TReturnType>
TReturnType* UObject::CreateDefaultSubobject(FName SubobjectName)
{
	return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass()));
}

COREUOBJECT_API UClass* Z_Construct_UClass_UObject();
