/*
 * Tests the life of reflected objects: construction and default objects, registration phases,
 * reflected flags and parameters, weak references, collection, and lookup by outer and name. An
 * object dies in two steps here: MarkPendingKill or ConditionalBeginDestroy starts it, and
 * CollectGarbage frees it together with whatever lies within it. Objects that are merely
 * unreferenced survive a collection. Raw pointers are therefore read only while their object is
 * known to live, and weak pointers or lookups answer for the rest. Objects are shared by the whole
 * process, so tests that reuse names free their packages before they go on.
 */
#include <gtest/gtest.h>

#include "ReflectionTestObject.h"
#include "WithinTestObject.h"
#include "UObject/ContentClass.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

TEST(ObjectModelTest, DefaultObjectIsBuiltOnceDuringRegistration)
{
	UClass* Class = UReflectionTestObject::StaticClass();
	// Asked before GetDefaultObject is called, so the object found cannot be owed to that call.
	UObject* DefaultObject = Class->GetDefaultObjectIfCreated();
	ASSERT_NE(DefaultObject, nullptr);
	EXPECT_EQ(UReflectionTestObject::DefaultObjectConstructions, 1);
	EXPECT_TRUE(DefaultObject->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Class->GetDefaultObject(), DefaultObject);

	// Compared as a difference because other tests construct objects of this class too. The
	// default object's own count stays at 1 throughout.
	const int32 Before = UReflectionTestObject::ConstructedCount;
	NewObject<UReflectionTestObject>();
	EXPECT_EQ(UReflectionTestObject::ConstructedCount, Before + 1);
	EXPECT_EQ(UReflectionTestObject::DefaultObjectConstructions, 1);
}

TEST(ObjectModelTest, NewObjectRunsTheConstructorInPlace)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, UReflectionTestObject::StaticClass(), FName(TEXT("Probe")));
	ASSERT_NE(Object, nullptr);
	EXPECT_EQ(Object->GetClass(), UReflectionTestObject::StaticClass());
	EXPECT_EQ(Object->GetFName(), FName(TEXT("Probe")));
	EXPECT_FLOAT_EQ(Object->Scale, 1.5f);
	EXPECT_TRUE(Object->IsA(UObject::StaticClass()));
	// The class passed in is not a UPackage, so the result is null instead of a pointer of the
	// wrong type.
	EXPECT_EQ(NewObject<UPackage>(nullptr, UReflectionTestObject::StaticClass()), nullptr);
}

TEST(ObjectModelTest, WeakPointersSeeBeingDestroyedAndFreed)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	TWeakObjectPtr<UReflectionTestObject> Weak(Object);
	EXPECT_EQ(Weak.Get(), Object);

	// Marking hides the object from a plain Get, while Get(true) still returns it and the pointer
	// is not stale. Only the collection below makes both reads null and the pointer stale.
	Object->MarkPendingKill();
	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_EQ(Weak.Get(true), Object);
	EXPECT_FALSE(Weak.IsStale());

	CollectGarbage();
	EXPECT_EQ(Weak.Get(true), nullptr);
	EXPECT_TRUE(Weak.IsStale());

	// The freed slot is reused by the next object; the old reference must not see it.
	UReflectionTestObject* Next = NewObject<UReflectionTestObject>();
	EXPECT_EQ(Weak.Get(true), nullptr);
	EXPECT_EQ(TWeakObjectPtr<UReflectionTestObject>(Next).Get(), Next);
}

TEST(ObjectModelTest, CollectionClearsReflectedReferencesToFreedObjects)
{
	UReflectionTestObject* Holder = NewObject<UReflectionTestObject>();
	UReflectionTestObject* Held = NewObject<UReflectionTestObject>();
	Holder->Other = Held;
	Held->MarkPendingKill();
	// Holder is not marked and survives, so its member can be read afterwards. The collection
	// itself has to null that member, or it would point at freed memory.
	CollectGarbage();
	EXPECT_EQ(Holder->Other, nullptr);
}

TEST(ObjectModelTest, DeferredRegistrationsRunInTheirPhases)
{
	// Static so that the captureless callbacks can write to it; cleared because it keeps its
	// contents if the test runs again in the same process.
	static TArray<FString> Log;
	Log.Reset();
	UObjectCompiledInDefer(
		[]() -> UClass* { Log.Add(TEXT("class properties")); return UReflectionTestObject::StaticClass(); },
		[]() -> UClass* { Log.Add(TEXT("class object")); return UReflectionTestObject::StaticClass(); },
		TEXT("/Script/VarnhollowTests"), TEXT("UProbe"));
	// The struct and enum callbacks return null, which processing has to tolerate; only the moment
	// they are called matters here.
	UObjectCompiledInDeferStruct([]() -> UScriptStruct* { Log.Add(TEXT("struct")); return nullptr; }, TEXT("/Script/VarnhollowTests"), TEXT("FProbe"));
	UObjectCompiledInDeferEnum([]() -> UEnum* { Log.Add(TEXT("enum")); return nullptr; }, TEXT("/Script/VarnhollowTests"), TEXT("EProbe"));

	ProcessNewlyLoadedUObjects();

	// The class was registered first, then the struct, then the enum, so this order comes from the
	// phases and not from arrival. The class object callback appears twice: once before the enum
	// and struct, and again after the class properties.
	const TArray<FString> Expected = {TEXT("class object"), TEXT("enum"), TEXT("struct"), TEXT("class properties"), TEXT("class object")};
	EXPECT_EQ(Log, Expected);
	// The first call used up the registrations, so a repeat must not run a callback again.
	ProcessNewlyLoadedUObjects();
	EXPECT_EQ(Log.Num(), Expected.Num());
}

TEST(ObjectModelTest, ReflectedFlagsFollowTheMarkers)
{
	// Every flag in Set must be present and none in Clear may be. A flag in neither is left open:
	// for Counter, the four flags in Set are required and CPF_DisableEditOnInstance is ruled out,
	// but CPF_Protected is not tested.
	struct FPropertyCase
	{
		const TCHAR* Name;
		EPropertyFlags Set;
		EPropertyFlags Clear;
	};
	const FPropertyCase Cases[] = {
		{TEXT("Scale"), CPF_Edit | CPF_BlueprintVisible, CPF_BlueprintReadOnly | CPF_DisableEditOnInstance | CPF_EditConst | CPF_Protected},
		{TEXT("Counter"), CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly, CPF_DisableEditOnInstance},
		{TEXT("OnValue"), CPF_BlueprintAssignable | CPF_InstancedReference, CPF_Edit | CPF_BlueprintVisible},
		{TEXT("NotAssignable"), CPF_InstancedReference, CPF_BlueprintAssignable},
		{TEXT("Other"), CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly, CPF_Protected | CPF_ExportObject},
		{TEXT("Label"), CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintReadOnly | CPF_Protected, CPF_EditConst},
		{TEXT("bFlag"), CPF_BlueprintVisible | CPF_Protected, CPF_Edit | CPF_BlueprintReadOnly},
	};
	for (const FPropertyCase& Case : Cases)
	{
		UProperty* Property = FindField(UReflectionTestObject::StaticClass(), FName(Case.Name));
		ASSERT_NE(Property, nullptr) << Case.Name;
		EXPECT_TRUE(Property->HasAllPropertyFlags(Case.Set)) << Case.Name;
		EXPECT_FALSE(Property->HasAnyPropertyFlags(Case.Clear)) << Case.Name;
	}

	// Function flags are compared for equality, so an extra flag fails as much as a missing one.
	// ImplementableEvent, for instance, must not carry FUNC_Native, while NativeEvent must.
	struct FFunctionCase
	{
		const TCHAR* Name;
		EFunctionFlags Flags;
	};
	const FFunctionCase Functions[] = {
		{TEXT("Add"), FUNC_Native | FUNC_Final | FUNC_BlueprintCallable | FUNC_Public},
		{TEXT("GetScale"), FUNC_Native | FUNC_Final | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public},
		{TEXT("CountCalls"), FUNC_Native | FUNC_Final | FUNC_BlueprintCallable | FUNC_Static | FUNC_Public},
		{TEXT("NativeEvent"), FUNC_Native | FUNC_Event | FUNC_BlueprintEvent | FUNC_Public},
		{TEXT("ImplementableEvent"), FUNC_Event | FUNC_BlueprintEvent | FUNC_Public},
		{TEXT("ProtectedCall"), FUNC_Native | FUNC_Final | FUNC_BlueprintCallable | FUNC_Protected},
	};
	for (const FFunctionCase& Case : Functions)
	{
		UFunction* Function = UReflectionTestObject::StaticClass()->FindFunctionByName(FName(Case.Name));
		ASSERT_NE(Function, nullptr) << Case.Name;
		EXPECT_EQ(Function->FunctionFlags, Case.Flags) << Case.Name;
	}
	// A member function without reflection data cannot be found by name.
	EXPECT_EQ(UReflectionTestObject::StaticClass()->FindFunctionByName(FName(TEXT("NativeOnly"))), nullptr);
}

TEST(ObjectModelTest, FunctionsCarryTheirParameterBlock)
{
	UFunction* Add = UReflectionTestObject::StaticClass()->FindFunctionByName(FName(TEXT("Add")));
	ASSERT_NE(Add, nullptr);
	// The return value counts as a parameter and lies last in the block: two inputs and a result
	// make 3 entries of 4 bytes, 12 in all, with the second input at offset 4.
	EXPECT_EQ(Add->NumParms, 3);
	EXPECT_EQ(Add->ParmsSize, 3 * sizeof(int32));
	const TArray<UProperty*>& Params = Add->GetOwnProperties();
	ASSERT_EQ(Params.Num(), 3);
	EXPECT_EQ(Params[0]->GetFName(), FName(TEXT("A")));
	EXPECT_EQ(Params[1]->GetOffset_ForInternal(), 4);
	EXPECT_EQ(Params[2]->GetFName(), FName(TEXT("ReturnValue")));
	// The return value is marked as an out parameter as well, so code that walks the out
	// parameters meets it too. The input A has no such flag.
	EXPECT_TRUE(Params[2]->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReturnParm));
	EXPECT_TRUE(Params[0]->HasAllPropertyFlags(CPF_Parm));
	EXPECT_FALSE(Params[0]->HasAnyPropertyFlags(CPF_OutParm));
}

TEST(ObjectModelTest, WithinClassesRefuseOtherOutersButHaveDefaultObjects)
{
	UClass* Class = UWithinTestObject::StaticClass();
	EXPECT_EQ(Class->ClassWithin, UPackage::StaticClass());
	// The default object must exist even though the class restricts its outer; that restriction
	// applies to the two ordinary creations below.
	ASSERT_NE(Class->GetDefaultObjectIfCreated(), nullptr);
	// An outer of another class makes creation return null, whereas a package is accepted.
	EXPECT_EQ(NewObject<UWithinTestObject>(NewObject<UReflectionTestObject>(), Class), nullptr);
	EXPECT_NE(NewObject<UWithinTestObject>(CreatePackage(nullptr, TEXT("/Game/WithinProbe")), Class), nullptr);
}

TEST(ObjectModelTest, CollectionFreesWhatLiesWithinAFreedObject)
{
	// Outer holds Inner, which holds Innermost; Holder lies beside them and refers to Inner.
	enum class EMark
	{
		PendingKill,
		BeginDestroy,
	};
	// Marked is an index into the chain, and bGone tells for each index whether the collection
	// frees that object. Marking 1 gives {false, true, true}: Inner goes and takes Innermost with
	// it, while Outer stays.
	struct FCase
	{
		int32 Marked;
		EMark How;
		bool bGone[3];
	};
	const FCase Cases[] = {
		{0, EMark::PendingKill, {true, true, true}},
		{0, EMark::BeginDestroy, {true, true, true}},
		{1, EMark::PendingKill, {false, true, true}},
		{2, EMark::PendingKill, {false, false, true}},
	};
	for (const FCase& Case : Cases)
	{
		UReflectionTestObject* Chain[3];
		Chain[0] = NewObject<UReflectionTestObject>();
		Chain[1] = NewObject<UReflectionTestObject>(Chain[0]);
		Chain[2] = NewObject<UReflectionTestObject>(Chain[1]);
		UReflectionTestObject* Holder = NewObject<UReflectionTestObject>();
		Holder->Other = Chain[1];
		TWeakObjectPtr<UReflectionTestObject> Weak[3];
		for (int32 Index = 0; Index < 3; ++Index)
		{
			// Taken while all three are alive; after the collection the raw pointers in Chain may
			// be dangling and can only be compared, not followed.
			Weak[Index] = Chain[Index];
		}

		if (Case.How == EMark::PendingKill)
		{
			Chain[Case.Marked]->MarkPendingKill();
		}
		else
		{
			Chain[Case.Marked]->ConditionalBeginDestroy();
		}
		CollectGarbage();

		for (int32 Index = 0; Index < 3; ++Index)
		{
			EXPECT_EQ(Weak[Index].IsStale(), Case.bGone[Index]) << "marked " << Case.Marked << ", object " << Index;
		}
		// Holder lies outside the chain and survives each case. Its reference is cleared when
		// Inner is freed, even if Inner was only swept up with Outer, and is left alone when just
		// Innermost goes.
		EXPECT_EQ(Holder->Other, Case.bGone[1] ? nullptr : Chain[1]) << "marked " << Case.Marked;
		// Whatever survives still walks its outer chain.
		for (int32 Index = 0; Index < 3; ++Index)
		{
			if (UReflectionTestObject* Survivor = Weak[Index].Get(true))
			{
				EXPECT_TRUE(Survivor->GetPathName().EndsWith(Survivor->GetName())) << "object " << Index;
				// An object does not count as being within itself, so this is false for Outer and
				// true for those below it. Outer is alive whenever anything in the chain is, which
				// keeps Chain[0] usable here.
				EXPECT_EQ(Survivor->IsIn(Chain[0]), Index > 0) << "object " << Index;
				int32 LiveWithin = 0;
				for (int32 Inner = Index + 1; Inner < 3; ++Inner)
				{
					// Counts the deeper objects that should have survived. With Innermost marked,
					// Outer expects 1 and Inner expects 0, so a freed object left in the outer's
					// records would show.
					LiveWithin += Case.bGone[Inner] ? 0 : 1;
				}
				TArray<UObject*> Within;
				GetObjectsWithOuter(Survivor, Within);
				EXPECT_EQ(Within.Num(), LiveWithin) << "object " << Index;
			}
		}
		// Clears the case away before the next one. Marking Outer is enough for the chain, since
		// its contents are freed with it.
		Holder->MarkPendingKill();
		if (UReflectionTestObject* Outer = Weak[0].Get(true))
		{
			Outer->MarkPendingKill();
		}
		CollectGarbage();
	}
}

TEST(ObjectModelTest, ObjectsAreFoundByOuterAndNameWhileTheyLive)
{
	// Names need to be unique only within an outer, so both packages can hold an object called
	// FindProbe.
	UPackage* First = CreatePackage(nullptr, TEXT("/Game/FindProbeFirst"));
	UPackage* Second = CreatePackage(nullptr, TEXT("/Game/FindProbeSecond"));
	const FName Name(TEXT("FindProbe"));
	UReflectionTestObject* InFirst = NewObject<UReflectionTestObject>(First, UReflectionTestObject::StaticClass(), Name);
	UReflectionTestObject* InSecond = NewObject<UReflectionTestObject>(Second, UReflectionTestObject::StaticClass(), Name);
	ASSERT_NE(InFirst, nullptr);
	ASSERT_NE(InSecond, nullptr);

	EXPECT_EQ(StaticFindObjectFast(nullptr, First, Name), InFirst);
	EXPECT_EQ(StaticFindObjectFast(nullptr, Second, Name), InSecond);
	EXPECT_EQ(StaticFindObjectFast(UReflectionTestObject::StaticClass(), Second, Name, true), InSecond);
	// The class narrows the search: the name and outer match, but the object is not a package.
	EXPECT_EQ(StaticFindObjectFast(UPackage::StaticClass(), Second, Name), nullptr);
	// With a null outer and the last argument set, objects in any outer match. Two do, and the one
	// created earlier is expected.
	EXPECT_EQ(StaticFindObjectFast(nullptr, nullptr, Name, false, true), InFirst);
	// Class objects move into their package after they are made; they are found there.
	EXPECT_EQ(FindClassByName(TEXT("/Script/CoreUObject.Object")), UObject::StaticClass());
	// Without that last argument, a null outer does not reach into packages, so the class object
	// stays unfound under its bare name.
	EXPECT_EQ(StaticFindObjectFast(nullptr, nullptr, FName(TEXT("Object"))), nullptr);

	InFirst->MarkPendingKill();
	CollectGarbage();
	EXPECT_EQ(StaticFindObjectFast(nullptr, First, Name), nullptr);
	EXPECT_EQ(StaticFindObjectFast(nullptr, nullptr, Name, false, true), InSecond);
	// The freed object's slot and name are taken again; only the new object is found.
	UReflectionTestObject* Again = NewObject<UReflectionTestObject>(First, UReflectionTestObject::StaticClass(), Name);
	EXPECT_EQ(StaticFindObjectFast(nullptr, First, Name), Again);
	// Again is the newer of the two matches, so the search across outers still gives InSecond even
	// though Again took over a freed slot.
	EXPECT_EQ(StaticFindObjectFast(nullptr, nullptr, Name, false, true), InSecond);

	// The objects inside are not marked themselves; they have to disappear from the lookup because
	// their packages are freed.
	First->MarkPendingKill();
	Second->MarkPendingKill();
	CollectGarbage();
	EXPECT_EQ(StaticFindObjectFast(nullptr, nullptr, Name, false, true), nullptr);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/FindProbeFirst")), nullptr);
}

namespace
{
	// The log sink is a plain function with no state of its own, so it hands the message to the
	// test through this static.
	FString& LastLoggedError()
	{
		static FString Message;
		return Message;
	}

	void RecordError(const FLogCategory&, ELogVerbosity::Type Verbosity, const FString& Message)
	{
		// Keeps errors and whatever ranks below Error in the enum, and ignores the rest. A later
		// message replaces an earlier one.
		if (Verbosity <= ELogVerbosity::Error)
		{
			LastLoggedError() = Message;
		}
	}
}

TEST(ObjectModelTest, NoTwoLiveObjectsShareAnOuterAndAName)
{
	enum class EHolder
	{
		Alive,
		PendingKill,
		BeginDestroyed,
	};
	struct FCase
	{
		EHolder Holder;
		bool bCreated;
	};
	const FCase Cases[] = {
		{EHolder::Alive, false},
		{EHolder::PendingKill, true},
		{EHolder::BeginDestroyed, true},
	};
	const FName Name(TEXT("Taken"));
	for (const FCase& Case : Cases)
	{
		UPackage* Package = CreatePackage(nullptr, TEXT("/Game/NameProbe"));
		UReflectionTestObject* Holder = NewObject<UReflectionTestObject>(Package, UReflectionTestObject::StaticClass(), Name);
		ASSERT_NE(Holder, nullptr);
		if (Case.Holder == EHolder::PendingKill)
		{
			Holder->MarkPendingKill();
		}
		else if (Case.Holder == EHolder::BeginDestroyed)
		{
			Holder->ConditionalBeginDestroy();
		}

		// Emptied for each case, so that a message left by the previous one can neither fail nor
		// satisfy the checks below.
		LastLoggedError().Empty();
		// The sink is swapped only around the creation and restored before the first assertion,
		// because a failing ASSERT returns from the test and would leave it installed.
		const FLogSink Previous = FLog::SetSink(&RecordError);
		UObject* Made = NewObject<UObject>(Package, UReflectionTestObject::StaticClass(), Name);
		FLog::SetSink(Previous);

		const int32 Label = static_cast<int32>(Case.Holder);
		if (Case.bCreated)
		{
			ASSERT_NE(Made, nullptr) << Label;
			EXPECT_TRUE(LastLoggedError().IsEmpty()) << Label << ": " << LastLoggedError().ToUtf8();
			EXPECT_EQ(StaticFindObjectFast(nullptr, Package, Name), Made) << Label;
			// The dying holder gave its name up.
			EXPECT_STRNE(*Holder->GetName(), TEXT("Taken")) << Label;
			// The dying holder is renamed and not dropped from the lookup: it can still be found,
			// under its new name, until it is collected.
			EXPECT_EQ(StaticFindObjectFast(nullptr, Package, Holder->GetFName()), Holder) << Label;
		}
		else
		{
			EXPECT_EQ(Made, nullptr) << Label;
			EXPECT_STREQ(*LastLoggedError(), TEXT("Cannot create the ReflectionTestObject Taken: ReflectionTestObject holds that name in /Game/NameProbe already")) << Label;
			// The refused creation must leave the living holder in place under its name.
			EXPECT_EQ(StaticFindObjectFast(nullptr, Package, Name), Holder) << Label;
		}
		// Each pair is compared once. For a dying holder the list can contain both it and its
		// replacement, and their names must differ.
		TArray<UObject*> Within;
		GetObjectsWithOuter(Package, Within);
		for (int32 Index = 0; Index < Within.Num(); ++Index)
		{
			for (int32 Other = Index + 1; Other < Within.Num(); ++Other)
			{
				EXPECT_NE(Within[Index]->GetFName(), Within[Other]->GetFName()) << Label;
			}
		}
		// Each case uses the same package path and name, so the package and its contents must be
		// gone before the next one begins.
		Package->MarkPendingKill();
		CollectGarbage();
	}
}

TEST(ObjectModelTest, AReferenceWrittenThroughItsPropertyReadsBackTyped)
{
	// The object model stores references through UObject** into members of derived pointer
	// types; a typed read next to such a store must see it.
	UReflectionTestObject* Holder = NewObject<UReflectionTestObject>();
	UReflectionTestObject* First = NewObject<UReflectionTestObject>();
	UReflectionTestObject* Second = NewObject<UReflectionTestObject>();
	const UObjectProperty* Property = CastChecked<UObjectProperty>(FindField(UReflectionTestObject::StaticClass(), FName(TEXT("Other"))));
	// Ends with null, so clearing a reference through the property is covered as well as replacing
	// one.
	for (UReflectionTestObject* Written : {Second, First, static_cast<UReflectionTestObject*>(nullptr)})
	{
		// First stores a different value through the typed member: First before Second is written,
		// Second before First, and First before null. A read that missed the untyped store would
		// return this value and fail.
		Holder->Other = Written == First ? Second : First;
		*Property->ContainerPtrToValuePtr<UObject*>(Holder) = Written;
		// Read straight after the store. A compiler that assumes the two pointer types never share
		// memory could reuse the earlier typed value at this point.
		UReflectionTestObject* const Read = Holder->Other;
		EXPECT_EQ(Read, Written);
	}
	Holder->MarkPendingKill();
	First->MarkPendingKill();
	Second->MarkPendingKill();
	CollectGarbage();
}
