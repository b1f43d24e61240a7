/*
 * Checks the ability classes from three sides: their reflected interface, their state machine, and
 * the timing of the one-shot and charged kinds. The state tests build a content class over the
 * recording ability, bring it to a chosen state, run one operation by name, and compare the log
 * and the final state. Content handlers can call back into the ability through two global
 * reactions, which the tests set just before an operation and clear afterwards. The timing tests
 * use content classes that note start and end events in global arrays.
 */
#include <gtest/gtest.h>

#include "Ability.h"
#include "Charged_Ability.h"
#include "OneShot_Ability.h"
#include "RecordingAbility.h"
#include "TestPrinters.h"
#include "ReflectionExpectations.h"
#include "UObject/ContentScript.h"

using namespace ReflectionExpectations;

namespace
{
	// What the content's event handlers do after recording themselves.
	enum class EReaction
	{
		// The values index the name table in React, so both must keep the same order.
		None,
		Activate,
		Deactivate,
		Disable,
		Enable,
	};

	// The content class is built once and shared, so its handlers look up their reaction here each
	// time an event is raised.
	EReaction GOnStartReaction = EReaction::None;
	EReaction GOnEndReaction = EReaction::None;

	void React(FContentFrame& Frame, EReaction Reaction)
	{
		static const TCHAR* const Names[] = {nullptr, TEXT("Activate"), TEXT("Deactivate"), TEXT("Disable"), TEXT("Enable")};
		if (Reaction != EReaction::None)
		{
			// The result is dropped on purpose of the flow: a nested call that is refused leaves
			// the outer operation to finish and fails no test by itself.
			FContent::Call(Frame.GetSelf(), Frame.GetSelf(), FName(Names[static_cast<int32>(Reaction)]));
		}
	}

	UClass* RecordingContentClass()
	{
		static UClass* Class = FContentClassBuilder(TEXT("BP_RecordingAbility"), URecordingAbility::StaticClass())
			.Implement(TEXT("OnAbilityStart"), [](FContentFrame& Frame) {
				// Recording comes before reacting, so the entry shows the state as the event found
				// it and precedes entries from a nested call.
				Frame.GetSelf<URecordingAbility>()->Record(TEXT("OnAbilityStart"));
				React(Frame, GOnStartReaction);
			})
			.Implement(TEXT("OnAbilityEnd"), [](FContentFrame& Frame) {
				Frame.GetSelf<URecordingAbility>()->Record(TEXT("OnAbilityEnd"));
				React(Frame, GOnEndReaction);
			})
			.Build();
		return Class;
	}

	// The four combinations of the active and enabled flags. Ready means enabled but not active.
	enum class EState
	{
		Disabled,
		Ready,
		Active,
		ActiveAndDisabled,
	};

	class AbilityTest : public ::testing::Test
	{
	protected:
		virtual void TearDown() override
		{
			// Clears the reactions even when a failed assertion left a test early, so the next one
			// starts without them.
			GOnStartReaction = EReaction::None;
			GOnEndReaction = EReaction::None;
		}

		// Returns an ability in the given state with an empty log, using only operations that
		// content could call.
		URecordingAbility* MakeAbility(EState State)
		{
			URecordingAbility* Ability = NewObject<URecordingAbility>(nullptr, RecordingContentClass());
			if (State != EState::Disabled)
			{
				Call(Ability, TEXT("Enable"));
			}
			if (State == EState::Active || State == EState::ActiveAndDisabled)
			{
				// An active ability that is disabled ends at once, so this state can only be
				// reached from inside the start event. There the active flag is still 0, Disable
				// just clears the enabled flag, and Activate then sets active when the handler
				// returns.
				GOnStartReaction = State == EState::ActiveAndDisabled ? EReaction::Disable : EReaction::None;
				Call(Ability, TEXT("Activate"));
				GOnStartReaction = EReaction::None;
			}
			// Drops the entries made on the way to the state, so a test sees only those of its own
			// operation.
			Ability->Log.Reset();
			return Ability;
		}

		static void Call(UObject* Target, const TCHAR* Function)
		{
			// A failed assertion here returns from this helper only, and the calling test goes on.
			ASSERT_TRUE(FContent::Call(nullptr, Target, FName(Function))) << FContent::GetLastError().ToUtf8();
		}

		static bool Query(UAbility* Ability, const TCHAR* Function)
		{
			FContentValue Result;
			EXPECT_TRUE(FContent::Call(Ability, Ability, FName(Function), {}, &Result)) << FContent::GetLastError().ToUtf8();
			return Result.GetBool();
		}

		static EState StateOf(URecordingAbility* Ability)
		{
			const bool bActive = Query(Ability, TEXT("IsActive"));
			const bool bEnabled = Query(Ability, TEXT("IsEnabled"));
			// Content's answer and the native flag must agree, so a query that reports something
			// else fails in whichever test asks.
			EXPECT_EQ(bActive, Ability->GetActive());
			EXPECT_EQ(bEnabled, Ability->GetEnabled());
			return bActive ? (bEnabled ? EState::Active : EState::ActiveAndDisabled) : (bEnabled ? EState::Ready : EState::Disabled);
		}
	};
}

TEST(AbilityReflectionTest, InterfaceMatchesTheClassTables)
{
	UClass* Ability = FindPackageClass(TEXT("Ability"));
	ASSERT_EQ(Ability, UAbility::StaticClass());
	EXPECT_EQ(Ability->GetSuperClass(), UObject::StaticClass());
	// Each row gives a property's name, type, C++ access, editing rule and content access, and a
	// changed specifier shows up as a mismatch.
	ExpectProperties(Ability, {
		{TEXT("form_"), UObjectProperty::StaticClass(), EAccess::Protected, EEditing::None, EContentAccess::ReadOnly},
		{TEXT("type_"), UEnumProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
		{TEXT("name_"), UNameProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
		{TEXT("actionName_"), UNameProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
	});
	ExpectFunctions(Ability, {
		{TEXT("Activate"), EKind::Callable, EAccess::Public, {}},
		{TEXT("Deactivate"), EKind::Callable, EAccess::Public, {}},
		{TEXT("Disable"), EKind::Callable, EAccess::Public, {}},
		{TEXT("Enable"), EKind::Callable, EAccess::Public, {}},
		{TEXT("IsActive"), EKind::PureConst, EAccess::Protected, {}, UBoolProperty::StaticClass()},
		{TEXT("IsEnabled"), EKind::PureConst, EAccess::Protected, {}, UBoolProperty::StaticClass()},
		{TEXT("OnAbilityEnd"), EKind::ImplementableEvent, EAccess::Protected, {}},
		{TEXT("OnAbilityInit"), EKind::ImplementableEvent, EAccess::Protected, {}},
		{TEXT("OnAbilityStart"), EKind::ImplementableEvent, EAccess::Protected, {}},
		{TEXT("OnAbilityUpdate"), EKind::ImplementableEvent, EAccess::Protected, {{TEXT("dt"), UFloatProperty::StaticClass()}}},
	});

	UObjectProperty* Form = CastChecked<UObjectProperty>(FindField(Ability, FName(TEXT("form_"))));
	EXPECT_EQ(Form->PropertyClass, FindPackageClass(TEXT("FormBase")));
	// Unreal's header tool sets both flags on references to component classes, which are instanced
	// by default.
	EXPECT_TRUE(Form->HasAllPropertyFlags(CPF_ExportObject | CPF_InstancedReference));

	UEnumProperty* Type = CastChecked<UEnumProperty>(FindField(Ability, FName(TEXT("type_"))));
	ASSERT_NE(Type->GetUnderlyingProperty(), nullptr);
	EXPECT_EQ(Type->GetUnderlyingProperty()->GetFName(), FName(TEXT("UnderlyingType")));
	EXPECT_EQ(Type->GetUnderlyingProperty()->GetClass(), UByteProperty::StaticClass());
	UEnum* Enum = Type->GetEnum();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetName(), FString(TEXT("AbilityType")));
	EXPECT_EQ(Enum->GetOuter(), Ability->GetOuter());
	EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
	const TCHAR* const Names[] = {TEXT("AbilityType::ONE_SHOT"), TEXT("AbilityType::CHARGED"), TEXT("AbilityType::CHANNEL"),
		TEXT("AbilityType::TOGGLED"), TEXT("AbilityType::NUM_TYPES"), TEXT("AbilityType::AbilityType_MAX")};
	// Five entries are declared, and the header tool appends AbilityType_MAX with the next value,
	// 5.
	ASSERT_EQ(Enum->NumEnums(), 6);
	for (int32 Index = 0; Index < 6; ++Index)
	{
		EXPECT_EQ(Enum->GetNameByIndex(Index), FName(Names[Index]));
		EXPECT_EQ(Enum->GetValueByIndex(Index), Index);
	}

	for (const TCHAR* Kind : {TEXT("OneShot_Ability"), TEXT("Charged_Ability")})
	{
		UClass* Class = FindPackageClass(Kind);
		ASSERT_NE(Class, nullptr) << Kind;
		EXPECT_EQ(Class->GetSuperClass(), Ability) << Kind;
		ExpectFunctions(Class, {});
	}
	ExpectProperties(UOneShot_Ability::StaticClass(), {
		{TEXT("duration_"), UFloatProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
	});
	ExpectProperties(UCharged_Ability::StaticClass(), {
		{TEXT("duration_"), UFloatProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
		{TEXT("chargeTime_"), UFloatProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
	});
}

TEST_F(AbilityTest, NewAbilitiesOfEveryKindStartDisabledWithTheDefaultNames)
{
	for (UClass* Class : {UAbility::StaticClass(), UOneShot_Ability::StaticClass(), UCharged_Ability::StaticClass()})
	{
		UAbility* Ability = NewObject<UAbility>(nullptr, Class);
		FContentValue Value;
		EXPECT_FALSE(Query(Ability, TEXT("IsEnabled")));
		EXPECT_FALSE(Query(Ability, TEXT("IsActive")));
		ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("type_")), Value));
		// The default type is the count entry, value 4, so an ability that never had its type set
		// does not pass for one of the four real kinds.
		EXPECT_EQ(Value.GetByte(), static_cast<uint8>(AbilityType::NUM_TYPES));
		ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("name_")), Value));
		EXPECT_EQ(Value.GetName().ToString(), FString(TEXT("UNAMED_ABILITY")));
		ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("actionName_")), Value));
		EXPECT_EQ(Value.GetName().ToString(), FString(TEXT("UNAMED_ACTION")));
		ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("form_")), Value));
		EXPECT_EQ(Value.GetObject(), nullptr);
	}
}

// Runs every row on a fresh ability: starting state, operation, CanActivate's answer, expected log
// and final state. The logged flags also fix the order inside an operation. Starting shows
// active=0, so the flag is set after the start hook and event. Disabling an active ability shows
// active=1,enabled=0, so enabled is cleared before the end hook and active after the end event.
TEST_F(AbilityTest, StateTable)
{
	const FString Start = TEXT("OnAbilityStart");
	struct FRow
	{
		EState From;
		const TCHAR* Operation;
		bool bAllowActivation;
		TArray<FString> Expected;
		EState To;
	};
	const FRow Rows[] = {
		{EState::Disabled, TEXT("Enable"), true, {}, EState::Ready},
		{EState::Disabled, TEXT("Activate"), true, {}, EState::Disabled},
		{EState::Disabled, TEXT("Deactivate"), true, {}, EState::Disabled},
		{EState::Disabled, TEXT("Disable"), true, {}, EState::Disabled},
		{EState::Ready, TEXT("Activate"), true, {TEXT("CanActivate(active=0,enabled=1)"), TEXT("StartAbility(active=0,enabled=1)"), TEXT("OnAbilityStart(active=0,enabled=1)")}, EState::Active},
		{EState::Ready, TEXT("Activate"), false, {TEXT("CanActivate(active=0,enabled=1)")}, EState::Ready},
		{EState::Ready, TEXT("Disable"), true, {}, EState::Disabled},
		{EState::Ready, TEXT("Enable"), true, {}, EState::Ready},
		{EState::Ready, TEXT("Deactivate"), true, {}, EState::Ready},
		{EState::Active, TEXT("Deactivate"), true, {TEXT("EndAbility(active=1,enabled=1)"), TEXT("OnAbilityEnd(active=1,enabled=1)")}, EState::Ready},
		{EState::Active, TEXT("Disable"), true, {TEXT("EndAbility(active=1,enabled=0)"), TEXT("OnAbilityEnd(active=1,enabled=0)")}, EState::Disabled},
		{EState::Active, TEXT("Activate"), true, {}, EState::Active},
		{EState::Active, TEXT("Enable"), true, {}, EState::Active},
		{EState::ActiveAndDisabled, TEXT("Deactivate"), true, {TEXT("EndAbility(active=1,enabled=0)"), TEXT("OnAbilityEnd(active=1,enabled=0)")}, EState::Disabled},
		{EState::ActiveAndDisabled, TEXT("Disable"), true, {TEXT("EndAbility(active=1,enabled=0)"), TEXT("OnAbilityEnd(active=1,enabled=0)")}, EState::Disabled},
		{EState::ActiveAndDisabled, TEXT("Enable"), true, {}, EState::Active},
		{EState::ActiveAndDisabled, TEXT("Activate"), true, {}, EState::ActiveAndDisabled},
	};
	for (int32 Index = 0; Index < static_cast<int32>(ARRAY_COUNT(Rows)); ++Index)
	{
		const FRow& Row = Rows[Index];
		URecordingAbility* Ability = MakeAbility(Row.From);
		ASSERT_EQ(StateOf(Ability), Row.From) << "row " << Index;
		// Set only after MakeAbility, which needs activation allowed to reach the active states.
		Ability->bAllowActivation = Row.bAllowActivation;
		Call(Ability, Row.Operation);
		// The whole log is compared, so an extra, missing or reordered hook fails the row.
		EXPECT_EQ(Ability->Log, Row.Expected) << "row " << Index;
		EXPECT_EQ(StateOf(Ability), Row.To) << "row " << Index;
	}
}

// Pins down what happens when an event handler changes the ability that raised it. The results
// follow from flags being written around the events, so moving one of those writes changes a final
// state here.
TEST_F(AbilityTest, HandlersThatReenterLeaveTheStatesOfTheOrder)
{
	struct FCase
	{
		EState From;
		const TCHAR* Operation;
		EReaction OnStart;
		EReaction OnEnd;
		EState To;
	};
	const FCase Cases[] = {
		{EState::Ready, TEXT("Activate"), EReaction::Deactivate, EReaction::None, EState::Active},
		{EState::Active, TEXT("Deactivate"), EReaction::None, EReaction::Activate, EState::Ready},
		{EState::Active, TEXT("Disable"), EReaction::None, EReaction::Enable, EState::Ready},
		{EState::Ready, TEXT("Activate"), EReaction::Disable, EReaction::None, EState::ActiveAndDisabled},
	};
	for (const FCase& Case : Cases)
	{
		URecordingAbility* Ability = MakeAbility(Case.From);
		// Set after MakeAbility, which uses and clears the start reaction itself on the way to an
		// active state.
		GOnStartReaction = Case.OnStart;
		GOnEndReaction = Case.OnEnd;
		Call(Ability, Case.Operation);
		EXPECT_EQ(StateOf(Ability), Case.To) << Case.Operation;
		// The next pass builds its ability with MakeAbility, and a leftover reaction would disturb
		// that.
		GOnStartReaction = EReaction::None;
		GOnEndReaction = EReaction::None;
	}

	// Active and disabled ends through Deactivate with its hook and event.
	URecordingAbility* Ability = MakeAbility(EState::ActiveAndDisabled);
	Call(Ability, TEXT("Deactivate"));
	const TArray<FString> Expected = {TEXT("EndAbility(active=1,enabled=0)"), TEXT("OnAbilityEnd(active=1,enabled=0)")};
	EXPECT_EQ(Ability->Log, Expected);
}

// Active is still 0 in the start event, so each nested Activate starts the ability again. Only the
// limit on event depth ends the recursion, after which the outer calls unwind and leave the
// ability active.
TEST_F(AbilityTest, StartHandlerThatAlwaysActivatesAgainIsBounded)
{
	URecordingAbility* Ability = MakeAbility(EState::Ready);
	GOnStartReaction = EReaction::Activate;
	Call(Ability, TEXT("Activate"));
	EXPECT_EQ(StateOf(Ability), EState::Active);
	// RemoveAll returns how many entries it removed, which serves here as the count of starts.
	const int32 Starts = Ability->Log.RemoveAll([](const FString& Entry) { return Entry.StartsWith(TEXT("StartAbility")); });
	// More than one start proves that the handler really re-entered, and the next line holds the
	// count to the engine's limit.
	EXPECT_GT(Starts, 1);
	EXPECT_LE(Starts, UObject::MaxProcessEventDepth);
	// The depth must return to zero, or later events in this process would reach the limit too
	// early.
	EXPECT_EQ(UObject::GetProcessEventDepth(), 0);

	// Once the handler stops re-entering, the ability behaves normally again.
	GOnStartReaction = EReaction::None;
	Call(Ability, TEXT("Deactivate"));
	EXPECT_EQ(StateOf(Ability), EState::Ready);
}

// Enabling, activating and ending must leave these three hooks to whoever owns the ability. The
// sequence covers activation from ready and an end through both Deactivate and Disable.
TEST_F(AbilityTest, NoOperationRunsTheInitUpdateOrInputHooks)
{
	URecordingAbility* Ability = MakeAbility(EState::Disabled);
	for (const TCHAR* Operation : {TEXT("Enable"), TEXT("Activate"), TEXT("Deactivate"), TEXT("Activate"), TEXT("Disable")})
	{
		Call(Ability, Operation);
	}
	for (const FString& Entry : Ability->Log)
	{
		EXPECT_FALSE(Entry.StartsWith(TEXT("InitAbility")) || Entry.StartsWith(TEXT("UpdateAbility")) || Entry.StartsWith(TEXT("HandleInput"))) << Entry.ToUtf8();
	}
}

namespace
{
	// Objects whose content raised OnAbilityEnd or OnAbilityStart, in order.
	TArray<UObject*> GEnded;
	TArray<UObject*> GStarted;

	// The duration is a class default, so each value needs a class of its own, and the serial
	// number keeps the class names apart.
	UClass* OneShotContentClass(float Duration)
	{
		static int32 Serial = 0;
		return FContentClassBuilder(*FString::Printf(TEXT("BP_OneShot%d"), Serial++), UOneShot_Ability::StaticClass())
			.Default(TEXT("duration_"), Duration)
			.Implement(TEXT("OnAbilityEnd"), [](FContentFrame& Frame) { GEnded.Add(Frame.GetSelf()); })
			.Build();
	}

	// Whether the end event was raised on the ability since the last question.
	bool EndEventRaised(UObject* Ability)
	{
		// Remove takes out every match and returns their number, so asking again without a new
		// event gives false.
		return GEnded.Remove(Ability) > 0;
	}

	bool IsActive(UAbility* Ability)
	{
		FContentValue Result;
		FContent::Call(Ability, Ability, FName(TEXT("IsActive")), {}, &Result);
		return Result.GetBool();
	}
}

// Feeds time steps to an active ability and expects the end event on exactly one of them, given as
// a zero-based index.
TEST(OneShotAbilityTest, UpdatesEndTheAbilityOnceItsDurationIsReached)
{
	struct FCase
	{
		float Duration;
		TArray<float> Steps;
		int32 EndingStep;
	};
	const FCase Cases[] = {
		{0.f, {0.f}, 0},
		{0.f, {1.f}, 0},
		{0.5f, {0.25f, 0.25f}, 1},
		{0.5f, {0.2f, 0.2f, 0.2f}, 2},
	};
	for (const FCase& Case : Cases)
	{
		UOneShot_Ability* Ability = NewObject<UOneShot_Ability>(nullptr, OneShotContentClass(Case.Duration));
		// New abilities start disabled, and Activate would do nothing without this.
		Ability->Enable();
		Ability->Activate();
		for (int32 Step = 0; Step < Case.Steps.Num(); ++Step)
		{
			// The ability must still run before each step, which also shows that no earlier step
			// ended it.
			ASSERT_TRUE(IsActive(Ability)) << Case.Duration << " step " << Step;
			Ability->UpdateAbility(Case.Steps[Step]);
			EXPECT_EQ(EndEventRaised(Ability), Step == Case.EndingStep) << Case.Duration << " step " << Step;
		}
		EXPECT_FALSE(IsActive(Ability));
	}
}

TEST(OneShotAbilityTest, ActivationRestartsTheElapsedTimeAndInputOnlyActivates)
{
	UOneShot_Ability* Ability = NewObject<UOneShot_Ability>(nullptr, OneShotContentClass(1.f));
	// Updates while inactive grow the elapsed time without any event.
	Ability->UpdateAbility(0.75f);
	EXPECT_FALSE(EndEventRaised(Ability));
	// Still disabled, so the press must not activate it.
	Ability->HandleInput(true);
	EXPECT_FALSE(IsActive(Ability));

	Ability->Enable();
	Ability->HandleInput(true);
	ASSERT_TRUE(IsActive(Ability));
	// Elapsed time stood at 0.75 before activation. Had it been kept, this step would reach 1.5
	// and end the ability, so staying active proves the restart.
	Ability->UpdateAbility(0.75f);
	EXPECT_TRUE(IsActive(Ability));

	// A press while active does not restart it; a release never ends it.
	Ability->HandleInput(true);
	Ability->HandleInput(false);
	EXPECT_TRUE(IsActive(Ability));
	// The sum is now 0.75 + 0.25 = 1, which meets the duration. If the second press had restarted
	// the time, only 0.25 would have passed and the ability would still be active.
	Ability->UpdateAbility(0.25f);
	EXPECT_FALSE(IsActive(Ability));
	EXPECT_TRUE(EndEventRaised(Ability));

	// The second run must also begin at zero: 0.5 is below the duration, while carrying over the
	// first run's 1 would end it.
	Ability->Activate();
	Ability->UpdateAbility(0.5f);
	EXPECT_TRUE(IsActive(Ability));
}

// Sets both times of a charged ability and shows that neither ends it, so only Deactivate does.
TEST(ChargedAbilityTest, BehavesAsThePlainAbility)
{
	UClass* Class = FContentClassBuilder(TEXT("BP_Charged"), UCharged_Ability::StaticClass())
		.Default(TEXT("duration_"), 2.f)
		.Default(TEXT("chargeTime_"), 0.5f)
		.Implement(TEXT("OnAbilityStart"), [](FContentFrame& Frame) { GStarted.Add(Frame.GetSelf()); })
		.Implement(TEXT("OnAbilityEnd"), [](FContentFrame& Frame) { GEnded.Add(Frame.GetSelf()); })
		.Build();
	// Build gives null when a default or event does not fit the class, and the reason is then in
	// the last error.
	ASSERT_NE(Class, nullptr) << FContent::GetLastError().ToUtf8();
	UCharged_Ability* Ability = NewObject<UCharged_Ability>(nullptr, Class);
	FContentValue Value;
	ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("chargeTime_")), Value));
	EXPECT_FLOAT_EQ(Value.GetFloat(), 0.5f);
	Ability->Enable();
	Ability->Activate();
	EXPECT_TRUE(GStarted.Contains(Ability));
	// Ten seconds is well past the duration of 2 and the charge time of 0.5, yet the ability must
	// stay active.
	Ability->UpdateAbility(10.f);
	EXPECT_TRUE(IsActive(Ability));
	Ability->Deactivate();
	// The event is asked for only after Deactivate, and IsActive above has already shown that the
	// long update did not end the ability.
	EXPECT_TRUE(EndEventRaised(Ability));
	EXPECT_FALSE(IsActive(Ability));
}
