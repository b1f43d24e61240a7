/*
 * Tests the life cycle of UAbility and its one-shot and charged kinds: which calls change the
 * enabled and active flags, which hooks and events run, and what the flags are while they run.
 * Most tests build content classes whose event handlers write to a log and may call back into the
 * ability. The fixture brings an ability into a wanted state, clears that log, runs one operation
 * and compares log and state with a table. The handlers share global reactions and lists, so a
 * test sets a reaction after making its ability and clears it before making the next. The later
 * tests leave the fixture and drive the one-shot's clock directly or through world ticks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ability.h"
#include "Charged_Ability.h"
#include "Engine/EngineBaseTypes.h"
#include "ExactText.h"
#include "FormGame.h"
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
		// The order must match the Names table in React, which these values index.
		None,
		Activate,
		Deactivate,
		Disable,
		Enable,
	};

	// The handlers capture nothing and their classes outlive a single test, so the wanted reaction
	// reaches them through these globals. The fixture's TearDown resets both.
	EReaction GOnStartReaction = EReaction::None;
	EReaction GOnEndReaction = EReaction::None;

	void React(FContentFrame& Frame, EReaction Reaction)
	{
		static const TCHAR* const Names[] = {nullptr, TEXT("Activate"), TEXT("Deactivate"), TEXT("Disable"), TEXT("Enable")};
		if (Reaction != EReaction::None)
		{
			// Runs inside the event, so the function called sees the ability in the middle of its
			// own operation.
			FContent::Call(Frame.GetSelf(), Frame.GetSelf(), FName(Names[static_cast<int32>(Reaction)]));
		}
	}

	// The ability classes the tables run over. The recording ability also shows the base
	// class's hooks; the plain one is the base class as content derives it.
	enum class EAbilityKind
	{
		// The order must match the names in KindName and the parent classes in ContentClassOf,
		// which are both indexed by kind.
		Recording,
		Plain,
		OneShot,
		Charged,
	};

	const EAbilityKind AllKinds[] = {EAbilityKind::Recording, EAbilityKind::Plain, EAbilityKind::OneShot, EAbilityKind::Charged};

	const char* KindName(EAbilityKind Kind)
	{
		static const char* const Names[] = {"Recording", "Plain", "OneShot", "Charged"};
		return Names[static_cast<int32>(Kind)];
	}

	// The one-shot content's duration: long enough for a table row, short enough to end.
	const float OneShotDuration = 1.f;

	// Events raised on abilities other than the recording one, with the states they saw.
	TArray<FString> GEventLog;

	// IsActive and IsEnabled are protected, so the ability is passed as its own caller. If the
	// call fails, the test is marked as failed but goes on with the empty result.
	bool Ask(UObject* Ability, const TCHAR* Function)
	{
		FContentValue Result;
		EXPECT_TRUE(FContent::Call(Ability, Ability, FName(Function), {}, &Result)) << FContent::GetLastError().ToUtf8();
		return Result.GetBool();
	}

	// A recording ability writes to its own log, where its hooks also appear, so the order of
	// hooks and events is kept. The other kinds share GEventLog, with entries in the same form,
	// such as OnAbilityStart(active=0,enabled=1).
	void RecordEvent(FContentFrame& Frame, const TCHAR* Event)
	{
		if (URecordingAbility* Recording = Frame.GetSelf<URecordingAbility>())
		{
			Recording->Record(Event);
			return;
		}
		UObject* Self = Frame.GetSelf();
		GEventLog.Add(FString::Printf(TEXT("%s(active=%d,enabled=%d)"), Event, Ask(Self, TEXT("IsActive")) ? 1 : 0, Ask(Self, TEXT("IsEnabled")) ? 1 : 0));
	}

	// A content class of the kind that implements all four events.
	UClass* ContentClassOf(EAbilityKind Kind)
	{
		// Classes are built once per kind and kept for the whole run, as later tests ask for the
		// same ones.
		static UClass* Classes[ARRAY_COUNT(AllKinds)] = {};
		// A reference into the cache, so the assignment from Build below also fills the slot.
		UClass*& Class = Classes[static_cast<int32>(Kind)];
		if (!Class)
		{
			UClass* const Parents[] = {URecordingAbility::StaticClass(), UAbility::StaticClass(), UOneShot_Ability::StaticClass(), UCharged_Ability::StaticClass()};
			FContentClassBuilder Builder(*FString::Printf(TEXT("BP_Table%sAbility"), *FString(KindName(Kind))), Parents[static_cast<int32>(Kind)]);
			if (Kind == EAbilityKind::OneShot)
			{
				// Without this the duration would stay 0 and the first update of an active
				// one-shot would end it.
				Builder.Default(TEXT("duration_"), OneShotDuration);
			}
			Class = Builder
				.Implement(TEXT("OnAbilityStart"), [](FContentFrame& Frame) {
					// The event is recorded before the reaction runs, so the entry shows the flags
					// as the operation set them, not as the reaction left them.
					RecordEvent(Frame, TEXT("OnAbilityStart"));
					React(Frame, GOnStartReaction);
				})
				.Implement(TEXT("OnAbilityEnd"), [](FContentFrame& Frame) {
					RecordEvent(Frame, TEXT("OnAbilityEnd"));
					React(Frame, GOnEndReaction);
				})
				.Implement(TEXT("OnAbilityInit"), [](FContentFrame& Frame) { RecordEvent(Frame, TEXT("OnAbilityInit")); })
				.Implement(TEXT("OnAbilityUpdate"), [](FContentFrame& Frame) { RecordEvent(Frame, TEXT("OnAbilityUpdate")); })
				.Build();
			check(Class);
		}
		return Class;
	}

	// The four combinations of the two flags. ActiveAndDisabled arises when an ability is disabled
	// from within its own start event.
	enum class EState
	{
		Disabled,
		Ready,
		Active,
		ActiveAndDisabled,
	};

	bool IsActiveState(EState State)
	{
		return State == EState::Active || State == EState::ActiveAndDisabled;
	}

	bool IsEnabledState(EState State)
	{
		return State == EState::Ready || State == EState::Active;
	}

	class AbilityTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			GEventLog.Reset();
		}

		virtual void TearDown() override
		{
			GOnStartReaction = EReaction::None;
			GOnEndReaction = EReaction::None;
			GEventLog.Reset();
		}

		// Reaches the state through the same calls content uses, without setting fields, and hands
		// the ability over with an empty log.
		UAbility* MakeAbility(EAbilityKind Kind, EState State)
		{
			UAbility* Ability = NewObject<UAbility>(nullptr, ContentClassOf(Kind));
			if (State != EState::Disabled)
			{
				Call(Ability, TEXT("Enable"));
			}
			if (IsActiveState(State))
			{
				// Disabling an active ability would end it. During the start event the ability is
				// not active yet, so Disable clears just the enabled flag, and the activation then
				// completes.
				GOnStartReaction = State == EState::ActiveAndDisabled ? EReaction::Disable : EReaction::None;
				Call(Ability, TEXT("Activate"));
				GOnStartReaction = EReaction::None;
			}
			// Drops the entries written on the way to the state, so a test sees just those of its
			// own operation.
			TakeLog(Ability);
			return Ability;
		}

		// The hooks and events since the last call; hooks show only on the recording ability.
		static TArray<FString> TakeLog(UAbility* Ability)
		{
			URecordingAbility* Recording = Cast<URecordingAbility>(Ability);
			TArray<FString>& Log = Recording ? Recording->Log : GEventLog;
			// Copied before the reset, because Log refers to the live list.
			TArray<FString> Result = Log;
			Log.Reset();
			return Result;
		}

		// What a kind without recorded hooks shows of a recording ability's log.
		static TArray<FString> Seen(EAbilityKind Kind, const TArray<FString>& RecordingLog)
		{
			// The expected lists are written for the recording ability. From CanActivate,
			// StartAbility and OnAbilityStart another kind keeps the last alone, since event names
			// begin with "On" and hook names do not.
			if (Kind == EAbilityKind::Recording)
			{
				return RecordingLog;
			}
			TArray<FString> Events;
			for (const FString& Entry : RecordingLog)
			{
				if (Entry.StartsWith(TEXT("On"), ESearchCase::CaseSensitive))
				{
					Events.Add(Entry);
				}
			}
			return Events;
		}

		// Calls with no calling object, which suits public functions. A failed ASSERT here leaves
		// this helper but not the test that called it.
		static void Call(UObject* Target, const TCHAR* Function)
		{
			ASSERT_TRUE(FContent::Call(nullptr, Target, FName(Function))) << FContent::GetLastError().ToUtf8();
		}

		// Asks through reflection and, for a recording ability, also checks that its native flags
		// say the same.
		static EState StateOf(UAbility* Ability)
		{
			const bool bActive = Ask(Ability, TEXT("IsActive"));
			const bool bEnabled = Ask(Ability, TEXT("IsEnabled"));
			if (URecordingAbility* Recording = Cast<URecordingAbility>(Ability))
			{
				EXPECT_EQ(bActive, Recording->GetActive());
				EXPECT_EQ(bEnabled, Recording->GetEnabled());
			}
			return bActive ? (bEnabled ? EState::Active : EState::ActiveAndDisabled) : (bEnabled ? EState::Ready : EState::Disabled);
		}
	};
}

// Pins what content and the editor can see of the ability classes: names, types, access, editing
// rights and function kinds. Renaming or re-flagging a member shows up here even when native code
// still compiles.
TEST(AbilityReflectionTest, InterfaceMatchesTheClassTables)
{
	UClass* Ability = FindPackageClass(TEXT("Ability"));
	ASSERT_EQ(Ability, UAbility::StaticClass());
	EXPECT_EQ(Ability->GetSuperClass(), UObject::StaticClass());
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
	// An ability refers to its form as an instanced object, and both flags must be set on the
	// property.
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
	// Five enumerators are declared, and the engine's reflection adds the _MAX entry, which makes
	// six. The values run from 0 without gaps, so each index is also its value.
	const TCHAR* const Names[] = {TEXT("AbilityType::ONE_SHOT"), TEXT("AbilityType::CHARGED"), TEXT("AbilityType::CHANNEL"),
		TEXT("AbilityType::TOGGLED"), TEXT("AbilityType::NUM_TYPES"), TEXT("AbilityType::AbilityType_MAX")};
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
		// An empty list: neither kind adds a reflected function, so their differences lie in
		// native overrides and properties.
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

TEST_F(AbilityTest, NewAbilitiesOfEveryKindStartDisabledWithTheDefaults)
{
	struct FKind
	{
		UClass* Class;
		// The float properties the class adds to the base, which must start at 0.
		TArray<const TCHAR*> Times;
	};
	const FKind Kinds[] = {
		{UAbility::StaticClass(), {}},
		{UOneShot_Ability::StaticClass(), {TEXT("duration_")}},
		{UCharged_Ability::StaticClass(), {TEXT("duration_"), TEXT("chargeTime_")}},
	};
	for (const FKind& Kind : Kinds)
	{
		const std::string ClassName = Kind.Class->GetName().ToUtf8();
		UAbility* Ability = NewObject<UAbility>(nullptr, Kind.Class);
		FContentValue Value;
		EXPECT_FALSE(Ask(Ability, TEXT("IsEnabled"))) << ClassName;
		EXPECT_FALSE(Ask(Ability, TEXT("IsActive"))) << ClassName;
		ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("type_")), Value));
		// NUM_TYPES stands for a type that has not been chosen.
		EXPECT_EQ(Value.GetByte(), static_cast<uint8>(AbilityType::NUM_TYPES)) << ClassName;
		ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("name_")), Value));
		// Compared as narrow strings, because name equality would let a different case pass.
		EXPECT_EQ(Value.GetName().ToString().ToUtf8(), "UNAMED_ABILITY") << ClassName;
		ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("actionName_")), Value));
		EXPECT_EQ(Value.GetName().ToString().ToUtf8(), "UNAMED_ACTION") << ClassName;
		ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("form_")), Value));
		EXPECT_EQ(Value.GetObject(), nullptr) << ClassName;
		for (const TCHAR* Time : Kind.Times)
		{
			ASSERT_TRUE(FContent::Get(Ability, Ability, FName(Time), Value)) << ClassName;
			EXPECT_EQ(Value.GetFloat(), 0.f) << ClassName << "." << FString(Time).ToUtf8();
		}
	}
}

TEST_F(AbilityTest, StateTableOfEveryKind)
{
	struct FRow
	{
		EState From;
		const TCHAR* Operation;
		// Refused activation needs a hook that says no: only the recording ability has one.
		bool bAllowActivation;
		TArray<FString> Expected;
		EState To;
	};
	// The flags in the entries fix the order of steps. A start is seen with active=0, so the
	// active flag is set after the event. An end is seen with active=1, so it is cleared after the
	// event. Disable on an active ability shows enabled=0, so that flag falls before the end runs.
	// Calls that change nothing, such as Activate while disabled, log nothing at all.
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
	for (const EAbilityKind Kind : AllKinds)
	{
		for (int32 Index = 0; Index < static_cast<int32>(ARRAY_COUNT(Rows)); ++Index)
		{
			const FRow& Row = Rows[Index];
			if (!Row.bAllowActivation && Kind != EAbilityKind::Recording)
			{
				continue;
			}
			UAbility* Ability = MakeAbility(Kind, Row.From);
			// Checks the setup first, so that a wrong starting state is not blamed on the
			// operation.
			ASSERT_EQ(StateOf(Ability), Row.From) << KindName(Kind) << " row " << Index;
			if (URecordingAbility* Recording = Cast<URecordingAbility>(Ability))
			{
				Recording->bAllowActivation = Row.bAllowActivation;
			}
			// The one-shot's clock runs whatever its state; only a start sets it back.
			if (Kind == EAbilityKind::OneShot)
			{
				// Puts three quarters of the duration on the clock before the operation, too
				// little to end an active ability. The half added afterwards then tells whether
				// the operation restarted the clock.
				Ability->UpdateAbility(0.75f * OneShotDuration);
				ASSERT_EQ(Spellings(TakeLog(Ability)), Spellings({})) << KindName(Kind) << " row " << Index;
			}
			Call(Ability, Row.Operation);
			EXPECT_EQ(Spellings(TakeLog(Ability)), Spellings(Seen(Kind, Row.Expected))) << KindName(Kind) << " row " << Index;
			EXPECT_EQ(StateOf(Ability), Row.To) << KindName(Kind) << " row " << Index;

			if (Kind == EAbilityKind::OneShot)
			{
				// A start sets the clock back to 0, so the later half duration leaves the ability
				// running. If it was already active, 0.75 + 0.5 = 1.25 durations have passed and
				// the end event must come. An inactive ability gives no event either way.
				const bool bStarted = !IsActiveState(Row.From) && IsActiveState(Row.To);
				TArray<FString> Expected;
				if (IsActiveState(Row.To) && !bStarted)
				{
					Expected.Add(FString::Printf(TEXT("OnAbilityEnd(active=1,enabled=%d)"), IsEnabledState(Row.To) ? 1 : 0));
				}
				Ability->UpdateAbility(0.5f * OneShotDuration);
				EXPECT_EQ(Spellings(TakeLog(Ability)), Spellings(Expected)) << KindName(Kind) << " row " << Index;
			}
		}
	}
}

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
	// Deactivate inside the start event finds the ability not yet active and does nothing, so it
	// ends up Active. Activate inside the end event finds it still active and does nothing, so it
	// ends up Ready. Enable inside the end that Disable caused sets the flag again, and that wins:
	// Ready, not Disabled.
	const FCase Cases[] = {
		{EState::Ready, TEXT("Activate"), EReaction::Deactivate, EReaction::None, EState::Active},
		{EState::Active, TEXT("Deactivate"), EReaction::None, EReaction::Activate, EState::Ready},
		{EState::Active, TEXT("Disable"), EReaction::None, EReaction::Enable, EState::Ready},
		{EState::Ready, TEXT("Activate"), EReaction::Disable, EReaction::None, EState::ActiveAndDisabled},
	};
	for (const EAbilityKind Kind : AllKinds)
	{
		for (const FCase& Case : Cases)
		{
			UAbility* Ability = MakeAbility(Kind, Case.From);
			// Set after MakeAbility, which uses the start reaction itself and leaves it at None.
			GOnStartReaction = Case.OnStart;
			GOnEndReaction = Case.OnEnd;
			Call(Ability, Case.Operation);
			EXPECT_EQ(StateOf(Ability), Case.To) << KindName(Kind) << " " << FString(Case.Operation).ToUtf8();
			// Cleared so that the Deactivate after the loop and the setup of the next ability run
			// without a reaction.
			GOnStartReaction = EReaction::None;
			GOnEndReaction = EReaction::None;
		}

		// Active and disabled ends through Deactivate with its hook and event.
		UAbility* Ability = MakeAbility(Kind, EState::ActiveAndDisabled);
		Call(Ability, TEXT("Deactivate"));
		EXPECT_EQ(Spellings(TakeLog(Ability)), Spellings(Seen(Kind, {TEXT("EndAbility(active=1,enabled=0)"), TEXT("OnAbilityEnd(active=1,enabled=0)")}))) << KindName(Kind);
	}
}

TEST_F(AbilityTest, HooksOfEveryKindCalledDirectly)
{
	// Nothing in the game calls these hooks; what each kind does when called, with its
	// differences as columns. No hook raises the init or update event.
	enum class EHook
	{
		Init,
		Update,
		Press,
		Release,
	};
	// What one kind must show for one call: the events raised and the state left behind.
	struct FOutcome
	{
		TArray<FString> Events;
		EState To;
	};
	struct FRow
	{
		EState From;
		EHook Hook;
		FOutcome Plain;
		FOutcome OneShot;
		FOutcome Charged;
	};
	const FString Start = TEXT("OnAbilityStart(active=0,enabled=1)");
	const FString End = TEXT("OnAbilityEnd(active=1,enabled=1)");
	// The one-shot differs from the other two kinds in two rows: a press starts it when it is
	// ready, and an update past its duration ends it. A release changes nothing in any kind.
	const FRow Rows[] = {
		{EState::Disabled, EHook::Press, {{}, EState::Disabled}, {{}, EState::Disabled}, {{}, EState::Disabled}},
		{EState::Ready, EHook::Press, {{}, EState::Ready}, {{Start}, EState::Active}, {{}, EState::Ready}},
		{EState::Ready, EHook::Release, {{}, EState::Ready}, {{}, EState::Ready}, {{}, EState::Ready}},
		{EState::Active, EHook::Press, {{}, EState::Active}, {{}, EState::Active}, {{}, EState::Active}},
		{EState::Active, EHook::Release, {{}, EState::Active}, {{}, EState::Active}, {{}, EState::Active}},
		{EState::Ready, EHook::Update, {{}, EState::Ready}, {{}, EState::Ready}, {{}, EState::Ready}},
		{EState::Active, EHook::Update, {{}, EState::Active}, {{End}, EState::Ready}, {{}, EState::Active}},
		{EState::Ready, EHook::Init, {{}, EState::Ready}, {{}, EState::Ready}, {{}, EState::Ready}},
		{EState::Active, EHook::Init, {{}, EState::Active}, {{}, EState::Active}, {{}, EState::Active}},
	};
	for (int32 Index = 0; Index < static_cast<int32>(ARRAY_COUNT(Rows)); ++Index)
	{
		const FRow& Row = Rows[Index];
		// Points into the row without copying. The recording ability has no column, since its log
		// would also hold the hooks.
		const TPair<EAbilityKind, const FOutcome*> Columns[] = {
			{EAbilityKind::Plain, &Row.Plain}, {EAbilityKind::OneShot, &Row.OneShot}, {EAbilityKind::Charged, &Row.Charged}};
		for (const TPair<EAbilityKind, const FOutcome*>& Column : Columns)
		{
			UAbility* Ability = MakeAbility(Column.Key, Row.From);
			switch (Row.Hook)
			{
			case EHook::Init:
				Ability->InitAbility();
				break;
			case EHook::Update:
				// Twice the one-shot's duration in a single step, so an active one must end at
				// once.
				Ability->UpdateAbility(2.f * OneShotDuration);
				break;
			case EHook::Press:
				Ability->HandleInput(true);
				break;
			case EHook::Release:
				Ability->HandleInput(false);
				break;
			}
			EXPECT_EQ(Spellings(TakeLog(Ability)), Spellings(Column.Value->Events)) << KindName(Column.Key) << " row " << Index;
			EXPECT_EQ(StateOf(Ability), Column.Value->To) << KindName(Column.Key) << " row " << Index;
		}
	}
}

// Because the ability is not active during its start event, an Activate from the handler passes
// the check again and raises the event once more. The engine's limit on nested events is what
// stops the recursion.
TEST_F(AbilityTest, StartHandlerThatAlwaysActivatesAgainIsBounded)
{
	URecordingAbility* Ability = CastChecked<URecordingAbility>(MakeAbility(EAbilityKind::Recording, EState::Ready));
	GOnStartReaction = EReaction::Activate;
	Call(Ability, TEXT("Activate"));
	EXPECT_EQ(StateOf(Ability), EState::Active);
	// RemoveAll returns how many entries it removed, which here counts the starts.
	const int32 Starts = Ability->Log.RemoveAll([](const FString& Entry) { return Entry.StartsWith(TEXT("StartAbility")); });
	// More than one start proves that the handler really re-entered; otherwise the upper bound
	// would show nothing.
	EXPECT_GT(Starts, 1);
	EXPECT_LE(Starts, UObject::MaxProcessEventDepth);
	// Every nested event must have been left again, or later events would begin with part of the
	// limit used up.
	EXPECT_EQ(UObject::GetProcessEventDepth(), 0);

	// Once the handler stops re-entering, the ability behaves normally again.
	GOnStartReaction = EReaction::None;
	Call(Ability, TEXT("Deactivate"));
	EXPECT_EQ(StateOf(Ability), EState::Ready);
}

TEST_F(AbilityTest, NoOperationRunsTheInitUpdateOrInputHooks)
{
	URecordingAbility* Ability = CastChecked<URecordingAbility>(MakeAbility(EAbilityKind::Recording, EState::Disabled));
	// Starts the ability twice, to end it once through Deactivate and once through Disable.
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
	// Like GEnded, this holds the objects themselves, so a test can ask about its own ability
	// whatever others have added.
	TArray<UObject*> GStarted;

	// The duration is a default of the class, so a different duration needs a different class. The
	// serial number gives each one its own name: BP_OneShot0, BP_OneShot1 and so on.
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
		// Remove returns the number of entries taken out, so asking also clears them and the next
		// question covers new events alone.
		return GEnded.Remove(Ability) > 0;
	}

	// A counterpart of Ask that reports no failure of the call itself: the result is then whatever
	// an empty value gives.
	bool IsActive(UAbility* Ability)
	{
		FContentValue Result;
		FContent::Call(Ability, Ability, FName(TEXT("IsActive")), {}, &Result);
		return Result.GetBool();
	}
}

TEST(OneShotAbilityTest, UpdatesEndTheAbilityOnceItsDurationIsReached)
{
	struct FCase
	{
		float Duration;
		TArray<float> Steps;
		// Index of the step, counted from 0, whose update must raise the end event.
		int32 EndingStep;
	};
	// Reaching the duration exactly is enough: 0.25 + 0.25 ends a 0.5 ability at step 1. With 0.2
	// a step the sums are 0.2, 0.4 and 0.6, so step 2 ends it. A duration of 0 ends at the first
	// update, even one of no time.
	const FCase Cases[] = {
		{0.f, {0.f}, 0},
		{0.f, {1.f}, 0},
		{0.5f, {0.25f, 0.25f}, 1},
		{0.5f, {0.2f, 0.2f, 0.2f}, 2},
	};
	for (const FCase& Case : Cases)
	{
		UOneShot_Ability* Ability = NewObject<UOneShot_Ability>(nullptr, OneShotContentClass(Case.Duration));
		Ability->Enable();
		Ability->Activate();
		for (int32 Step = 0; Step < Case.Steps.Num(); ++Step)
		{
			// Before step 0 this also shows that a duration of 0 does not end the ability within
			// Activate.
			ASSERT_TRUE(IsActive(Ability)) << Case.Duration << " step " << Step;
			Ability->UpdateAbility(Case.Steps[Step]);
			EXPECT_EQ(EndEventRaised(Ability), Step == Case.EndingStep) << Case.Duration << " step " << Step;
		}
		EXPECT_FALSE(IsActive(Ability));
	}
}

namespace
{
	// Steps an ability once a world frame, as a game's own ticking code would.
	struct FAbilityUpdateTickFunction : public FTickFunction
	{
		UAbility* Ability = nullptr;

		// Passes the world's frame time straight on. Ability must be set before the first tick, as
		// it is used without a check.
		virtual void ExecuteTick(float DeltaTime, ELevelTick /*TickType*/) override
		{
			Ability->UpdateAbility(DeltaTime);
		}
	};
}

TEST(OneShotAbilityTest, EndsAtTheFrameWhoseSingleSumReachesTheDuration)
{
	// The elapsed time is summed in single precision: a sixtieth of a second falls just short
	// of one second after sixty frames, 0.04 reaches it after 25, three tenths reach 0.3.
	struct FCase
	{
		float DeltaSeconds;
		float Duration;
		int32 EndFrame;
	};
	// The end frame counts from 1. A quarter of a second is exact in binary, so four frames give
	// exactly 1 and the last of them ends the ability.
	const FCase Cases[] = {{1.f / 60.f, 1.f, 61}, {0.04f, 1.f, 25}, {0.1f, 0.3f, 3}, {0.25f, 1.f, 4}};
	for (const FCase& Case : Cases)
	{
		FFormGame Game;
		UOneShot_Ability* Ability = NewObject<UOneShot_Ability>(nullptr, OneShotContentClass(Case.Duration));
		FAbilityUpdateTickFunction Updater;
		Updater.Ability = Ability;
		// Registering runs nothing yet; the first update comes with the first Tick below, after
		// the activation, and so counts as frame 1.
		Updater.RegisterTickFunction(Game.GetWorld());
		Ability->Enable();
		Ability->Activate();
		int32 EndFrame = 0;
		// Stops at 100 frames, well past the largest expected 61. EndFrame stays 0 if the event
		// never comes, which no case expects.
		for (int32 Frame = 1; Frame <= 100 && EndFrame == 0; ++Frame)
		{
			Game.Tick(1, Case.DeltaSeconds);
			EndFrame = EndEventRaised(Ability) ? Frame : 0;
		}
		EXPECT_EQ(EndFrame, Case.EndFrame) << Case.DeltaSeconds;
		EXPECT_FALSE(IsActive(Ability)) << Case.DeltaSeconds;
		// Updater is declared after Game and so is destroyed first; it leaves the world's ticking
		// while both still exist.
		Updater.UnRegisterTickFunction();
	}
}

TEST(OneShotAbilityTest, ActivationRestartsTheElapsedTimeAndInputOnlyActivates)
{
	UOneShot_Ability* Ability = NewObject<UOneShot_Ability>(nullptr, OneShotContentClass(1.f));
	// Updates while inactive grow the elapsed time without any event.
	Ability->UpdateAbility(0.75f);
	EXPECT_FALSE(EndEventRaised(Ability));
	// A press goes through the same condition as Activate, so a disabled ability stays inactive.
	Ability->HandleInput(true);
	EXPECT_FALSE(IsActive(Ability));

	Ability->Enable();
	// This start must drop the 0.75 gathered while inactive. Otherwise the next update would bring
	// the clock to 1.5, past the duration of 1, and end the ability.
	Ability->HandleInput(true);
	ASSERT_TRUE(IsActive(Ability));
	Ability->UpdateAbility(0.75f);
	EXPECT_TRUE(IsActive(Ability));

	// A press while active does not restart it; a release never ends it.
	Ability->HandleInput(true);
	Ability->HandleInput(false);
	EXPECT_TRUE(IsActive(Ability));
	// 0.75 + 0.25 reaches the duration of 1 exactly. Had the second press restarted the clock, it
	// would stand at 0.25 and the ability would still be active.
	Ability->UpdateAbility(0.25f);
	EXPECT_FALSE(IsActive(Ability));
	EXPECT_TRUE(EndEventRaised(Ability));

	// Ending left the ability enabled, so it can start again at once. The clock begins at 0 once
	// more, and 0.5 is not enough to end it.
	Ability->Activate();
	Ability->UpdateAbility(0.5f);
	EXPECT_TRUE(IsActive(Ability));
}

TEST(ChargedAbilityTest, BehavesAsThePlainAbility)
{
	// Sets both times to values other than 0, to show that neither delays the start nor ends the
	// ability.
	UClass* Class = FContentClassBuilder(TEXT("BP_Charged"), UCharged_Ability::StaticClass())
		.Default(TEXT("duration_"), 2.f)
		.Default(TEXT("chargeTime_"), 0.5f)
		.Implement(TEXT("OnAbilityStart"), [](FContentFrame& Frame) { GStarted.Add(Frame.GetSelf()); })
		.Implement(TEXT("OnAbilityEnd"), [](FContentFrame& Frame) { GEnded.Add(Frame.GetSelf()); })
		.Build();
	ASSERT_NE(Class, nullptr) << FContent::GetLastError().ToUtf8();
	UCharged_Ability* Ability = NewObject<UCharged_Ability>(nullptr, Class);
	FContentValue Value;
	ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("chargeTime_")), Value));
	EXPECT_EQ(Value.GetFloat(), 0.5f);
	Ability->Enable();
	Ability->Activate();
	// The start event comes within Activate, with no wait for the charge time of 0.5.
	EXPECT_TRUE(GStarted.Contains(Ability));
	// Five times the duration of 2: a one-shot would have ended, but this kind stays active until
	// it is deactivated.
	Ability->UpdateAbility(10.f);
	EXPECT_TRUE(IsActive(Ability));
	Ability->Deactivate();
	EXPECT_TRUE(EndEventRaised(Ability));
	EXPECT_FALSE(IsActive(Ability));
}
