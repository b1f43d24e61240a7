#pragma once

#include <new>
#include <type_traits>

#include "UObject/ObjectMacros.h"
#include "UObject/UObjectArray.h"

class UPackage;
class UWorld;

// The memory of the object under construction.
COREUOBJECT_API void* FObjectInitializerObj();

// Object header: slot, flags, class, name and outer. Filled from the object initializer
// that is being run, so every object is constructed in place by its class constructor.
class COREUOBJECT_API UObjectBase
{
public:
	UObjectBase();
	virtual ~UObjectBase();

	UClass* GetClass() const { return ClassPrivate; }
	UObject* GetOuter() const { return OuterPrivate; }
	FName GetFName() const { return NamePrivate; }
	int32 GetUniqueID() const { return InternalIndex; }
	EObjectFlags GetFlags() const { return ObjectFlags; }

protected:
	// Used while the class objects themselves are bootstrapped.
	void SetClassPrivate(UClass* InClass) { ClassPrivate = InClass; }
	friend class FObjectBootstrap;

private:
	EObjectFlags ObjectFlags;
	int32 InternalIndex;
	UClass* ClassPrivate;
	FName NamePrivate;
	UObject* OuterPrivate;

	friend class UObject;
	friend class FUObjectArray;
};

class COREUOBJECT_API UObject : public UObjectBase
{
public:
	typedef UObject ThisClass;
	typedef UObject WithinClass;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }

	UObject() = default;
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	virtual ~UObject() override = default;

	FString GetName() const { return GetFName().ToString(); }
	FString GetPathName() const;
	bool IsA(const UClass* SomeBase) const;
	template<typename T>
	bool IsA() const { return IsA(T::StaticClass()); }
	bool IsIn(const UObject* SomeOuter) const;

	bool HasAnyFlags(EObjectFlags Flags) const { return (GetFlags() & Flags) != 0; }
	void SetFlags(EObjectFlags Flags) { ObjectFlags = ObjectFlags | Flags; }
	bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

	// Being destroyed: marked pending kill or begun destroying.
	bool IsPendingKill() const;
	bool IsPendingKillOrBeingDestroyed() const { return IsPendingKill() || HasAnyFlags(RF_BeginDestroyed); }
	void MarkPendingKill();

	virtual void PostInitProperties() {}
	virtual void BeginDestroy() {}
	virtual UWorld* GetWorld() const;
	bool ConditionalBeginDestroy();

	// Creates a component or other subobject of this object while its constructor runs: the
	// class set for the name by SetDefaultSubobjectClass replaces TReturnType when it derives
	// from it. Null outside this object's constructor.
	template<class TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName);
	UObject* CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType);

	UFunction* FindFunction(FName InName) const;
	// A missing function is fatal, as it is in the engine.
	UFunction* FindFunctionChecked(FName InName) const;
	// Runs a reflected function on this object: nothing while it is being destroyed, otherwise
	// the content body or the native thunk.
	virtual void ProcessEvent(UFunction* Function, void* Parms);

	// How deep ProcessEvent may nest before further calls are dropped.
	static constexpr int32 MaxProcessEventDepth = 250;
	static int32 GetProcessEventDepth();
	// Calls dropped by the depth guard since start-up.
	static int32 GetProcessEventOverflowCount();
};

// Pretend-UHT helpers for the intrinsic classes of this stand-in.
#define DECLARE_INTRINSIC_CLASS(TClass, TSuperClass, TPackage) \
public: \
	typedef TSuperClass Super; \
	typedef TClass ThisClass; \
	static UClass* StaticClass(); \
	static const TCHAR* StaticPackage() { return TEXT(TPackage); }

template<typename T>
constexpr void (*IntrinsicConstructorFor())(const FObjectInitializer&)
{
	if constexpr (std::is_abstract_v<T>)
	{
		return nullptr;
	}
	else
	{
		return [](const FObjectInitializer&) { new (FObjectInitializerObj()) T(); };
	}
}

#define IMPLEMENT_INTRINSIC_CLASS(TClass, TName, TClassFlags) \
	UClass* TClass::StaticClass() \
	{ \
		static UClass* PrivateStaticClass = nullptr; \
		if (!PrivateStaticClass) \
		{ \
			GetPrivateStaticClassBody(StaticPackage(), TEXT(TName), PrivateStaticClass, sizeof(TClass), alignof(TClass), \
				CLASS_Native | CLASS_Intrinsic | (TClassFlags), TEXT("Engine"), IntrinsicConstructorFor<TClass>(), &Super::StaticClass, &UObject::StaticClass); \
		} \
		return PrivateStaticClass; \
	}

#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/ScriptDelegates.h"
