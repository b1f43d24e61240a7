#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObjectHash.h"

namespace
{
	// Top of a stack of initializers linked through Previous, one stack per thread.
	thread_local FObjectInitializer* GTopInitializer = nullptr;

	// StaticClass creates the bare class object and Register completes it. They are kept apart
	// because all class objects in a batch are created before any is completed.
	struct FPendingClass
	{
		UClass* (*Register)();
		UClass* (*StaticClass)();
		const TCHAR* PackageName;
	};

	struct FPendingStruct
	{
		UScriptStruct* (*Register)();
		const TCHAR* PackageName;
	};

	struct FPendingEnum
	{
		UEnum* (*Register)();
		const TCHAR* PackageName;
	};

	// Function-local so registrations from any translation unit's static initialisation find them.
	TArray<FPendingClass>& PendingClasses()
	{
		static TArray<FPendingClass> Pending;
		return Pending;
	}

	TArray<FPendingStruct>& PendingStructs()
	{
		static TArray<FPendingStruct> Pending;
		return Pending;
	}

	TArray<FPendingEnum>& PendingEnums()
	{
		static TArray<FPendingEnum> Pending;
		return Pending;
	}

	void* AllocateObjectMemory(int32 Size, int32 Alignment)
	{
		// Raises small alignments: where max_align_t needs 16, a request for 4 becomes 16.
		// FreeObjectMemory must arrive at the same value, since aligned delete needs the alignment
		// used by new.
		const std::size_t Align = static_cast<std::size_t>(FMath::Max(Alignment, static_cast<int32>(alignof(std::max_align_t))));
		void* Memory = ::operator new(static_cast<std::size_t>(Size), std::align_val_t(Align));
		// New engine objects start from zeroed storage.
		std::memset(Memory, 0, Size);
		return Memory;
	}

	std::size_t ObjectAlignment(const UObject* Object)
	{
		const UClass* Class = Object->GetClass();
		return static_cast<std::size_t>(FMath::Max(Class ? Class->GetMinAlignment() : 1, static_cast<int32>(alignof(std::max_align_t))));
	}

	void FreeObjectMemory(UObject* Object, std::size_t Alignment)
	{
		Object->~UObject();
		::operator delete(static_cast<void*>(Object), std::align_val_t(Alignment));
	}

	UPackage* GetTransientPackage()
	{
		static UPackage* TransientPackage = nullptr;
		if (!TransientPackage)
		{
			// This does not recurse, because StaticConstructObject_Internal lets a package have no
			// outer.
			TransientPackage = CreatePackage(nullptr, TEXT("/Engine/Transient"));
		}
		return TransientPackage;
	}
}

class FObjectBootstrap
{
public:
	static void SetOuter(UObjectBase* Object, UObject* Outer)
	{
		UObjectHash::UnhashObject(Object);
		Object->OuterPrivate = Outer;
		UObjectHash::HashObject(Object);
	}
	static void SetName(UObjectBase* Object, FName Name)
	{
		UObjectHash::UnhashObject(Object);
		Object->NamePrivate = Name;
		UObjectHash::HashObject(Object);
	}
	static void SetClass(UObjectBase* Object, UClass* Class) { Object->ClassPrivate = Class; }
};

FObjectInitializer::FObjectInitializer() = default;

// Constructing an initializer makes it current, and its destructor restores the previous one.
// Initializers must therefore end in reverse order, as nested scopes do. A subobject made inside a
// constructor gets its own entry, and the outer object's entry is current again afterwards.
FObjectInitializer::FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
	: Obj(InObj)
	, Class(InClass)
	, Outer(InOuter)
	, Name(InName)
	, Flags(InFlags)
	, Previous(GTopInitializer)
	, bPushed(true)
{
	GTopInitializer = this;
}

FObjectInitializer::~FObjectInitializer()
{
	if (bPushed)
	{
		GTopInitializer = Previous;
	}
}

FObjectInitializer& FObjectInitializer::Get()
{
	check(GTopInitializer);
	return *GTopInitializer;
}

bool FObjectInitializer::IsConstructing()
{
	return GTopInitializer != nullptr;
}

// Creates the subobject with ReturnType, or with a class registered for that name through
// SetDefaultSubobjectClass. An override that does not derive from ReturnType is ignored, so the
// caller can rely on the type it asked for.
UObject* FObjectInitializer::CreateDefaultSubobject(UObject* Outer, FName SubobjectName, UClass* ReturnType) const
{
	if (!Outer || !ReturnType || SubobjectName.IsNone())
	{
		return nullptr;
	}
	UClass* Class = ReturnType;
	for (const TPair<FName, UClass*>& Override : SubobjectOverrides)
	{
		if (Override.Key == SubobjectName && Override.Value && Override.Value->IsChildOf(ReturnType))
		{
			Class = Override.Value;
		}
	}
	// Only these two flags pass from the outer object. A subobject of a template is marked as an
	// archetype instead of an ordinary instance.
	EObjectFlags Flags = static_cast<EObjectFlags>(Outer->GetFlags() & (RF_Public | RF_Transient));
	if (Outer->IsTemplate())
	{
		Flags |= RF_ArchetypeObject;
	}
	return StaticConstructObject_Internal(Class, Outer, SubobjectName, Flags);
}

// Returning the initializer lets calls be chained. An override has to be set before the subobject
// is created, since existing subobjects are not changed.
const FObjectInitializer& FObjectInitializer::SetDefaultSubobjectClass(FName SubobjectName, UClass* Class) const
{
	SubobjectOverrides.Add(TPair<FName, UClass*>{SubobjectName, Class});
	return *this;
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType)
{
	// The current initializer must be for this very object; being inside some other object's
	// constructor is not enough.
	if (!FObjectInitializer::IsConstructing() || FObjectInitializer::Get().GetObj() != this)
	{
		UE_LOG(LogTemp, Error, TEXT("%s can create the subobject %s only in its constructor"), *GetName(), *SubobjectName.ToString());
		return nullptr;
	}
	return FObjectInitializer::Get().CreateDefaultSubobject(this, SubobjectName, ReturnType);
}

// Copies the archetype's values and then repairs references to its subobjects. If the archetype
// points to its own subobject Part, the copy must point to the Part that lies in Object, or both
// would share one. References to objects that do not lie directly in the archetype stay shared.
void InitPropertiesFromArchetype(UObject* Object, const UObject* Archetype)
{
	if (!Object || !Archetype || !Archetype->GetClass())
	{
		return;
	}
	UClass* Class = Archetype->GetClass();
	// This also overwrites the subobject pointers that Object's constructor set, which is why the
	// loop below has to find those subobjects again by name.
	Class->CopyScriptStruct(Object, Archetype);
	for (TFieldIterator<UObjectProperty> It(Class); It; ++It)
	{
		UObject** Reference = It->ContainerPtrToValuePtr<UObject*>(Object);
		if (!*Reference || (*Reference)->GetOuter() != Archetype)
		{
			continue;
		}
		UObject* Own = StaticFindObjectFast(nullptr, Object, (*Reference)->GetFName(), false, false);
		*Reference = Own && (!It->PropertyClass || Own->IsA(It->PropertyClass)) ? Own : nullptr;
	}
}

bool IsClassChildOf(const UClass* Class, const UClass* Base)
{
	return Class && Class->IsChildOf(Base);
}

UObject* GetClassDefaultObject(UClass* Class)
{
	return Class ? Class->GetDefaultObject() : nullptr;
}

// Builds one class object and publishes it through ReturnClass before calling other class
// functions. Those may ask for this same class again, and the caller's static pointer must already
// be set by then to end the recursion.
void GetPrivateStaticClassBody(
	const TCHAR* PackageName,
	const TCHAR* Name,
	UClass*& ReturnClass,
	uint32 InSize,
	uint32 InAlignment,
	EClassFlags InClassFlags,
	const TCHAR* InConfigName,
	FClassConstructorType InClassConstructor,
	UClass* (*InSuperClassFn)(),
	UClass* (*InWithinClassFn)())
{
	void* Memory = AllocateObjectMemory(sizeof(UClass), alignof(UClass));
	{
		// Class and outer are null because neither may exist yet; both are filled in further down.
		FObjectInitializer Initializer(static_cast<UObject*>(Memory), nullptr, nullptr, FName(Name), RF_Public | RF_Standalone | RF_Transient | RF_MarkAsNative);
		ReturnClass = new (Memory) UClass();
	}
	// Set before anything else runs: the class objects refer to each other while they bootstrap.
	ReturnClass->SetPropertiesSize(static_cast<int32>(InSize), static_cast<int32>(InAlignment));
	ReturnClass->ClassFlags = InClassFlags;
	ReturnClass->ClassConstructor = InClassConstructor;
	ReturnClass->ClassConfigName = InConfigName ? FName(InConfigName) : FName();
	FObjectBootstrap::SetClass(ReturnClass, UClass::StaticClass());

	UClass* SuperClass = InSuperClassFn ? InSuperClassFn() : nullptr;
	// A class must not be its own superclass, or walks up the hierarchy would not end.
	if (SuperClass == ReturnClass)
	{
		SuperClass = nullptr;
	}
	ReturnClass->SetSuperStruct(SuperClass);
	if (SuperClass)
	{
		// Only the flags in CLASS_Inherit pass down, and they are added to the class's own. The
		// config name is inherited only when the class has none.
		ReturnClass->ClassFlags |= SuperClass->ClassFlags & CLASS_Inherit;
		if (ReturnClass->ClassConfigName.IsNone())
		{
			ReturnClass->ClassConfigName = SuperClass->ClassConfigName;
		}
	}
	ReturnClass->ClassWithin = InWithinClassFn ? InWithinClassFn() : nullptr;
	// This comes last because creating a package constructs an object of the UPackage class, which
	// by then must have its size and constructor.
	FObjectBootstrap::SetOuter(ReturnClass, CreatePackage(nullptr, PackageName));
}

UObject* StaticConstructObject_Internal(UClass* Class, UObject* InOuter, FName Name, EObjectFlags SetFlags)
{
	if (!Class)
	{
		return nullptr;
	}
	// Abstract classes have default objects too; only instances are refused.
	if (Class->HasAnyClassFlags(CLASS_Abstract) && !(SetFlags & RF_ClassDefaultObject))
	{
		UE_LOG(LogTemp, Error, TEXT("Cannot create an object of the abstract class %s"), *Class->GetName());
		return nullptr;
	}
	if (!Class->ClassConstructor)
	{
		UE_LOG(LogTemp, Error, TEXT("The class %s cannot be instanced"), *Class->GetName());
		return nullptr;
	}
	if (!InOuter && Class != UPackage::StaticClass())
	{
		InOuter = GetTransientPackage();
	}
	UClass* Within = Class->ClassWithin;
	// Default objects lie in their class's package, whatever the class lies within.
	if (Within && Within != UObject::StaticClass() && !(SetFlags & RF_ClassDefaultObject) && !(InOuter && InOuter->IsA(Within)))
	{
		UE_LOG(LogTemp, Error, TEXT("Objects of the class %s must lie within a %s, not in %s"),
			*Class->GetName(), *Within->GetName(), InOuter ? *InOuter->GetName() : TEXT("None"));
		return nullptr;
	}
	if (Name.IsNone())
	{
		Name = MakeUniqueObjectName(InOuter, Class);
	}
	else if (UObject* Existing = StaticFindObjectFast(nullptr, InOuter, Name, false, false))
	{
		if (!Existing->IsPendingKillOrBeingDestroyed())
		{
			UE_LOG(LogTemp, Error, TEXT("Cannot create the %s %s: %s holds that name in %s already"),
				*Class->GetName(), *Name.ToString(), *Existing->GetClass()->GetName(), InOuter ? *InOuter->GetName() : TEXT("None"));
			return nullptr;
		}
		// An object on its way out gives up its name to the one made to replace it.
		FObjectBootstrap::SetName(Existing, MakeUniqueObjectName(InOuter, Existing->GetClass()));
	}

	void* Memory = AllocateObjectMemory(Class->GetPropertiesSize(), Class->GetMinAlignment());
	UObject* Object = static_cast<UObject*>(Memory);
	{
		FObjectInitializer Initializer(Object, Class, InOuter, Name, SetFlags);
		Class->ClassConstructor(Initializer);
	}
	if (!(SetFlags & RF_ClassDefaultObject) && Class->HasAnyClassFlags(CLASS_CompiledFromContent))
	{
		InitPropertiesFromArchetype(Object, Class->GetDefaultObject());
	}
	Object->PostInitProperties();
	return Object;
}

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass, bool AnyPackage)
{
	const UObjectHash::FBucket* Bucket = AnyPackage ? UObjectHash::FindByName(InName) : UObjectHash::FindByOuterAndName(InOuter, InName);
	if (!Bucket)
	{
		return nullptr;
	}
	for (const auto& Entry : *Bucket)
	{
		UObject* Object = static_cast<UObject*>(Entry.second);
		if (Class && (ExactClass ? Object->GetClass() != Class : !Object->IsA(Class)))
		{
			continue;
		}
		return Object;
	}
	return nullptr;
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	return static_cast<UPackage*>(StaticFindObjectFast(UPackage::StaticClass(), InOuter, FName(PackageName), false, false));
}

// Repeated calls with the same name and outer share one package, so callers need not check first.
UPackage* CreatePackage(UObject* InOuter, const TCHAR* PackageName)
{
	if (UPackage* Existing = FindPackage(InOuter, PackageName))
	{
		return Existing;
	}
	return static_cast<UPackage*>(StaticConstructObject_Internal(UPackage::StaticClass(), InOuter, FName(PackageName), RF_Public));
}

FName MakeUniqueObjectName(UObject* Outer, UClass* Class)
{
	// The counter is shared by all classes: if Foo takes Foo_0, the next class Bar gets Bar_1.
	// Names already used in Outer are skipped.
	static int32 Counter = 0;
	for (;;)
	{
		const FName Candidate(*FString::Printf(TEXT("%s_%d"), *Class->GetName(), Counter++));
		if (!StaticFindObjectFast(nullptr, Outer, Candidate, false, false))
		{
			return Candidate;
		}
	}
}

// Earlier contents of Results are discarded. Without bIncludeNestedObjects only direct children
// are returned; with it, objects at any depth.
void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects)
{
	Results.Reset();
	for (int32 Index = 0; Index < GUObjectArray.GetObjectArrayNum(); ++Index)
	{
		const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
		UObject* Object = Item && Item->Object ? static_cast<UObject*>(Item->Object) : nullptr;
		if (Object && (Object->GetOuter() == Outer || (bIncludeNestedObjects && Object->IsIn(Outer))))
		{
			Results.Add(Object);
		}
	}
}

void GetObjectsOfClass(const UClass* Class, TArray<UObject*>& Results, bool bIncludeDerivedClasses)
{
	Results.Reset();
	for (int32 Index = 0; Index < GUObjectArray.GetObjectArrayNum(); ++Index)
	{
		const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
		UObject* Object = Item && Item->Object ? static_cast<UObject*>(Item->Object) : nullptr;
		if (Object && (bIncludeDerivedClasses ? Object->IsA(Class) : Object->GetClass() == Class))
		{
			Results.Add(Object);
		}
	}
}

UClass* FindClassByName(const TCHAR* Name)
{
	FString PackageName;
	FString ClassName;
	// "/Script/CoreUObject.Object" is searched for as Object in that package only. A name without
	// a dot matches the first class of that name in any package.
	if (FString(Name).Split(TEXT("."), &PackageName, &ClassName))
	{
		UPackage* Package = FindPackage(nullptr, *PackageName);
		return Package ? static_cast<UClass*>(StaticFindObjectFast(UClass::StaticClass(), Package, FName(*ClassName), false, false)) : nullptr;
	}
	return static_cast<UClass*>(StaticFindObjectFast(UClass::StaticClass(), nullptr, FName(Name), false, true));
}

namespace
{
	bool IsMarkedForCollection(const FUObjectItem& Item)
	{
		return Item.IsPendingKill() || static_cast<UObject*>(Item.Object)->HasAnyFlags(RF_BeginDestroyed);
	}

	int32 OuterDepth(const UObject* Object)
	{
		int32 Depth = 0;
		for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			++Depth;
		}
		return Depth;
	}

	// The marked objects and everything that lies within one of them, innermost first, so that
	// no object is ever freed before what it contains.
	void GatherDoomedObjects(TArray<UObject*>& OutDoomed)
	{
		const int32 NumSlots = GUObjectArray.GetObjectArrayNum();
		TArray<uint8> Marked;
		Marked.SetNum(NumSlots);
		for (int32 Index = 0; Index < NumSlots; ++Index)
		{
			const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
			Marked[Index] = Item && Item->Object && IsMarkedForCollection(*Item) ? 1 : 0;
		}
		for (int32 Index = 0; Index < NumSlots; ++Index)
		{
			const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
			if (!Item || !Item->Object)
			{
				continue;
			}
			UObject* Object = static_cast<UObject*>(Item->Object);
			bool bDoomed = Marked[Index] != 0;
			for (const UObject* Outer = Object->GetOuter(); Outer && !bDoomed; Outer = Outer->GetOuter())
			{
				bDoomed = Marked[Outer->GetUniqueID()] != 0;
			}
			if (bDoomed)
			{
				OutDoomed.Add(Object);
			}
		}
		std::stable_sort(OutDoomed.begin(), OutDoomed.end(), [](const UObject* A, const UObject* B) { return OuterDepth(A) > OuterDepth(B); });
	}
}

void CollectGarbage()
{
	TArray<UObject*> Doomed;
	GatherDoomedObjects(Doomed);
	if (Doomed.Num() == 0)
	{
		return;
	}
	for (UObject* Object : Doomed)
	{
		Object->ConditionalBeginDestroy();
		Object->SetFlags(RF_FinishDestroyed);
	}

	// Clear reflected references to what is about to go.
	for (int32 Index = 0; Index < GUObjectArray.GetObjectArrayNum(); ++Index)
	{
		const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
		UObject* Object = Item && Item->Object ? static_cast<UObject*>(Item->Object) : nullptr;
		if (!Object || Object->HasAnyFlags(RF_FinishDestroyed) || !Object->GetClass() || Object->GetClass()->HasAnyClassFlags(CLASS_Intrinsic))
		{
			continue;
		}
		for (TFieldIterator<UObjectProperty> It(Object->GetClass()); It; ++It)
		{
			UObject** Reference = It->ContainerPtrToValuePtr<UObject*>(Object);
			if (*Reference && (*Reference)->HasAnyFlags(RF_FinishDestroyed))
			{
				*Reference = nullptr;
			}
		}
	}

	// A class may go with its instances: read every alignment before anything is freed.
	TArray<std::size_t> Alignments;
	for (UObject* Object : Doomed)
	{
		Alignments.Add(ObjectAlignment(Object));
	}
	for (int32 Index = 0; Index < Doomed.Num(); ++Index)
	{
		FreeObjectMemory(Doomed[Index], Alignments[Index]);
	}
}

// Only stores the pointers, because at static initialisation the classes they lead to may not be
// ready.
void UObjectCompiledInDefer(UClass* (*InRegister)(), UClass* (*InStaticClass)(), const TCHAR* PackageName, const TCHAR*)
{
	PendingClasses().Add(FPendingClass{InRegister, InStaticClass, PackageName});
}

void UObjectCompiledInDeferStruct(UScriptStruct* (*InRegister)(), const TCHAR* PackageName, const TCHAR*)
{
	PendingStructs().Add(FPendingStruct{InRegister, PackageName});
}

void UObjectCompiledInDeferEnum(UEnum* (*InRegister)(), const TCHAR* PackageName, const TCHAR*)
{
	PendingEnums().Add(FPendingEnum{InRegister, PackageName});
}

void ProcessNewlyLoadedUObjects()
{
	// The queues are copied and emptied first, so registrations made while these run go into a new
	// batch and do not disturb the loops.
	const TArray<FPendingClass> Classes = PendingClasses();
	const TArray<FPendingStruct> Structs = PendingStructs();
	const TArray<FPendingEnum> Enums = PendingEnums();
	PendingClasses().Reset();
	PendingStructs().Reset();
	PendingEnums().Reset();

	for (const FPendingClass& Pending : Classes)
	{
		CreatePackage(nullptr, Pending.PackageName);
	}
	for (const FPendingEnum& Pending : Enums)
	{
		CreatePackage(nullptr, Pending.PackageName);
	}
	for (const FPendingStruct& Pending : Structs)
	{
		CreatePackage(nullptr, Pending.PackageName);
	}

	// Class objects are created before anything is registered, so properties can refer to any
	// class of the batch, whatever the order. Enums come before structs, and both before the
	// classes are completed, because the later kinds can have members of the earlier ones.
	for (const FPendingClass& Pending : Classes)
	{
		Pending.StaticClass();
	}
	for (const FPendingEnum& Pending : Enums)
	{
		Pending.Register();
	}
	for (const FPendingStruct& Pending : Structs)
	{
		Pending.Register();
	}
	for (const FPendingClass& Pending : Classes)
	{
		Pending.Register();
	}
	// Default objects come last, as creating one runs a constructor that may use any type
	// registered above.
	for (const FPendingClass& Pending : Classes)
	{
		Pending.StaticClass()->GetDefaultObject();
	}
}

// Gives the object under construction on this thread. Outside construction, the check in Get
// fails.
void* FObjectInitializerObj()
{
	return FObjectInitializer::Get().GetObj();
}
