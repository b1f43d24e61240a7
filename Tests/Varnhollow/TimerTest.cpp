/*
 * Checks a timer that turns accumulated frame time into a fraction of its run time, caps it at 1
 * and broadcasts it on each tick. The fixture sets the application's frame delta, creates a timer
 * and binds a content listener to onTimerEnd; its helpers then call the timer by function name.
 * Tests compare three views of the same value: what TickTimer returns, what GetPercentage reads
 * afterwards and what the listener recorded. Comparisons are exact, because rounding, NaN and
 * signed zero are part of the behaviour under test.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Misc/App.h"
#include "ReflectionExpectations.h"
#include "Timer.h"
#include "UObject/ContentScript.h"

using namespace ReflectionExpectations;

namespace
{
	// NaN is unequal to itself, so results are tested with std::isnan instead of EXPECT_EQ.
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const float Infinity = std::numeric_limits<float>::infinity();

	// Content that records every fraction the timer broadcasts.
	class FTimerListener
	{
	public:
		// One list shared by all listeners, held in a static so that the captureless handler can
		// reach it.
		static TArray<float>& Received()
		{
			static TArray<float> Values;
			return Values;
		}

		// Builds the listener class once but empties the shared list on every call, so a test
		// starts without the fractions of the one before.
		static UObject* Create()
		{
			static UClass* Class = nullptr;
			if (!Class)
			{
				// The handler takes its signature from the delegate itself, so the two agree on
				// the parameter that the handler reads by name.
				UFunction* Signature = CastChecked<UMulticastDelegateProperty>(FindField(UTimer::StaticClass(), FName(TEXT("onTimerEnd"))))->SignatureFunction;
				Class = FContentClassBuilder(TEXT("BP_TimerListener"), UObject::StaticClass())
					.Function(TEXT("OnFraction"), Signature, [](FContentFrame& Frame) { Received().Add(Frame.GetParm(TEXT("percentageComplete")).GetFloat()); })
					.Build();
			}
			Received().Reset();
			return NewObject<UObject>(nullptr, Class);
		}
	};

	class TimerTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// The delta is static application state that some tests change, so it is set again
			// before each test.
			FApp::SetDeltaTime(0.5);
			Timer = NewObject<UTimer>();
			Listener = FTimerListener::Create();
			ASSERT_TRUE(FContent::Bind(nullptr, Timer, FName(TEXT("onTimerEnd")), Listener, FName(TEXT("OnFraction"))));
		}

		float Percentage() const
		{
			FContentValue Result;
			// EXPECT rather than ASSERT, because gtest's fatal assertions need a function that
			// returns void.
			EXPECT_TRUE(FContent::Call(nullptr, Timer, FName(TEXT("GetPercentage")), {}, &Result));
			return Result.GetFloat();
		}

		float Tick()
		{
			FContentValue Result;
			EXPECT_TRUE(FContent::Call(nullptr, Timer, FName(TEXT("TickTimer")), {}, &Result));
			return Result.GetFloat();
		}

		void Start(float RunTime)
		{
			EXPECT_TRUE(FContent::Call(nullptr, Timer, FName(TEXT("Start")), {RunTime}));
		}

		UTimer* Timer = nullptr;
		UObject* Listener = nullptr;
	};
}

TEST(TimerReflectionTest, InterfaceMatchesTheClassTable)
{
	UClass* Class = FindPackageClass(TEXT("Timer"));
	ASSERT_EQ(Class, UTimer::StaticClass());
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
	ExpectProperties(Class, {
		{TEXT("onTimerEnd"), UMulticastDelegateProperty::StaticClass(), EAccess::Public, EEditing::None, EContentAccess::Assignable},
		{TEXT("onTimerTick"), UMulticastDelegateProperty::StaticClass(), EAccess::Public, EEditing::None, EContentAccess::Assignable},
	});
	ExpectFunctions(Class, {
		{TEXT("GetPercentage"), EKind::PureConst, EAccess::Public, {}, UFloatProperty::StaticClass()},
		{TEXT("Start"), EKind::Callable, EAccess::Public, {{TEXT("timeToRun"), UFloatProperty::StaticClass()}}},
		{TEXT("TickTimer"), EKind::Callable, EAccess::Public, {}, UFloatProperty::StaticClass()},
	});

	UFunction* Signature = CastChecked<UMulticastDelegateProperty>(FindField(Class, FName(TEXT("onTimerEnd"))))->SignatureFunction;
	ASSERT_NE(Signature, nullptr);
	EXPECT_EQ(Signature->GetName(), FString(TEXT("TimerEvent__DelegateSignature")));
	// The signature sits beside the class in the same outer, not inside the class.
	EXPECT_EQ(Signature->GetOuter(), Class->GetOuter());
	ExpectParameters(Signature, {{TEXT("percentageComplete"), UFloatProperty::StaticClass()}}, nullptr, "TimerEvent");
	// Both delegates must share one signature object, not two equal ones.
	EXPECT_EQ(CastChecked<UMulticastDelegateProperty>(FindField(Class, FName(TEXT("onTimerTick"))))->SignatureFunction, Signature);
	EXPECT_TRUE(FindField(Class, FName(TEXT("onTimerEnd")))->HasAnyPropertyFlags(CPF_InstancedReference));
}

TEST_F(TimerTest, NewTimerReportsNaNAndTicksToCompletion)
{
	// Elapsed time and run time are both zero, and 0 / 0 is NaN. One tick makes it 0.5 / 0 = +inf,
	// which the cap turns into 1.
	EXPECT_TRUE(std::isnan(Percentage()));
	EXPECT_EQ(Tick(), 1.f);
	ASSERT_EQ(FTimerListener::Received().Num(), 1);
	EXPECT_EQ(FTimerListener::Received()[0], 1.f);
}

TEST_F(TimerTest, AdvancesOneFrameDeltaPerTickAndKeepsReportingCompletion)
{
	Start(2.f);
	EXPECT_EQ(Tick(), 0.25f);
	EXPECT_EQ(Percentage(), 0.25f);
	// Read twice to show that asking for the fraction does not advance the timer.
	EXPECT_EQ(Percentage(), 0.25f);
	EXPECT_EQ(Tick(), 0.5f);
	EXPECT_EQ(Tick(), 0.75f);
	EXPECT_EQ(Tick(), 1.f);
	// The fifth tick stands at 2.5 s of 2 s, or 1.25, yet reports 1.
	EXPECT_EQ(Tick(), 1.f);
	EXPECT_EQ(Percentage(), 1.f);
	// Five entries for five ticks: completion is broadcast again on the extra tick, and the
	// GetPercentage calls add nothing.
	const TArray<float> Expected = {0.25f, 0.5f, 0.75f, 1.f, 1.f};
	EXPECT_EQ(FTimerListener::Received(), Expected);
}

TEST_F(TimerTest, StartRestartsWithoutBroadcasting)
{
	Start(2.f);
	Tick();
	Tick();
	Start(2.f);
	EXPECT_EQ(Percentage(), 0.f);
	// Still the two ticks from before the restart; neither Start nor GetPercentage broadcasts.
	EXPECT_EQ(FTimerListener::Received().Num(), 2);
	// One delta of 0.5 s over 2 s. Without the reset this third tick would give 0.75.
	EXPECT_EQ(Tick(), 0.25f);
}

TEST_F(TimerTest, ZeroAndRunTimesThatFailTheTestLeaveNoRunTime)
{
	struct FCase
	{
		float RunTime;
		float TickResult;
		bool bPercentageIsNaN;
	};
	// Negative and NaN run times fail the test and are replaced by no run time; zero passes it and
	// is no run time already. Either way zero over zero (NaN) before a tick, and +inf after it.
	const FCase Cases[] = {{-1.f, 1.f, true}, {NaN, 1.f, true}, {0.f, 1.f, true}};
	for (const FCase& Case : Cases)
	{
		Start(Case.RunTime);
		EXPECT_EQ(std::isnan(Percentage()), Case.bPercentageIsNaN) << Case.RunTime;
		EXPECT_EQ(Tick(), Case.TickResult) << Case.RunTime;
		EXPECT_EQ(Percentage(), 1.f) << Case.RunTime;
		EXPECT_EQ(Tick(), 1.f) << Case.RunTime;
	}
}

TEST_F(TimerTest, NegativeZeroRunTimeIsKeptAndGivesNegativeInfinity)
{
	Start(-0.f);
	// 0.5 / -0 is -inf, and a cap from above leaves that alone. Replacing the run time by +0 would
	// give 1 instead.
	EXPECT_EQ(Tick(), -Infinity);
	EXPECT_EQ(Percentage(), -Infinity);
	EXPECT_EQ(FTimerListener::Received().Last(), -Infinity);
}

TEST_F(TimerTest, DeltaTimeAccumulatesInSinglePrecision)
{
	FApp::SetDeltaTime(0.1);
	Start(1.f);
	float Expected = 0.f;
	// Seven steps reach about 0.7 of the 1 s run time, so the cap stays out of the comparison.
	for (int32 Step = 0; Step < 7; ++Step)
	{
		// Mirrors the timer's step: add in double, then round to float, so the rounding error
		// carries over to the next tick.
		Expected = static_cast<float>(static_cast<double>(Expected) + 0.1);
		EXPECT_EQ(Tick(), Expected / 1.f);
	}
}

TEST_F(TimerTest, EachTickFormsTheDoubleSumBeforeRoundingToFloat)
{
	struct FCase
	{
		double Delta;
		float Elapsed[4];
	};
	// Three frames of 1/60 s give the float nearest 0.05 (0x1.99999ap-5), three of 1/30 s the one
	// nearest 0.1; adding the delta already rounded to float lands one step above, 0x1.99999cp-5
	// and 0x1.99999cp-4. The run time of 1 passes the elapsed time through unchanged.
	const FCase Cases[] = {
		{1.0 / 60.0, {0x1.111112p-6f, 0x1.111112p-5f, 0x1.99999ap-5f, 0x1.111112p-4f}},
		{1.0 / 30.0, {0x1.111112p-5f, 0x1.111112p-4f, 0x1.99999ap-4f, 0x1.111112p-3f}},
	};
	for (const FCase& Case : Cases)
	{
		FApp::SetDeltaTime(Case.Delta);
		Start(1.f);
		// The list is compared as a whole below, so the fractions of the previous case must go
		// first.
		FTimerListener::Received().Reset();
		for (int32 Step = 0; Step < 4; ++Step)
		{
			EXPECT_EQ(Tick(), Case.Elapsed[Step]) << Case.Delta << ", tick " << Step + 1;
			EXPECT_EQ(Percentage(), Case.Elapsed[Step]) << Case.Delta << ", tick " << Step + 1;
		}
		EXPECT_EQ(FTimerListener::Received(), TArray<float>(Case.Elapsed, 4)) << Case.Delta;
	}
}

TEST_F(TimerTest, TickHandlerSeesTheReturnedFractionEvenWhenItRestartsTheTimer)
{
	UFunction* Signature = CastChecked<UMulticastDelegateProperty>(FindField(UTimer::StaticClass(), FName(TEXT("onTimerEnd"))))->SignatureFunction;
	// Static so that the handler can reach the timer without a capture.
	static UTimer* Restarted = nullptr;
	Restarted = Timer;
	UClass* Class = FContentClassBuilder(TEXT("BP_Restarter"), UObject::StaticClass())
		.Function(TEXT("OnFraction"), Signature, [](FContentFrame&) { Restarted->Start(10.f); })
		.Build();
	// A second handler beside the recording listener; it restarts the timer in the middle of the
	// broadcast.
	ASSERT_TRUE(FContent::Bind(nullptr, Timer, FName(TEXT("onTimerEnd")), NewObject<UObject>(nullptr, Class), FName(TEXT("OnFraction"))));
	Start(2.f);
	// The fraction 0.5 / 2 is fixed before the broadcast, so the restart changes neither the
	// return value nor what the listener receives.
	EXPECT_EQ(Tick(), 0.25f);
	EXPECT_EQ(FTimerListener::Received().Last(), 0.25f);
	// The restart does take effect on the timer: 0 / 10 is 0.
	EXPECT_EQ(Percentage(), 0.f);
}

TEST_F(TimerTest, TickDelegateIsNeverBroadcast)
{
	// The listener is now bound to both delegates, so a broadcast of onTimerTick would make the
	// count 2.
	ASSERT_TRUE(FContent::Bind(nullptr, Timer, FName(TEXT("onTimerTick")), Listener, FName(TEXT("OnFraction"))));
	Start(1.f);
	Tick();
	EXPECT_EQ(FTimerListener::Received().Num(), 1);
}
