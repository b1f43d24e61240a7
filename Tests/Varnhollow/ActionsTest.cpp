/*
 * Checks three classes through their reflection data, then drives a timer action by hand to see
 * when it reports completion. The callback is a plain function pointer that cannot carry state, so
 * its calls land in one function-local static list, which the test empties before it counts.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ActionBase.h"
#include "DataCollector.h"
#include "ReflectionExpectations.h"
#include "TimerAction.h"

using namespace ReflectionExpectations;

namespace
{
	struct FCompletion
	{
		UTimerAction* Action;
		float Progress;
	};

	TArray<FCompletion>& Completions()
	{
		static TArray<FCompletion> Calls;
		return Calls;
	}

	void RecordCompletion(UTimerAction* Action, float Progress)
	{
		Completions().Add(FCompletion{Action, Progress});
	}
}

TEST(ActionsTest, ClassesHaveNoReflectedMembers)
{
	struct FCase
	{
		const TCHAR* Name;
		UClass* NativeClass;
		const TCHAR* Base;
	};
	const FCase Cases[] = {
		{TEXT("ActionBase"), UActionBase::StaticClass(), TEXT("Object")},
		{TEXT("TimerAction"), UTimerAction::StaticClass(), TEXT("ActionBase")},
		{TEXT("DataCollector"), UDataCollector::StaticClass(), TEXT("BlueprintFunctionLibrary")},
	};
	for (const FCase& Case : Cases)
	{
		UClass* Class = FindPackageClass(Case.Name);
		ASSERT_EQ(Class, Case.NativeClass) << Case.Name;
		EXPECT_EQ(Spelling(Class->GetSuperClass()->GetName()), Spelling(Case.Base)) << Case.Name;
		ExpectProperties(Class, {});
		ExpectFunctions(Class, {});
		EXPECT_NE(Class->GetDefaultObjectIfCreated(), nullptr) << Case.Name;
	}
	EXPECT_TRUE(UBlueprintFunctionLibrary::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
}

TEST(ActionsTest, TimerActionCompletesAtOneOrMoreEveryTime)
{
	UTimerAction* Action = NewObject<UTimerAction>();
	EXPECT_EQ(Action->onComplete_, nullptr);
	Completions().Reset();
	// Reaching 1 with no callback set must do nothing.
	Action->UpdateAction(1.f);
	EXPECT_EQ(Completions().Num(), 0);

	Action->onComplete_ = &RecordCompletion;
	// Only 1, 2.5 and the second 1 reach the threshold: 0.99 and -1 lie below it, and NaN fails
	// every ordered comparison. The repeated 1 shows that completing once does not silence later
	// updates.
	const float Progresses[] = {0.99f, 1.f, 2.5f, 1.f, std::numeric_limits<float>::quiet_NaN(), -1.f};
	for (const float Progress : Progresses)
	{
		Action->UpdateAction(Progress);
	}
	ASSERT_EQ(Completions().Num(), 3);
	EXPECT_EQ(Completions()[0].Action, Action);
	EXPECT_EQ(Completions()[0].Progress, 1.f);
	EXPECT_EQ(Completions()[1].Progress, 2.5f);
	EXPECT_EQ(Completions()[2].Progress, 1.f);
}
