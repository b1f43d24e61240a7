/*
 * Drives form managers through simulated play and compares the ordered event log with what each
 * step should raise. Tests set up players, characters, a manager and named forms, begin play, then
 * press keys or call functions by name, tick the game and take the log. A switch ends the old
 * form, starts the new one and announces the start at once; later ticks update the active form,
 * raise its held abilities and announce the held transformation until one second has passed. The
 * later tests use a content subclass of the manager that also logs the cooldown state and can ask
 * for another switch from inside a handler. Forms must be added before play begins, because the
 * manager gathers them then.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Components/InputComponent.h"
#include "ExactText.h"
#include "FormBase.h"
#include "FormGame.h"
#include "FormManager.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "ReflectionTestObject.h"
#include "TestPrinters.h"
#include "UObject/ContentScript.h"
#include "UObject/ContentValue.h"
#include "UObject/UnrealType.h"

namespace
{
	typedef TArray<FString> FEventLog;

	class FormManagerTest : public ::testing::Test
	{
	protected:
		// One player whose character carries a manager and the named forms, playing.
		UFormManager* SetUpCharacter(std::initializer_list<const TCHAR*> FormNames)
		{
			Player = Game.AddPlayer();
			Character = Game.SpawnCharacter(Player);
			UFormManager* Manager = Game.AddManager(Character);
			for (const TCHAR* Name : FormNames)
			{
				// Kept in the order of the given names, so Forms[0] is the first form the manager
				// gathers.
				Forms.Add(Game.AddForm(Character, Name));
			}
			Game.BeginPlay();
			// Empties the log, so a test's first expectation holds only what its own steps raised.
			Game.TakeLog();
			return Manager;
		}

		FFormGame Game;
		APlayerController* Player = nullptr;
		APawn* Character = nullptr;
		TArray<UFormBase*> Forms;
	};
}

TEST_F(FormManagerTest, OneFormRestartsItselfWithAFullTransformation)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird")});
	// With a single form the cycle comes back to that same form, which still gets a full end and
	// start. The source name is None because no switch has happened before.
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormEnd"), TEXT("Bird.OnFormStart"), TEXT("Start Bird<-None"), TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Held Bird<-None")}));
	EXPECT_TRUE(Game.Query(Manager, TEXT("IsOnCooldown")));
	EXPECT_FALSE(Game.Query(Manager, TEXT("CanTransform")));

	// The first tick already counted 0.25 s. These two bring the sum to 0.75 s, so the
	// transformation is still held.
	Game.Tick(2);
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Held Bird<-None"), TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Held Bird<-None")}));
	// The fourth tick reaches 1.0 s: the held broadcast is still sent, the end follows it, and the
	// cooldown is over.
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Held Bird<-None"), TEXT("End Bird<-None")}));
	EXPECT_FALSE(Game.Query(Manager, TEXT("IsOnCooldown")));
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)")}));

	// The second switch names Bird as its source too, since the first one recorded it as the
	// active form.
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormEnd"), TEXT("Bird.OnFormStart"), TEXT("Start Bird<-Bird"), TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Held Bird<-Bird")}));
	EXPECT_EQ(Game.ActiveForm(Manager), Forms[0]);
}

TEST_F(FormManagerTest, SeveralFormsCycleFromTheFirstGatheredAndWrap)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird"), TEXT("Wolf"), TEXT("Fish")});
	// Name and reference stay empty until a switch happens, although the first form is already
	// being updated.
	EXPECT_EQ(Game.ActiveFormName(Manager), NAME_None);
	EXPECT_EQ(Game.ActiveForm(Manager), nullptr);
	Game.Tick();
	// Before the first switch the first gathered form already counts as active.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)")}));

	// Each row is one key press. The first goes to Wolf, not Bird, because Bird already counts as
	// active, and the third wraps from Fish back to Bird.
	const TCHAR* Expected[][3] = {
		{TEXT("Bird.OnFormEnd"), TEXT("Wolf.OnFormStart"), TEXT("Start Wolf<-None")},
		{TEXT("Wolf.OnFormEnd"), TEXT("Fish.OnFormStart"), TEXT("Start Fish<-Wolf")},
		{TEXT("Fish.OnFormEnd"), TEXT("Bird.OnFormStart"), TEXT("Start Bird<-Fish")},
	};
	for (const auto& Switch : Expected)
	{
		Game.Tap(Player, EKeys::Tab);
		// Four ticks of 0.25 s make up the full second, so the next press is not refused by the
		// cooldown.
		Game.Tick(4, 0.25f);
		const FEventLog Log = Game.TakeLog();
		// The first three entries are read by index below, so a shorter log must stop the test
		// here.
		ASSERT_GE(Log.Num(), 3);
		EXPECT_EQ(FEventLog({Log[0], Log[1], Log[2]}), FEventLog({Switch[0], Switch[1], Switch[2]}));
		EXPECT_TRUE(Log.Last().StartsWith(TEXT("End "))) << Log.Last().ToUtf8();
	}
	EXPECT_EQ(Game.ActiveFormName(Manager), FName(TEXT("Bird")));
	EXPECT_EQ(Game.ActiveForm(Manager), Forms[0]);
}

TEST_F(FormManagerTest, TransformationEndsAtTheTickThatReachesOneSecond)
{
	// The time is summed in single precision from the owner's dilated delta: a sixtieth of a
	// second falls just short of one second after sixty ticks, 0.04 reaches it after 25.
	struct FCase
	{
		float DeltaSeconds;
		float Dilation;
		// The number of ticks, and so of held broadcasts, up to and including the one that ends
		// the transformation.
		int32 HeldTicks;
	};
	// The dilated delta is what adds up. For example, 0.25 s at dilation 0.5 adds 0.125 s a tick
	// and needs 8 ticks, while 0.3 s passes one second at the fourth tick with 1.2 s. A 2 s tick
	// still gives one held broadcast before the end.
	const FCase Cases[] = {
		{0.25f, 1.f, 4}, {0.3f, 1.f, 4}, {0.5f, 1.f, 2}, {1.f, 1.f, 1}, {2.f, 1.f, 1},
		{1.f / 60.f, 1.f, 61}, {0.04f, 1.f, 25},
		{0.25f, 2.f, 2}, {0.25f, 0.5f, 8}, {0.125f, 4.f, 2},
	};
	for (const FCase& Case : Cases)
	{
		// A fresh game for each case keeps time and form state from carrying over.
		FFormGame LocalGame;
		APlayerController* LocalPlayer = LocalGame.AddPlayer();
		APawn* LocalCharacter = LocalGame.SpawnCharacter(LocalPlayer);
		// Set on the character that owns the manager, not on the world, so the manager has to take
		// its time step from its owner.
		LocalCharacter->CustomTimeDilation = Case.Dilation;
		UFormManager* Manager = LocalGame.AddManager(LocalCharacter);
		LocalGame.AddForm(LocalCharacter, TEXT("Bird"));
		LocalGame.BeginPlay();
		LocalGame.Tap(LocalPlayer, EKeys::Tab);
		int32 Held = 0;
		int32 EndTick = 0;
		// The limit of 100 lies above the longest case of 61 ticks. A transformation that never
		// ends leaves EndTick at 0 and fails the check instead of looping forever.
		for (int32 Tick = 1; Tick <= 100 && EndTick == 0; ++Tick)
		{
			LocalGame.Tick(1, Case.DeltaSeconds);
			for (const FString& Entry : LocalGame.TakeLog())
			{
				// Entries are counted in log order, so a held broadcast that came after the end
				// would not yet be in the count when the end is met.
				Held += Entry.StartsWith(TEXT("Held "), ESearchCase::CaseSensitive) ? 1 : 0;
				if (Entry.StartsWith(TEXT("End "), ESearchCase::CaseSensitive))
				{
					EndTick = Tick;
					// The end comes right after the held broadcast of the same tick.
					EXPECT_EQ(Held, Tick) << Case.DeltaSeconds << " x" << Case.Dilation;
				}
			}
		}
		EXPECT_EQ(EndTick, Case.HeldTicks) << Case.DeltaSeconds << " x" << Case.Dilation;
		EXPECT_EQ(Held, Case.HeldTicks) << Case.DeltaSeconds << " x" << Case.Dilation;
		EXPECT_FALSE(LocalGame.Query(Manager, TEXT("IsOnCooldown"))) << Case.DeltaSeconds << " x" << Case.Dilation;
	}
}

TEST_F(FormManagerTest, RefusedPressesRaiseNothingAndAreStillConsumed)
{
	// The manager sits on an actor whose input lies above the pawn's, so a binding on the
	// pawn shows whether the manager's bindings let a key through.
	Player = Game.AddPlayer();
	Character = Game.SpawnCharacter(Player);
	// The manager's owner is a second actor that no player possesses. It receives the player's
	// keys only through EnableInput.
	APawn* Holder = Game.SpawnCharacter(nullptr, false);
	Holder->EnableInput(Player);
	UFormManager* Manager = Game.AddManager(Holder);
	Game.AddForm(Holder, TEXT("Bird"));
	Game.AddForm(Holder, TEXT("Wolf"));
	UReflectionTestObject* Below = NewObject<UReflectionTestObject>();
	ASSERT_NE(Character->InputComponent, nullptr);
	Character->InputComponent->BindAction(FName(TEXT("Transform")), IE_Pressed, Below, &UReflectionTestObject::HandleSignal);
	Character->InputComponent->BindAction(FName(TEXT("Jump")), IE_Pressed, Below, &UReflectionTestObject::HandleSignal);
	// Jump is an action the manager does not bind, so its key must reach the pawn.
	Player->PlayerInput->AddActionMapping(FInputActionKeyMapping(FName(TEXT("Jump")), EKeys::SpaceBar));
	Game.BeginPlay();
	Game.Tap(Player, EKeys::SpaceBar);
	Game.Tick();
	// Proves that the pawn's bindings work at all. Without this, a count that stays at 1 later
	// would say nothing about the Transform key being consumed.
	ASSERT_EQ(Below->SignalCount, 1);
	Game.TakeLog();

	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	Game.TakeLog();
	// During the transformation.
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Held Wolf<-None")}));
	// The transformation has used 0.5 s so far. Two more ticks finish it, so the next refusal
	// comes from the disabled state alone.
	Game.Tick(2);
	Game.TakeLog();

	// While switching is disabled.
	ASSERT_TRUE(Game.Call(Manager, TEXT("DisableTransform")));
	EXPECT_FALSE(Game.Query(Manager, TEXT("CanTransform")));
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Wolf.OnFormUpdate(0.25)")}));

	// While paused no handler runs, and still nothing gets through.
	ASSERT_TRUE(Game.Call(Manager, TEXT("ToggleTransformEnabled")));
	Game.SetPaused(true);
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog());
	Game.SetPaused(false);
	EXPECT_EQ(Below->SignalCount, 1);

	EXPECT_TRUE(Game.Query(Manager, TEXT("IsTransformEnabled")));
	// The same key works once nothing stands in the way, and the paused press was not saved up:
	// this switch goes one step, from Wolf to Bird. The pawn still sees none of it.
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	const FEventLog Log = Game.TakeLog();
	ASSERT_GE(Log.Num(), 3);
	EXPECT_EQ(Log[2], FString(TEXT("Start Bird<-Wolf")));
	EXPECT_EQ(Below->SignalCount, 1);
}

TEST_F(FormManagerTest, DisablingDuringATransformationLetsItEnd)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird"), TEXT("Wolf")});
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	ASSERT_TRUE(Game.Call(Manager, TEXT("DisableTransform")));
	Game.TakeLog();
	// Together with the tick before disabling, these three complete the second, so the end is due
	// in the last of them.
	Game.Tick(3);
	const FEventLog Log = Game.TakeLog();
	EXPECT_EQ(Log.Last(), FString(TEXT("End Wolf<-None")));
	EXPECT_FALSE(Game.Query(Manager, TEXT("IsTransformEnabled")));
	// The call itself succeeds although the switch is refused. Only the unchanged active name
	// shows the refusal, and the same call after enabling takes effect.
	ASSERT_TRUE(Game.Call(Manager, TEXT("SetForm"), {FName(TEXT("Bird"))}));
	EXPECT_EQ(Game.ActiveFormName(Manager), FName(TEXT("Wolf")));
	ASSERT_TRUE(Game.Call(Manager, TEXT("EnableTransform")));
	ASSERT_TRUE(Game.Call(Manager, TEXT("SetForm"), {FName(TEXT("Bird"))}));
	EXPECT_EQ(Game.ActiveFormName(Manager), FName(TEXT("Bird")));
}

TEST_F(FormManagerTest, SetFormPicksTheFirstFormOfTheNameAndRestartsTheActiveOne)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird"), TEXT("Twin"), TEXT("Twin")});
	ASSERT_TRUE(Game.Call(Manager, TEXT("SetForm"), {FName(TEXT("Twin"))}));
	// No tick has run since the call, so these events are raised inside SetForm itself. Held and
	// update entries come only with ticks.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormEnd"), TEXT("Twin.OnFormStart"), TEXT("Start Twin<-None")}));
	// Both Twin forms share one name, so the log cannot tell them apart. The reference shows that
	// the earlier one was chosen.
	EXPECT_EQ(Game.ActiveForm(Manager), Forms[1]);
	Game.Tick(4);
	Game.TakeLog();

	ASSERT_TRUE(Game.Call(Manager, TEXT("SetForm"), {FName(TEXT("Twin"))}));
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Twin.OnFormEnd"), TEXT("Twin.OnFormStart"), TEXT("Start Twin<-Twin")}));
	EXPECT_EQ(Game.ActiveForm(Manager), Forms[1]);
	EXPECT_TRUE(Game.Query(Manager, TEXT("IsOnCooldown")));
	Game.Tick(4);
	Game.TakeLog();

	// An unknown name ends nothing, starts nothing and begins no cooldown. The active form is left
	// as it was.
	ASSERT_TRUE(Game.Call(Manager, TEXT("SetForm"), {FName(TEXT("Nobody"))}));
	EXPECT_EQ(Game.TakeLog(), FEventLog());
	EXPECT_FALSE(Game.Query(Manager, TEXT("IsOnCooldown")));
}

TEST_F(FormManagerTest, HeldAbilitiesFollowTheActiveFormInTheirOrder)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird"), TEXT("Wolf")});
	Game.Press(Player, EKeys::Q);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.Ability_1_OnStart"), TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Bird.Ability_1_OnHeld")}));

	// Q is still down from before. The hold belongs to the manager rather than to Bird, so Wolf
	// gets Ability_1_OnHeld without ever having received an OnStart for it.
	Game.Tap(Player, EKeys::Tab);
	Game.Press(Player, EKeys::E);
	Game.Tick();
	// Within the tick, input comes first, then the form update, then held abilities in number
	// order, and the held transformation last.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormEnd"), TEXT("Wolf.OnFormStart"), TEXT("Start Wolf<-None"), TEXT("Wolf.Ability_2_OnStart"),
		TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Wolf.Ability_1_OnHeld"), TEXT("Wolf.Ability_2_OnHeld"), TEXT("Held Wolf<-None")}));

	Game.Release(Player, EKeys::Q);
	Game.Release(Player, EKeys::E);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Wolf.Ability_1_OnEnd"), TEXT("Wolf.Ability_2_OnEnd"), TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Held Wolf<-None")}));

	// Content may hold an ability without any key.
	ASSERT_TRUE(Game.Call(Manager, TEXT("ActiveForm_Ability_2_OnStart")));
	Game.Tick();
	// Ending the ability before the next tick removes its held event from that tick. That tick is
	// also the fourth of the transformation, so the log closes with its end.
	ASSERT_TRUE(Game.Call(Manager, TEXT("ActiveForm_Ability_2_OnEnd")));
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Wolf.Ability_2_OnStart"), TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Wolf.Ability_2_OnHeld"), TEXT("Held Wolf<-None"),
		TEXT("Wolf.Ability_2_OnEnd"), TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Held Wolf<-None"), TEXT("End Wolf<-None")}));
}

TEST_F(FormManagerTest, OnlyTheKeyThatStartedAnAbilityEndsIt)
{
	SetUpCharacter({TEXT("Bird")});
	Game.Press(Player, EKeys::Q);
	// Q and the left mouse button both stand for Ability_1. While Q holds it, pressing and
	// releasing the button raises neither a second start nor an end.
	Game.Press(Player, EKeys::LeftMouseButton);
	Game.Release(Player, EKeys::LeftMouseButton);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.Ability_1_OnStart"), TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Bird.Ability_1_OnHeld")}));
	Game.Release(Player, EKeys::Q);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.Ability_1_OnEnd"), TEXT("Bird.OnFormUpdate(0.25)")}));
}

TEST_F(FormManagerTest, ReleaseWhilePausedLeavesTheAbilityHeld)
{
	SetUpCharacter({TEXT("Bird")});
	Game.Press(Player, EKeys::Q);
	Game.Tick();
	Game.TakeLog();
	Game.SetPaused(true);
	// The release arrives while the handlers do not run, so the manager never learns of it and
	// goes on holding the ability after the pause. The Tab press is lost in the same way and
	// causes no switch later.
	Game.Release(Player, EKeys::Q);
	Game.Tap(Player, EKeys::Tab);
	Game.Tick(2);
	EXPECT_EQ(Game.TakeLog(), FEventLog());
	Game.SetPaused(false);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Bird.Ability_1_OnHeld")}));

	// A new press raises a start even though the ability is still held, and its release then ends
	// the hold normally.
	Game.Press(Player, EKeys::Q);
	Game.Tick();
	Game.Release(Player, EKeys::Q);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.Ability_1_OnStart"), TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Bird.Ability_1_OnHeld"),
		TEXT("Bird.Ability_1_OnEnd"), TEXT("Bird.OnFormUpdate(0.25)")}));
}

TEST_F(FormManagerTest, InputBindsAtTheFirstTickWithAnInputComponent)
{
	Player = Game.AddPlayer();
	// The character is spawned without being possessed, so it has no input component when play
	// begins.
	Character = Game.SpawnCharacter(Player, false);
	UFormManager* Manager = Game.AddManager(Character);
	Game.AddForm(Character, TEXT("Bird"));
	Game.AddForm(Character, TEXT("Wolf"));
	Game.BeginPlay();
	EXPECT_EQ(Character->InputComponent, nullptr);
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	// The form is updated even though no input is bound, and the Tab press has no effect.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)")}));

	Player->Possess(Character);
	ASSERT_NE(Character->InputComponent, nullptr);
	// This tick lets the manager find the new input component and bind to it. Only then is the key
	// pressed.
	Game.Tick();
	Game.TakeLog();
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	const FEventLog Log = Game.TakeLog();
	ASSERT_GE(Log.Num(), 3);
	EXPECT_EQ(Log[2], FString(TEXT("Start Wolf<-None")));
	EXPECT_EQ(Game.ActiveFormName(Manager), FName(TEXT("Wolf")));
}

TEST_F(FormManagerTest, WithoutFormsNothingHappensAndTheQueriesAnswer)
{
	// An empty list leaves the manager without forms, so keys, direct calls and ticks must all
	// pass without an event.
	UFormManager* Manager = SetUpCharacter({});
	Game.Tap(Player, EKeys::Tab);
	Game.Press(Player, EKeys::Q);
	Game.Tick();
	for (const TCHAR* Function : {TEXT("CycleTransform"), TEXT("ActiveForm_Ability_1_OnStart"), TEXT("ActiveForm_Ability_1_OnHeld"), TEXT("ActiveForm_Ability_2_OnEnd")})
	{
		ASSERT_TRUE(Game.Call(Manager, Function));
	}
	// This is the name an unnamed form carries by default. Asking for it must not match anything
	// when there are no forms.
	ASSERT_TRUE(Game.Call(Manager, TEXT("SetForm"), {FName(TEXT("UNITIALIZED"))}));
	Game.Tick(4);
	EXPECT_EQ(Game.TakeLog(), FEventLog());
	// Nothing to switch to is not a refusal: the query still answers yes, and the presses started
	// no cooldown.
	EXPECT_TRUE(Game.Query(Manager, TEXT("CanTransform")));
	EXPECT_FALSE(Game.Query(Manager, TEXT("IsOnCooldown")));
	// Two toggles bring the flag back to enabled, so the state works without forms too.
	ASSERT_TRUE(Game.Call(Manager, TEXT("ToggleTransformEnabled")));
	ASSERT_TRUE(Game.Call(Manager, TEXT("ToggleTransformEnabled")));
	EXPECT_TRUE(Game.Query(Manager, TEXT("IsTransformEnabled")));
}

TEST_F(FormManagerTest, DestroyedFormsReceiveNothingAndTheCycleGoesOn)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird"), TEXT("Wolf"), TEXT("Fish")});
	Forms[1]->DestroyComponent();
	// Collecting garbage right away makes the manager face a form that is really gone, not just
	// marked as destroyed.
	CollectGarbage();
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	const FEventLog Log = Game.TakeLog();
	ASSERT_GE(Log.Num(), 3);
	// The cycle skips the destroyed Wolf and goes from Bird straight to Fish.
	EXPECT_EQ(FEventLog({Log[0], Log[1], Log[2]}), FEventLog({TEXT("Bird.OnFormEnd"), TEXT("Fish.OnFormStart"), TEXT("Start Fish<-None")}));
	Game.Tick(3);
	Game.TakeLog();

	// The active form goes: the manager updates nobody and its reflected reference is cleared.
	Forms[2]->DestroyComponent();
	CollectGarbage();
	Game.Press(Player, EKeys::Q);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog());
	EXPECT_EQ(Game.ActiveForm(Manager), nullptr);
	// The name outlives the form: the reference is null, but the last active name is still
	// reported.
	EXPECT_EQ(Game.ActiveFormName(Manager), FName(TEXT("Fish")));
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	const FEventLog Restart = Game.TakeLog();
	ASSERT_GE(Restart.Num(), 1);
	// With Fish gone there is no form to end, so the log opens with the start of Bird, the next
	// one left after wrapping around.
	EXPECT_EQ(Restart[0], FString(TEXT("Bird.OnFormStart")));
}

TEST_F(FormManagerTest, TwoPlayersTransformIndependently)
{
	Player = Game.AddPlayer();
	APlayerController* SecondPlayer = Game.AddPlayer();
	UFormManager* Managers[2];
	for (int32 Index = 0; Index < 2; ++Index)
	{
		APawn* PlayerCharacter = Game.SpawnCharacter(Index == 0 ? Player : SecondPlayer);
		Managers[Index] = Game.AddManager(PlayerCharacter);
		Game.AddForm(PlayerCharacter, Index == 0 ? TEXT("Bird") : TEXT("Fish"));
		Game.AddForm(PlayerCharacter, Index == 0 ? TEXT("Wolf") : TEXT("Bear"));
	}
	Game.BeginPlay();

	// Only the second player presses, so the first manager must still have no active form
	// afterwards.
	Game.Tap(SecondPlayer, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.ActiveFormName(Managers[0]), NAME_None);
	EXPECT_EQ(Game.ActiveFormName(Managers[1]), FName(TEXT("Bear")));
	// The second player's transformation is still running. Its cooldown must not block the first
	// player's switch.
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.ActiveFormName(Managers[0]), FName(TEXT("Wolf")));
	EXPECT_EQ(Game.ActiveFormName(Managers[1]), FName(TEXT("Bear")));
}

namespace
{
	// Which of the manager's delegates has its content handler ask for the next form.
	enum class ESwitchFrom
	{
		Nowhere,
		Start,
		Held,
		End,
	};

	// Shared by all watched managers and read by each delegate handler. Whoever sets it must put
	// it back to Nowhere.
	ESwitchFrom GSwitchFrom = ESwitchFrom::Nowhere;

	bool AskManager(UObject* Manager, const TCHAR* Function)
	{
		FContentValue Result;
		// A call that fails stops the test program, so the returned value always comes from a call
		// that ran.
		verify(FContent::Call(Manager, Manager, FName(Function), {}, &Result));
		return Result.GetBool();
	}

	void HandleTransform(FContentFrame& Frame, const TCHAR* What, ESwitchFrom Here)
	{
		UObject* Manager = Frame.GetSelf();
		// The entry is written before any nested switch, so the log shows an event ahead of those
		// it sets off. The cooldown is asked for inside the handler and shows the manager's state
		// at that very moment.
		FFormGame::Log().Add(FString::Printf(TEXT("%s %s<-%s cooldown=%d"), What, *Frame.GetParm(TEXT("to")).GetName().ToString(),
			*Frame.GetParm(TEXT("from")).GetName().ToString(), AskManager(Manager, TEXT("IsOnCooldown")) ? 1 : 0));
		if (GSwitchFrom == Here)
		{
			// Once only: a switch that does happen would otherwise ask again from its own events.
			GSwitchFrom = ESwitchFrom::Nowhere;
			verify(FContent::Call(Manager, Manager, FName(TEXT("CycleTransform"))));
		}
	}

	// A content manager whose own begin-play and tick show what the manager has done before
	// them: at begin-play it tries to switch and to start an ability, at each tick it logs.
	UClass* WatchedManagerClass()
	{
		static UClass* Class = nullptr;
		if (!Class)
		{
			// The three delegates' handlers are all declared with the signature of
			// OnTransformStart, which supplies the "to" and "from" parameters read by the shared
			// handler.
			UFunction* Signature = CastChecked<UMulticastDelegateProperty>(FindField(UFormManager::StaticClass(), FName(TEXT("OnTransformStart"))))->SignatureFunction;
			Class = FContentClassBuilder(TEXT("BP_WatchedFormManager"), UFormManager::StaticClass())
				.Implement(TEXT("ReceiveBeginPlay"), [](FContentFrame& Frame) {
					FFormGame::Log().Add(TEXT("Mgr.ReceiveBeginPlay"));
					verify(FContent::Call(Frame.GetSelf(), Frame.GetSelf(), FName(TEXT("CycleTransform"))));
					verify(FContent::Call(Frame.GetSelf(), Frame.GetSelf(), FName(TEXT("ActiveForm_Ability_1_OnStart"))));
				})
				.Implement(TEXT("ReceiveTick"), [](FContentFrame& Frame) {
					FFormGame::Log().Add(FString::Printf(TEXT("Mgr.ReceiveTick(%.2f)"), Frame.GetParm(TEXT("DeltaSeconds")).GetFloat()));
				})
				.Function(TEXT("HandleStart"), Signature, [](FContentFrame& Frame) { HandleTransform(Frame, TEXT("Start"), ESwitchFrom::Start); })
				.Function(TEXT("HandleHeld"), Signature, [](FContentFrame& Frame) { HandleTransform(Frame, TEXT("Held"), ESwitchFrom::Held); })
				.Function(TEXT("HandleEnd"), Signature, [](FContentFrame& Frame) { HandleTransform(Frame, TEXT("End"), ESwitchFrom::End); })
				.Build();
			check(Class);
		}
		return Class;
	}

	// One player whose character carries a watched manager and the forms Bird and Wolf.
	struct FWatchedCharacter
	{
		explicit FWatchedCharacter(FFormGame& Game)
		{
			Player = Game.AddPlayer();
			Character = Game.SpawnCharacter(Player);
			Manager = Cast<UFormManager>(Character->AddComponentByClass(WatchedManagerClass()));
			check(Manager);
			for (const TCHAR* Delegate : {TEXT("OnTransformStart"), TEXT("OnTransformHeld"), TEXT("OnTransformEnd")})
			{
				// Builds the handler's name from the delegate's: OnTransformStart loses its prefix
				// and becomes HandleStart. A new delegate in this list needs a content function
				// named by the same pattern.
				const FString Handler = FString(TEXT("Handle")) + FString(Delegate).Replace(TEXT("OnTransform"), TEXT(""));
				// The manager is both the source and the receiver, so the handler finds the
				// manager to question as its own self.
				verify(FContent::Bind(Manager, Manager, FName(Delegate), Manager, FName(*Handler)));
			}
			Game.AddForm(Character, TEXT("Bird"));
			Game.AddForm(Character, TEXT("Wolf"));
		}

		APlayerController* Player = nullptr;
		APawn* Character = nullptr;
		UFormManager* Manager = nullptr;
	};

	class WatchedFormManagerTest : public ::testing::Test
	{
	protected:
		virtual void TearDown() override
		{
			// A test that stops at a failed assertion skips its own reset, and the leftover value
			// would make the next test's handlers switch.
			GSwitchFrom = ESwitchFrom::Nowhere;
		}
	};
}

TEST_F(WatchedFormManagerTest, ContentBeginPlayAndTickComeBeforeTheManagersOwnSteps)
{
	FFormGame Game;
	FWatchedCharacter Watched(Game);
	Game.BeginPlay();
	// The forms are gathered only after content's begin-play: its switch and ability find none.
	EXPECT_EQ(Spellings(Game.TakeLog()), Spellings({TEXT("Mgr.ReceiveBeginPlay")}));

	Game.Press(Watched.Player, EKeys::Q);
	Game.Tap(Watched.Player, EKeys::Tab);
	Game.Tick();
	// Keys are handled in the order pressed: Q starts the ability on Bird before Tab switches to
	// Wolf. Content's tick then runs ahead of the manager's update, and the held event goes to
	// Wolf.
	EXPECT_EQ(Spellings(Game.TakeLog()), Spellings({TEXT("Bird.Ability_1_OnStart"), TEXT("Bird.OnFormEnd"), TEXT("Wolf.OnFormStart"), TEXT("Start Wolf<-None cooldown=1"),
		TEXT("Mgr.ReceiveTick(0.25)"), TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Wolf.Ability_1_OnHeld"), TEXT("Held Wolf<-None cooldown=1")}));
}

TEST_F(WatchedFormManagerTest, OnlyAnEndHandlerCanSwitchAtOnce)
{
	// With steps of 0.5 s the second tick reaches one second. The cooldown still reads 1 in the
	// last held broadcast and 0 in the end broadcast.
	const TArray<FString> Transformation = {TEXT("Bird.OnFormEnd"), TEXT("Wolf.OnFormStart"), TEXT("Start Wolf<-None cooldown=1"), TEXT("Mgr.ReceiveTick(0.50)"),
		TEXT("Wolf.OnFormUpdate(0.50)"), TEXT("Held Wolf<-None cooldown=1"), TEXT("Mgr.ReceiveTick(0.50)"), TEXT("Wolf.OnFormUpdate(0.50)"),
		TEXT("Held Wolf<-None cooldown=1"), TEXT("End Wolf<-None cooldown=0")};
	struct FCase
	{
		ESwitchFrom From;
		TArray<FString> After;
	};
	// Requests from Start and Held meet a running cooldown and add nothing. A request from End
	// finds it cleared, so the switch back to Bird happens within the same tick.
	const FCase Cases[] = {
		{ESwitchFrom::Start, {}},
		{ESwitchFrom::Held, {}},
		{ESwitchFrom::End, {TEXT("Wolf.OnFormEnd"), TEXT("Bird.OnFormStart"), TEXT("Start Bird<-Wolf cooldown=1")}},
	};
	for (const FCase& Case : Cases)
	{
		FFormGame Game;
		FWatchedCharacter Watched(Game);
		Game.BeginPlay();
		Game.TakeLog();
		GSwitchFrom = Case.From;
		ASSERT_TRUE(Game.Call(Watched.Manager, TEXT("SetForm"), {FName(TEXT("Wolf"))}));
		Game.Tick(2, 0.5f);
		TArray<FString> Expected = Transformation;
		Expected.Append(Case.After);
		EXPECT_EQ(Spellings(Game.TakeLog()), Spellings(Expected)) << static_cast<int32>(Case.From);
		// Only the switch made from the end handler has started a new cooldown by now.
		EXPECT_EQ(Game.Query(Watched.Manager, TEXT("IsOnCooldown")), Case.From == ESwitchFrom::End) << static_cast<int32>(Case.From);
		GSwitchFrom = ESwitchFrom::Nowhere;
	}
}

TEST_F(FormManagerTest, BindsTheFiveActionsOnceWithTheEngineDefaults)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird"), TEXT("Wolf")});
	UInputComponent* Input = Character->InputComponent;
	ASSERT_NE(Input, nullptr);
	struct FBinding
	{
		const TCHAR* Action;
		EInputEvent KeyEvent;
		TArray<FString> Raises;
	};
	// The order matters twice. It is the order in which the manager binds, and the rows run one
	// after another, so Transform makes Wolf active before the ability rows expect their events on
	// Wolf.
	const FBinding Expected[] = {
		{TEXT("Transform"), IE_Pressed, {TEXT("Bird.OnFormEnd"), TEXT("Wolf.OnFormStart"), TEXT("Start Wolf<-None")}},
		{TEXT("Ability_1"), IE_Pressed, {TEXT("Wolf.Ability_1_OnStart")}},
		{TEXT("Ability_1"), IE_Released, {TEXT("Wolf.Ability_1_OnEnd")}},
		{TEXT("Ability_2"), IE_Pressed, {TEXT("Wolf.Ability_2_OnStart")}},
		{TEXT("Ability_2"), IE_Released, {TEXT("Wolf.Ability_2_OnEnd")}},
	};
	ASSERT_EQ(Input->GetNumActionBindings(), 5);
	for (int32 Index = 0; Index < 5; ++Index)
	{
		const FInputActionBinding& Binding = Input->GetActionBinding(Index);
		EXPECT_EQ(Binding.ActionName.ToString().ToUtf8(), FString(Expected[Index].Action).ToUtf8()) << Index;
		EXPECT_EQ(Binding.KeyEvent, Expected[Index].KeyEvent) << Index;
		EXPECT_TRUE(Binding.bConsumeInput) << Index;
		EXPECT_FALSE(Binding.bExecuteWhenPaused) << Index;
		EXPECT_EQ(Binding.ActionDelegate.GetUObject(), Manager) << Index;
		// Runs the handler directly, without a key or a tick, so the log holds just what that
		// binding raises. The ability rows pass during the cooldown that the first row started.
		EXPECT_TRUE(Binding.ActionDelegate.Execute()) << Index;
		EXPECT_EQ(Spellings(Game.TakeLog()), Spellings(Expected[Index].Raises)) << Index;
	}

	// Later ticks bind nothing more.
	Game.Tick(2);
	EXPECT_EQ(Input->GetNumActionBindings(), 5);
}

TEST_F(FormManagerTest, AReplacedInputComponentReceivesNoBindings)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird"), TEXT("Wolf")});
	UInputComponent* First = Character->InputComponent;
	ASSERT_NE(First, nullptr);
	ASSERT_EQ(First->GetNumActionBindings(), 5);
	// Possessed again, the pawn makes itself a new input component.
	Player->UnPossess();
	Player->Possess(Character);
	UInputComponent* Second = Character->InputComponent;
	ASSERT_NE(Second, nullptr);
	ASSERT_NE(Second, First);
	// These ticks give the manager a chance to bind again. The count of zero shows that it binds
	// only once.
	Game.Tick(2);
	Game.TakeLog();
	EXPECT_EQ(Second->GetNumActionBindings(), 0);

	Game.Tap(Player, EKeys::Tab);
	Game.Press(Player, EKeys::Q);
	Game.Tick();
	// Neither Tab nor Q reaches the manager any more, while the form update goes on, since it does
	// not depend on input.
	EXPECT_EQ(Spellings(Game.TakeLog()), Spellings({TEXT("Bird.OnFormUpdate(0.25)")}));
	EXPECT_EQ(Game.ActiveFormName(Manager), NAME_None);
}
