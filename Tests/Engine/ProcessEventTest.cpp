/*
 * Follows events from a native call to whichever body should run: an implementation supplied by a
 * content class, the native one, or neither. Content classes are built at run time as children of
 * the reflected test class, and their handlers write to a shared log. Native bodies record their
 * values on the object itself, so a test can tell from the two records which path was taken. The
 * remaining tests cover objects being destroyed, endless recursion and a missing function.
 */
#include <gtest/gtest.h>

#include "ReflectionTestObject.h"
#include "UObject/ContentScript.h"

namespace
{
	// A content class whose event implementations record what they receive.
	struct FRecordingContent
	{
		// A function-local static, reachable from handlers that capture nothing. It lives as long
		// as the process, so tests reset it before they use it.
		static TArray<FString>& Log()
		{
			static TArray<FString> Entries;
			return Entries;
		}

		// Registers only the requested handlers, so an event left out falls back to the behaviour
		// of the parent class. The handlers look up their arguments by parameter name, which must
		// match the native declaration.
		static UClass* Build(const TCHAR* Name, bool bImplementNative, bool bImplementImplementable)
		{
			FContentClassBuilder Builder(Name, UReflectionTestObject::StaticClass());
			if (bImplementNative)
			{
				Builder.Implement(TEXT("NativeEvent"), [](FContentFrame& Frame) {
					Log().Add(FString::Printf(TEXT("content native %d"), Frame.GetParm(TEXT("Value")).GetInt()));
				});
			}
			if (bImplementImplementable)
			{
				Builder.Implement(TEXT("ImplementableEvent"), [](FContentFrame& Frame) {
					Log().Add(FString::Printf(TEXT("content implementable %.2f"), Frame.GetParm(TEXT("dt")).GetFloat()));
				});
			}
			return Builder.Build();
		}
	};
}

TEST(ProcessEventTest, EventsRunTheContentImplementationOrTheNativeBody)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bContentNative;
		bool bContentImplementable;
		TArray<FString> ExpectedLog;
		int32 ExpectedNativeCalls;
	};
	// A content body replaces the native one instead of running beside it. For BP_NativeOnly,
	// NativeEvent(4) logs "content native 4" and leaves the native count at 0, while
	// ImplementableEvent(0.25) logs nothing.
	const FCase Cases[] = {
		{TEXT("BP_NoEvents"), false, false, {}, 1},
		{TEXT("BP_NativeOnly"), true, false, {TEXT("content native 4")}, 0},
		{TEXT("BP_ImplementableOnly"), false, true, {TEXT("content implementable 0.25")}, 1},
		{TEXT("BP_Both"), true, true, {TEXT("content native 4"), TEXT("content implementable 0.25")}, 0},
	};
	for (const FCase& Case : Cases)
	{
		FRecordingContent::Log().Reset();
		UClass* Class = FRecordingContent::Build(Case.Name, Case.bContentNative, Case.bContentImplementable);
		ASSERT_NE(Class, nullptr) << *FContent::GetLastError().ToUtf8().c_str();
		UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, Class);
		Object->NativeEvent(4);
		Object->ImplementableEvent(0.25f);
		EXPECT_EQ(FRecordingContent::Log(), Case.ExpectedLog) << Case.Name;
		EXPECT_EQ(Object->NativeEventValues.Num(), Case.ExpectedNativeCalls) << Case.Name;
	}
}

TEST(ProcessEventTest, NativeClassWithoutContentRunsTheNativeBodyAndSkipsImplementableEvents)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	Object->NativeEvent(9);
	// There is no body of either kind to run, so this call just has to return.
	Object->ImplementableEvent(1.f);
	ASSERT_EQ(Object->NativeEventValues.Num(), 1);
	EXPECT_EQ(Object->NativeEventValues[0], 9);
}

TEST(ProcessEventTest, ObjectBeingDestroyedRunsNothing)
{
	FRecordingContent::Log().Reset();
	UClass* Class = FRecordingContent::Build(TEXT("BP_Doomed"), true, true);
	// Covers both states an object can be in on its way out: merely marked, and with destruction
	// already begun. Neither content nor native bodies may run in them.
	for (const bool bBeginDestroy : {false, true})
	{
		UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, Class);
		UReflectionTestObject* Native = NewObject<UReflectionTestObject>();
		if (bBeginDestroy)
		{
			Object->ConditionalBeginDestroy();
			Native->ConditionalBeginDestroy();
		}
		else
		{
			Object->MarkPendingKill();
			Native->MarkPendingKill();
		}
		Object->NativeEvent(1);
		Object->ImplementableEvent(1.f);
		Native->NativeEvent(1);
		EXPECT_TRUE(FRecordingContent::Log().Num() == 0);
		EXPECT_EQ(Native->NativeEventValues.Num(), 0);
	}
	CollectGarbage();
}

TEST(ProcessEventTest, DepthGuardEndsRunawayReentry)
{
	// Static so that the handler can count without a capture, and set to zero separately because
	// the initializer runs only once per process.
	static int32 Calls = 0;
	Calls = 0;
	UClass* Class = FContentClassBuilder(TEXT("BP_Recursive"), UReflectionTestObject::StaticClass())
		.Implement(TEXT("NativeEvent"), [](FContentFrame& Frame) {
			++Calls;
			// Calls the event on the same object again, so each run goes one level deeper until
			// the guard refuses.
			Frame.GetSelf<UReflectionTestObject>()->NativeEvent(1);
		})
		.Build();
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, Class);
	const int32 OverflowsBefore = UObject::GetProcessEventOverflowCount();
	Object->NativeEvent(1);
	// Calls up to the limit run, and the next one is refused and counted as a single overflow. The
	// refusal returns normally, so the stack unwinds and the depth ends at 0.
	EXPECT_EQ(Calls, UObject::MaxProcessEventDepth);
	EXPECT_EQ(UObject::GetProcessEventOverflowCount(), OverflowsBefore + 1);
	EXPECT_EQ(UObject::GetProcessEventDepth(), 0);
}

TEST(ProcessEventDeathTest, MissingEventFunctionIsFatal)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, UReflectionTestObject::StaticClass(), FName(TEXT("Lonely")));
	// GoogleTest runs the statement in a child process and matches the text against its error
	// output. The message includes the object's name, which is why the object was given one.
	EXPECT_DEATH(Object->FindFunctionChecked(FName(TEXT("NoSuchEvent"))), "Failed to find function NoSuchEvent in Lonely");
}
