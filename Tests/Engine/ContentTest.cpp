/*
 * Exercises the content scripting layer: classes are built with FContentClassBuilder, objects are
 * created from them, and calls, property access and delegate binding go through the static
 * FContent functions. A refused step shows itself twice, by its result (false or a null class) and
 * by a reason that the tests read from FContent::GetLastError(). That text is shared state, so it
 * has to be read before another step can replace it, and some tests clear it first. Refusals are
 * checked together with their side effects: a refused call or write must leave the object as it
 * was.
 */
#include <gtest/gtest.h>

#include "ReflectionTestObject.h"
#include "UObject/ContentScript.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/UnrealType.h"

namespace
{
	FName N(const TCHAR* Text)
	{
		return FName(Text);
	}

	::testing::AssertionResult RefusedWith(bool bResult, const TCHAR* Fragment)
	{
		// The step has already run while the arguments were evaluated, so the last error read
		// below is the one it left. Testing the result first keeps a message from an earlier step
		// from passing a step that in fact succeeded.
		if (bResult)
		{
			return ::testing::AssertionFailure() << "the step was allowed";
		}
		if (!FContent::GetLastError().Contains(Fragment))
		{
			return ::testing::AssertionFailure() << "message was: " << FContent::GetLastError().ToUtf8();
		}
		return ::testing::AssertionSuccess();
	}

	// A class as generated code would register it: a scoped enum property whose enum gets its
	// "_MAX" entry added, and a byte that holds a plain enum declaring its own, both editable in
	// class defaults and stored after the members of the base.
	UClass* EnumHolderClass()
	{
		// The class is built on the first call and the same pointer is handed out afterwards, so
		// the package, the enums and the class are registered once per process.
		static UClass* Class = nullptr;
		if (Class)
		{
			return Class;
		}
		UPackage* Package = CreatePackage(nullptr, TEXT("/Script/ContentTestEnums"));
		// The three declared entries take 0, 1 and 2. The added entry follows them as
		// ProbeKind_MAX with the value 3, so NUM_KINDS stays an ordinary value although its name
		// sounds like a count.
		UEnum* Kind = UE4CodeGen::ConstructEnum(Package, TEXT("ProbeKind"), UEnum::ECppForm::EnumClass,
			{{TEXT("ProbeKind::SMALL"), 0}, {TEXT("ProbeKind::LARGE"), 1}, {TEXT("ProbeKind::NUM_KINDS"), 2}});
		// This enum brings its own PROBE_MAX, so its highest value is 2 and that entry is the one
		// to be refused as a default.
		UEnum* Mode = UE4CodeGen::ConstructEnum(Package, TEXT("EProbeMode"), UEnum::ECppForm::Regular,
			{{TEXT("PROBE_Slow"), 0}, {TEXT("PROBE_Fast"), 1}, {TEXT("PROBE_MAX"), 2}});
		UClass* Base = UReflectionTestObject::StaticClass();
		Class = static_cast<UClass*>(StaticConstructObject_Internal(UClass::StaticClass(), Package, FName(TEXT("EnumHolder")), RF_Public | RF_Transient | RF_MarkAsNative));
		// The two new bytes start where the base ends: Kind lies at Offset and Mode at Offset + 1,
		// which is why the size set below is Offset + 2. Adding a property means raising that size
		// too, or the property would lie beyond the object.
		const int32 Offset = Base->GetPropertiesSize();
		Class->SetSuperStruct(Base);
		Class->SetPropertiesSize(Offset + 2, Base->GetMinAlignment());
		// The constructor is the one of the base, so it sets up the base members and knows nothing
		// of the two added bytes.
		Class->ClassConstructor = Base->ClassConstructor;
		Class->ClassFlags = CLASS_Native;
		UE4CodeGen::AddEnumProperty(Class, TEXT("Kind"), Offset, CPF_Edit | CPF_DisableEditOnInstance, Kind, 1);
		UE4CodeGen::AddByteProperty(Class, TEXT("Mode"), Offset + 1, CPF_Edit | CPF_DisableEditOnInstance, Mode);
		// Linking comes last because it works on the finished class: the super class, the size and
		// both properties must be in place by then.
		Class->StaticLink();
		return Class;
	}
}

TEST(ContentTest, ContentClassDefaultsReachNewInstances)
{
	UClass* Class = FContentClassBuilder(TEXT("BP_Configured"), UReflectionTestObject::StaticClass())
		.Default(TEXT("Scale"), 4.f)
		.Default(TEXT("Label"), FName(TEXT("Bird")))
		.Build();
	ASSERT_NE(Class, nullptr) << FContent::GetLastError().ToUtf8();
	EXPECT_EQ(Class->GetName(), FString(TEXT("BP_Configured_C")));
	EXPECT_TRUE(Class->IsChildOf(UReflectionTestObject::StaticClass()));

	UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, Class);
	// An object of the plain native class starts with a Scale of 1.5, so 4 can only come from the
	// class default given to the builder.
	EXPECT_FLOAT_EQ(Object->Scale, 4.f);
	FContentValue Label;
	// The object is passed as its own caller because Label is protected; with a null caller the
	// same read is refused.
	ASSERT_TRUE(FContent::Get(Object, Object, N(TEXT("Label")), Label));
	EXPECT_EQ(Label.GetName(), FName(TEXT("Bird")));
	// Counter was given no default, so it keeps the 7 that the native class starts with.
	EXPECT_EQ(Object->Counter, 7);
}

TEST(ContentTest, ClassBuildingRefusesWhatTheFlagsForbid)
{
	struct FCase
	{
		const TCHAR* Member;
		bool bDefault;
		FContentValue Value;
		const TCHAR* Fragment;
	};
	// Counter and bFlag get values of the right type, so the edit flag alone decides. Scale is
	// editable but gets the integer 3, which is refused rather than converted to 3.0. The last two
	// rows go through Implement and leave Value empty.
	const FCase Cases[] = {
		{TEXT("Counter"), true, 3, TEXT("ReflectionTestObject::Counter is not editable in class defaults")},
		{TEXT("bFlag"), true, true, TEXT("ReflectionTestObject::bFlag is not editable in class defaults")},
		{TEXT("Scale"), true, 3, TEXT("expects a float, got a int32")},
		{TEXT("Missing"), true, 1.f, TEXT("has no property 'Missing'")},
		{TEXT("Add"), false, FContentValue(), TEXT("ReflectionTestObject::Add is not an event")},
		{TEXT("NativeOnly"), false, FContentValue(), TEXT("has no function 'NativeOnly'")},
	};
	for (const FCase& Case : Cases)
	{
		// A fresh builder for each row keeps the refusal of one row from showing up in the next.
		FContentClassBuilder Builder(TEXT("BP_Refused"), UReflectionTestObject::StaticClass());
		if (Case.bDefault)
		{
			Builder.Default(Case.Member, Case.Value);
		}
		else
		{
			Builder.Implement(Case.Member, [](FContentFrame&) {});
		}
		// The results of Default and Implement are not looked at: a bad step surfaces at Build,
		// which returns null and leaves the reason.
		EXPECT_TRUE(RefusedWith(Builder.Build() != nullptr, Case.Fragment)) << Case.Member;
		EXPECT_TRUE(FContent::GetLastError().Contains(TEXT("BP_Refused"))) << FContent::GetLastError().ToUtf8();
	}
}

TEST(ContentTest, CallsRunNativeBodiesWithCheckedArguments)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	FContentValue Result;
	ASSERT_TRUE(FContent::Call(nullptr, Object, N(TEXT("Add")), {2, 3}, &Result));
	EXPECT_EQ(Result.GetInt(), 5);
	ASSERT_TRUE(FContent::Call(nullptr, Object, N(TEXT("GetScale")), {}, &Result));
	EXPECT_FLOAT_EQ(Result.GetFloat(), 1.5f);

	// StaticCalls belongs to the class and outlives a single test, so the result is compared with
	// the count just before the call: from 4 it has to become 5.
	const int32 Before = UReflectionTestObject::StaticCalls;
	ASSERT_TRUE(FContent::CallStatic(nullptr, UReflectionTestObject::StaticClass(), N(TEXT("CountCalls")), {}, &Result));
	EXPECT_EQ(Result.GetInt(), Before + 1);

	// The refusals differ in their cause: a wrong number of arguments, a float where an int32 is
	// due, an unknown function, a null target, and a function that exists but may not be called
	// from content.
	EXPECT_TRUE(RefusedWith(FContent::Call(nullptr, Object, N(TEXT("Add")), {2}), TEXT("ReflectionTestObject::Add takes 2 arguments, not 1")));
	EXPECT_TRUE(RefusedWith(FContent::Call(nullptr, Object, N(TEXT("Add")), {2, 3.f}), TEXT("argument 'B': expects a int32, got a float")));
	EXPECT_TRUE(RefusedWith(FContent::Call(nullptr, Object, N(TEXT("NativeOnly"))), TEXT("ReflectionTestObject has no function 'NativeOnly'")));
	EXPECT_TRUE(RefusedWith(FContent::Call(nullptr, nullptr, N(TEXT("Add")), {1, 2}), TEXT("Accessed None")));
	EXPECT_TRUE(RefusedWith(FContent::Call(nullptr, Object, N(TEXT("NativeEvent")), {1}), TEXT("ReflectionTestObject::NativeEvent is not callable")));
}

TEST(ContentTest, ProtectedMembersAreReachableOnlyFromDerivedContent)
{
	UClass* Derived = FContentClassBuilder(TEXT("BP_Insider"), UReflectionTestObject::StaticClass()).Build();
	UReflectionTestObject* Insider = NewObject<UReflectionTestObject>(nullptr, Derived);
	UReflectionTestObject* Stranger = NewObject<UReflectionTestObject>();

	// The first argument is the calling object and the second the target. With a null caller the
	// body does not run and Counter stays 7; with the object calling itself it runs and Counter
	// becomes 8.
	EXPECT_TRUE(RefusedWith(FContent::Call(nullptr, Insider, N(TEXT("ProtectedCall"))), TEXT("ReflectionTestObject::ProtectedCall is protected")));
	EXPECT_EQ(Insider->Counter, 7);
	EXPECT_TRUE(FContent::Call(Insider, Insider, N(TEXT("ProtectedCall"))));
	EXPECT_EQ(Insider->Counter, 8);
	// Any object of the class may be the target: protection is about whose code calls.
	EXPECT_TRUE(FContent::Call(Insider, Stranger, N(TEXT("ProtectedCall"))));

	FContentValue Value;
	EXPECT_TRUE(RefusedWith(FContent::Get(nullptr, Insider, N(TEXT("Label")), Value), TEXT("ReflectionTestObject::Label is protected")));
	// Editing and run-time access are separate rights: bFlag cannot be given a class default, yet
	// content derived from the class may set it.
	EXPECT_TRUE(FContent::Set(Insider, Insider, N(TEXT("bFlag")), true));
}

TEST(ContentTest, PropertyAccessFollowsTheFlags)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	FContentValue Value;
	ASSERT_TRUE(FContent::Get(nullptr, Object, N(TEXT("Counter")), Value));
	EXPECT_EQ(Value.GetInt(), 7);
	EXPECT_TRUE(FContent::Set(nullptr, Object, N(TEXT("Scale")), 2.f));
	EXPECT_FLOAT_EQ(Object->Scale, 2.f);

	// The same property was just read without trouble, so reading and writing are checked apart.
	// The value is compared again to show that the refused write changed nothing.
	EXPECT_TRUE(RefusedWith(FContent::Set(nullptr, Object, N(TEXT("Counter")), 1), TEXT("ReflectionTestObject::Counter is read-only")));
	EXPECT_EQ(Object->Counter, 7);
	EXPECT_TRUE(RefusedWith(FContent::Get(nullptr, Object, N(TEXT("NotAssignable")), Value), TEXT("ReflectionTestObject::NotAssignable is not visible")));
	EXPECT_TRUE(RefusedWith(FContent::Set(nullptr, Object, N(TEXT("Other")), Object), TEXT("ReflectionTestObject::Other is read-only")));
	EXPECT_TRUE(RefusedWith(FContent::Set(nullptr, Object, N(TEXT("Scale")), true), TEXT("expects a float, got a bool")));
}

TEST(ContentTest, BindingNeedsAnAssignableDelegateAndAMatchingHandler)
{
	UReflectionTestObject* Source = NewObject<UReflectionTestObject>();
	UReflectionTestObject* Listener = NewObject<UReflectionTestObject>();
	ASSERT_TRUE(FContent::Bind(nullptr, Source, N(TEXT("OnValue")), Listener, N(TEXT("HandleValue"))));
	Source->OnValue.Broadcast(11);
	ASSERT_EQ(Listener->HandledValues.Num(), 1);
	EXPECT_EQ(Listener->HandledValues[0], 11);

	// Each row breaks one condition: the delegate is not assignable, the handler has another
	// signature, the handler does not exist, or the property is no assignable delegate at all.
	EXPECT_TRUE(RefusedWith(FContent::Bind(nullptr, Source, N(TEXT("NotAssignable")), Listener, N(TEXT("HandleValue"))), TEXT("ReflectionTestObject::NotAssignable is not assignable")));
	EXPECT_TRUE(RefusedWith(FContent::Bind(nullptr, Source, N(TEXT("OnValue")), Listener, N(TEXT("HandleSignal"))), TEXT("does not match the signature")));
	EXPECT_TRUE(RefusedWith(FContent::Bind(nullptr, Source, N(TEXT("OnValue")), Listener, N(TEXT("Nothing"))), TEXT("has no function 'Nothing'")));
	EXPECT_TRUE(RefusedWith(FContent::Bind(nullptr, Source, N(TEXT("Scale")), Listener, N(TEXT("HandleValue"))), TEXT("ReflectionTestObject::Scale is not assignable")));

	ASSERT_TRUE(FContent::Unbind(nullptr, Source, N(TEXT("OnValue")), Listener, N(TEXT("HandleValue"))));
	// The listener still holds the 11 from the first broadcast, so a count of 1 proves that 12 did
	// not reach it.
	Source->OnValue.Broadcast(12);
	EXPECT_EQ(Listener->HandledValues.Num(), 1);
}

TEST(ContentTest, CallsOnAnObjectBeingDestroyedAreRefused)
{
	// The two marks are different stages on the way out of an object, and a call must be refused
	// at either of them.
	enum class EMark
	{
		PendingKill,
		BeginDestroy,
	};
	UClass* ContentClass = FContentClassBuilder(TEXT("BP_Doomed"), UReflectionTestObject::StaticClass()).Build();
	ASSERT_NE(ContentClass, nullptr) << FContent::GetLastError().ToUtf8();
	struct FCase
	{
		UClass* Class;
		EMark Mark;
		const TCHAR* ClassName;
	};
	const FCase Cases[] = {
		{UReflectionTestObject::StaticClass(), EMark::PendingKill, TEXT("ReflectionTestObject")},
		{UReflectionTestObject::StaticClass(), EMark::BeginDestroy, TEXT("ReflectionTestObject")},
		{ContentClass, EMark::PendingKill, TEXT("BP_Doomed_C")},
	};
	for (const FCase& Case : Cases)
	{
		// The name is fixed because the expected message contains it. Every row uses it again,
		// which is why the loop ends with a garbage collection that clears the old object away.
		UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, Case.Class, FName(TEXT("DoomedTarget")));
		ASSERT_NE(Object, nullptr);
		if (Case.Mark == EMark::PendingKill)
		{
			Object->MarkPendingKill();
		}
		else
		{
			Object->ConditionalBeginDestroy();
		}
		// Without this, a row could pass on the message left by the row before it.
		FContent::ClearLastError();
		EXPECT_FALSE(FContent::Call(nullptr, Object, N(TEXT("HandleValue")), {4})) << Case.ClassName;
		// The message names two classes: the one that declares the function, and the one of the
		// object. They differ in the last row, where the object is a BP_Doomed_C.
		const FString Expected = FString::Printf(TEXT("ReflectionTestObject::HandleValue cannot run on the %s DoomedTarget, which is being destroyed"), Case.ClassName);
		EXPECT_STREQ(*FContent::GetLastError(), *Expected);
		EXPECT_EQ(Object->HandledValues.Num(), 0) << Case.ClassName;
		CollectGarbage();
	}
}

TEST(ContentTest, EnumDefaultsRefuseTheCountingMaxEntry)
{
	struct FCase
	{
		const TCHAR* Property;
		uint8 Value;
		const TCHAR* Refusal;
	};
	// A null Refusal means that the build must succeed. For Kind, 2 is a declared entry and
	// passes, 3 is the added _MAX entry, and 4 lies beyond the enum and so has no entry name in
	// its message. For Mode, 2 is refused although the enum itself declares it.
	const FCase Cases[] = {
		{TEXT("Kind"), 0, nullptr},
		{TEXT("Kind"), 2, nullptr},
		{TEXT("Kind"), 3, TEXT("BP_EnumDefault_C: default of EnumHolder::Kind 3 is ProbeKind::ProbeKind_MAX, which is no value of ProbeKind")},
		{TEXT("Kind"), 4, TEXT("BP_EnumDefault_C: default of EnumHolder::Kind 4 is no value of ProbeKind")},
		{TEXT("Mode"), 1, nullptr},
		{TEXT("Mode"), 2, TEXT("BP_EnumDefault_C: default of EnumHolder::Mode 2 is PROBE_MAX, which is no value of EProbeMode")},
	};
	UClass* Holder = EnumHolderClass();
	// Three declared entries plus the added one make 4. Without the added entry the row for the
	// value 3 would test something else.
	ASSERT_EQ(CastChecked<UEnumProperty>(FindField(Holder, N(TEXT("Kind"))))->Enum->NumEnums(), 4);
	for (const FCase& Case : Cases)
	{
		FContent::ClearLastError();
		UClass* Class = FContentClassBuilder(TEXT("BP_EnumDefault"), Holder).Default(Case.Property, FContentValue(Case.Value)).Build();
		if (!Case.Refusal)
		{
			ASSERT_NE(Class, nullptr) << FContent::GetLastError().ToUtf8();
			UObject* Object = NewObject<UObject>(nullptr, Class);
			UProperty* Property = FindField(Class, FName(Case.Property));
			// The byte is read through the property's offset, since no C++ type has a member for
			// it.
			EXPECT_EQ(*Property->ContainerPtrToValuePtr<uint8>(Object), Case.Value) << Case.Property;
			continue;
		}
		EXPECT_EQ(Class, nullptr) << Case.Property << " " << static_cast<int32>(Case.Value);
		EXPECT_STREQ(*FContent::GetLastError(), Case.Refusal);
	}
}

TEST(ContentTest, ACallTheDepthGuardWouldDropIsRefused)
{
	// The lambda captures nothing and reaches these because they are static. Being static they
	// also survive the test, so they are reset below for a repeated run.
	static int32 Refusals = 0;
	static FString Refusal;
	Refusals = 0;
	Refusal.Empty();
	// Each run of the event calls a function from content and then raises itself again, until the
	// guard stops the nesting: the call made at the deepest level cannot run.
	UClass* Class = FContentClassBuilder(TEXT("BP_CallsAtEveryDepth"), UReflectionTestObject::StaticClass())
		.Implement(TEXT("NativeEvent"), [](FContentFrame& Frame) {
			UReflectionTestObject* Self = Frame.GetSelf<UReflectionTestObject>();
			if (!FContent::Call(Self, Self, FName(TEXT("HandleValue")), {UObject::GetProcessEventDepth()}))
			{
				++Refusals;
				Refusal = FContent::GetLastError();
			}
			// The event has no stopping condition of its own; the depth guard alone ends the
			// recursion.
			Self->NativeEvent(1);
		})
		.Build();
	ASSERT_NE(Class, nullptr) << FContent::GetLastError().ToUtf8();
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, Class);
	Object->NativeEvent(1);
	// A call made by the event runs one level deeper than the event itself. With a limit of 250,
	// the events at depths 1 to 249 get their call through, and the one at depth 250 is refused:
	// 249 handled values and one refusal.
	EXPECT_EQ(Object->HandledValues.Num(), UObject::MaxProcessEventDepth - 1);
	EXPECT_EQ(Refusals, 1);
	EXPECT_STREQ(*Refusal, TEXT("ReflectionTestObject::HandleValue cannot run: calls are nested 250 deep"));
	CollectGarbage();
}
