/*
 * Gives every object its identity and runs its functions. Construction takes flags, class, name
 * and outer from the current FObjectInitializer, then enters the object in the global array and
 * the name hash; destruction undoes both. ProcessEvent is the single gate for calls: it drops
 * those on dying objects, limits nesting, and picks a content body or a native function.
 * FContent::Call tests the same conditions beforehand, because ProcessEvent reports nothing back.
 */
#include "UObject/Object.h"

#include "UObject/Class.h"
#include "UObject/ContentValue.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObjectHash.h"

namespace
{
	// Counted per thread, so calls nested on one thread do not use up the limit of another.
	thread_local int32 GProcessEventDepth = 0;
	int32 GProcessEventOverflows = 0;
}

UObjectBase::UObjectBase()
{
	FObjectInitializer& Initializer = FObjectInitializer::Get();
	// The initializer must describe this very object or no object; a mismatch would give it the
	// name and class of another.
	check(Initializer.GetObj() == static_cast<void*>(this) || Initializer.GetObj() == nullptr);
	ObjectFlags = Initializer.GetFlags();
	ClassPrivate = Initializer.GetClass();
	NamePrivate = Initializer.GetName();
	OuterPrivate = Initializer.GetOuter();
	InternalIndex = GUObjectArray.AllocateIndex(this);
	UObjectHash::HashObject(this);
}

UObjectBase::~UObjectBase()
{
	// Reverses the constructor's order: out of the hash first, then the index is given up.
	UObjectHash::UnhashObject(this);
	GUObjectArray.FreeIndex(InternalIndex);
}

UObject::UObject(const FObjectInitializer&)
{
}

UClass* UObject::StaticClass()
{
	static UClass* PrivateStaticClass = nullptr;
	if (!PrivateStaticClass)
	{
		GetPrivateStaticClassBody(StaticPackage(), TEXT("Object"), PrivateStaticClass, sizeof(UObject), alignof(UObject),
			CLASS_Native | CLASS_RequiredAPI, TEXT("Engine"),
			[](const FObjectInitializer& X) { new (X.GetObj()) UObject(X); },
			nullptr, &UObject::StaticClass);
	}
	return PrivateStaticClass;
}

UClass* Z_Construct_UClass_UObject()
{
	UClass* Class = UObject::StaticClass();
	if (!Class->HasAnyClassFlags(CLASS_Constructed))
	{
		Class->StaticLink();
	}
	return Class;
}

FString UObject::GetPathName() const
{
	if (!GetOuter())
	{
		return GetName();
	}
	const FString OuterPath = GetOuter()->GetPathName();
	// A dot follows the outermost object and a colon every deeper one: /Game/Map.Map:Level:Door.
	const TCHAR* Separator = GetOuter()->GetOuter() ? TEXT(":") : TEXT(".");
	return OuterPath + Separator + GetName();
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return GetClass() && GetClass()->IsChildOf(SomeBase);
}

bool UObject::IsIn(const UObject* SomeOuter) const
{
	// Starts at the outer, so an object is not in itself.
	for (const UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer == SomeOuter)
		{
			return true;
		}
	}
	return false;
}

bool UObject::IsPendingKill() const
{
	const FUObjectItem* Item = GUObjectArray.IndexToObject(GetUniqueID());
	return Item && Item->IsPendingKill();
}

void UObject::MarkPendingKill()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToItem(this))
	{
		Item->Flags |= EInternalObjectFlags::PendingKill;
	}
}

UWorld* UObject::GetWorld() const
{
	return GetOuter() ? GetOuter()->GetWorld() : nullptr;
}

bool UObject::ConditionalBeginDestroy()
{
	if (HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	// Set before the call, so that a nested call from BeginDestroy returns false and does not run
	// it again.
	SetFlags(RF_BeginDestroyed);
	BeginDestroy();
	return true;
}

UFunction* UObject::FindFunction(FName InName) const
{
	return GetClass() ? GetClass()->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* Result = FindFunction(InName);
	if (!Result)
	{
		UE_LOG(LogScript, Fatal, TEXT("Failed to find function %s in %s"), *InName.ToString(), *GetName());
	}
	return Result;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	if (!Function || IsPendingKillOrBeingDestroyed())
	{
		return;
	}
	if (GProcessEventDepth >= MaxProcessEventDepth)
	{
		++GProcessEventOverflows;
		return;
	}
	++GProcessEventDepth;
	// A content body wins over a native function; with neither, the call does nothing.
	if (Function->HasContentBody())
	{
		FContentFrame Frame(this, Function, Parms);
		Function->GetContentBody()(Frame);
	}
	else if (Function->HasAnyFunctionFlags(FUNC_Native) && Function->GetNativeFunc())
	{
		Function->GetNativeFunc()(this, Parms);
	}
	--GProcessEventDepth;
}

int32 UObject::GetProcessEventDepth()
{
	return GProcessEventDepth;
}

int32 UObject::GetProcessEventOverflowCount()
{
	return GProcessEventOverflows;
}
