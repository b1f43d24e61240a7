/*
 * Drives the form manager through a simulated game and compares the ordered log of form events and
 * manager broadcasts. Keys, content calls and ticks go in through the game helper, and each read
 * of the log empties it, so a comparison covers only what happened since the last read. A
 * broadcast is logged as its kind, the form switched to and the form left, as in "Start
 * Wolf<-None". Ticks last 0.25 seconds unless a test gives another length, so four of them
 * complete a transformation.
 */
#include <gtest/gtest.h>

#include "Components/InputComponent.h"
#include "FormBase.h"
#include "FormGame.h"
#include "FormManager.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "ReflectionTestObject.h"
#include "TestPrinters.h"
#include "UObject/ContentValue.h"

namespace
{
	typedef TArray<FString> FEventLog;

	// The test framework builds a new fixture for each test, so no game, player or form carries
	// over.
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
				// Forms keeps the order of adding, which is also the order in which the manager
				// cycles, so Forms[0] is the form that counts as active before any switch.
				Forms.Add(Game.AddForm(Character, Name));
			}
			Game.BeginPlay();
			// Discards whatever starting the game logged, so a test's first comparison holds only
			// its own events.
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
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	// The key is handled before the manager's update in the same tick, so the switch is logged
	// ahead of the update and the held broadcast. The cycle over one form wraps back to it, so
	// Bird both ends and starts. The form left is still None because no switch has recorded a name
	// yet.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormEnd"), TEXT("Bird.OnFormStart"), TEXT("Start Bird<-None"), TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Held Bird<-None")}));
	EXPECT_TRUE(Game.Query(Manager, TEXT("IsOnCooldown")));
	EXPECT_FALSE(Game.Query(Manager, TEXT("CanTransform")));

	Game.Tick(2);
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Held Bird<-None"), TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Held Bird<-None")}));
	Game.Tick();
	// This is the fourth tick since the switch: 4 x 0.25 reaches one second, so the end follows a
	// last held broadcast.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Held Bird<-None"), TEXT("End Bird<-None")}));
	EXPECT_FALSE(Game.Query(Manager, TEXT("IsOnCooldown")));
	Game.Tick();
	// Updates go on after the transformation, but the held broadcast stops.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)")}));

	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	// The first switch recorded the name, so the second one reports Bird as the form left.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormEnd"), TEXT("Bird.OnFormStart"), TEXT("Start Bird<-Bird"), TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Held Bird<-Bird")}));
	EXPECT_EQ(Game.ActiveForm(Manager), Forms[0]);
}

TEST_F(FormManagerTest, SeveralFormsCycleFromTheFirstGatheredAndWrap)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird"), TEXT("Wolf"), TEXT("Fish")});
	// Name and reference stay unset until a switch, although the first form already gets updates.
	// Code that reads them must expect None and null here.
	EXPECT_EQ(Game.ActiveFormName(Manager), NAME_None);
	EXPECT_EQ(Game.ActiveForm(Manager), nullptr);
	Game.Tick();
	// Before the first switch the first gathered form already counts as active.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)")}));

	// Each row holds the form that ends, the form that starts and the broadcast. The last row
	// wraps from Fish back to Bird.
	const TCHAR* Expected[][3] = {
		{TEXT("Bird.OnFormEnd"), TEXT("Wolf.OnFormStart"), TEXT("Start Wolf<-None")},
		{TEXT("Wolf.OnFormEnd"), TEXT("Fish.OnFormStart"), TEXT("Start Fish<-Wolf")},
		{TEXT("Fish.OnFormEnd"), TEXT("Bird.OnFormStart"), TEXT("Start Bird<-Fish")},
	};
	for (const auto& Switch : Expected)
	{
		Game.Tap(Player, EKeys::Tab);
		// Four ticks finish the transformation, without which the next tap would be refused.
		Game.Tick(4, 0.25f);
		const FEventLog Log = Game.TakeLog();
		// Must abort the test on a short log, since the next line indexes three entries.
		ASSERT_GE(Log.Num(), 3);
		EXPECT_EQ(FEventLog({Log[0], Log[1], Log[2]}), FEventLog({Switch[0], Switch[1], Switch[2]}));
		EXPECT_TRUE(Log.Last().StartsWith(TEXT("End "))) << Log.Last().ToUtf8();
	}
	EXPECT_EQ(Game.ActiveFormName(Manager), FName(TEXT("Bird")));
	EXPECT_EQ(Game.ActiveForm(Manager), Forms[0]);
}

TEST_F(FormManagerTest, TransformationEndsAtTheTickThatReachesOneSecond)
{
	struct FCase
	{
		float DeltaSeconds;
		int32 HeldTicks;
	};
	// The count is the smallest number of ticks whose sum reaches one second. At 0.3 three ticks
	// give 0.9, so a fourth is needed, while a single tick of 2 seconds overshoots and still
	// broadcasts held once.
	const FCase Cases[] = {{0.25f, 4}, {0.3f, 4}, {0.5f, 2}, {1.f, 1}, {2.f, 1}};
	for (const FCase& Case : Cases)
	{
		// A new game per case keeps elapsed time and the active form from leaking into the next
		// one.
		FFormGame LocalGame;
		APlayerController* LocalPlayer = LocalGame.AddPlayer();
		APawn* LocalCharacter = LocalGame.SpawnCharacter(LocalPlayer);
		UFormManager* Manager = LocalGame.AddManager(LocalCharacter);
		LocalGame.AddForm(LocalCharacter, TEXT("Bird"));
		LocalGame.BeginPlay();
		LocalGame.Tap(LocalPlayer, EKeys::Tab);
		int32 Held = 0;
		bool bEnded = false;
		// The limit of ten ticks stops the loop if no end ever comes, and the held count below
		// then fails.
		for (int32 Tick = 0; Tick < 10 && !bEnded; ++Tick)
		{
			LocalGame.Tick(1, Case.DeltaSeconds);
			for (const FString& Entry : LocalGame.TakeLog())
			{
				Held += Entry.StartsWith(TEXT("Held ")) ? 1 : 0;
				// The end comes right after the held broadcast of the same tick.
				bEnded = bEnded || Entry.StartsWith(TEXT("End "));
				// Tick counts from zero, so an end in tick 3 needs exactly four held broadcasts by
				// then.
				EXPECT_TRUE(!bEnded || Held == Tick + 1) << Case.DeltaSeconds;
			}
		}
		EXPECT_EQ(Held, Case.HeldTicks) << Case.DeltaSeconds;
		EXPECT_FALSE(LocalGame.Query(Manager, TEXT("IsOnCooldown"))) << Case.DeltaSeconds;
	}
}

TEST_F(FormManagerTest, RefusedPressesRaiseNothingAndAreStillConsumed)
{
	// The manager sits on an actor whose input lies above the pawn's, so a binding on the
	// pawn shows whether the manager's bindings let a key through.
	Player = Game.AddPlayer();
	Character = Game.SpawnCharacter(Player);
	APawn* Holder = Game.SpawnCharacter(nullptr, false);
	Holder->EnableInput(Player);
	UFormManager* Manager = Game.AddManager(Holder);
	Game.AddForm(Holder, TEXT("Bird"));
	Game.AddForm(Holder, TEXT("Wolf"));
	UReflectionTestObject* Below = NewObject<UReflectionTestObject>();
	ASSERT_NE(Character->InputComponent, nullptr);
	Character->InputComponent->BindAction(FName(TEXT("Transform")), IE_Pressed, Below, &UReflectionTestObject::HandleSignal);
	Character->InputComponent->BindAction(FName(TEXT("Jump")), IE_Pressed, Below, &UReflectionTestObject::HandleSignal);
	Player->PlayerInput->AddActionMapping(FInputActionKeyMapping(FName(TEXT("Jump")), EKeys::SpaceBar));
	Game.BeginPlay();
	Game.Tap(Player, EKeys::SpaceBar);
	Game.Tick();
	// The space bar has no binding in the manager, so its press must reach the pawn. This proves
	// that the pawn's binding works, without which an unchanged count later on would mean nothing.
	ASSERT_EQ(Below->SignalCount, 1);
	Game.TakeLog();

	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	Game.TakeLog();
	// During the transformation.
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Held Wolf<-None")}));
	// With the two ticks before, these make four, so the transformation is over and the next
	// refusal can come from disabling alone.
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
	// Switching was just enabled again, so the pause is the only thing left to stop the press.
	Game.SetPaused(true);
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog());
	Game.SetPaused(false);
	// The count is still the one from the space bar: no Tab press has reached the pawn.
	EXPECT_EQ(Below->SignalCount, 1);

	EXPECT_TRUE(Game.Query(Manager, TEXT("IsTransformEnabled")));
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	const FEventLog Log = Game.TakeLog();
	ASSERT_GE(Log.Num(), 3);
	// The refused presses left nothing behind: the cycle takes one step from Wolf and wraps to
	// Bird.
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
	// One tick ran before disabling, so three more complete the second.
	Game.Tick(3);
	const FEventLog Log = Game.TakeLog();
	EXPECT_EQ(Log.Last(), FString(TEXT("End Wolf<-None")));
	EXPECT_FALSE(Game.Query(Manager, TEXT("IsTransformEnabled")));
	// The transformation is over, so only the disabled state refuses this. The refusal is silent:
	// the call itself succeeds and Wolf stays active.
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
	// A content call switches at once, so the events are in the log before any tick.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormEnd"), TEXT("Twin.OnFormStart"), TEXT("Start Twin<-None")}));
	// Forms[1] and Forms[2] share the name, and the one added first wins.
	EXPECT_EQ(Game.ActiveForm(Manager), Forms[1]);
	Game.Tick(4);
	Game.TakeLog();

	// Naming the active form is not ignored: it ends, starts again and begins a new
	// transformation.
	ASSERT_TRUE(Game.Call(Manager, TEXT("SetForm"), {FName(TEXT("Twin"))}));
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Twin.OnFormEnd"), TEXT("Twin.OnFormStart"), TEXT("Start Twin<-Twin")}));
	EXPECT_EQ(Game.ActiveForm(Manager), Forms[1]);
	EXPECT_TRUE(Game.Query(Manager, TEXT("IsOnCooldown")));
	Game.Tick(4);
	Game.TakeLog();

	// An unknown name is no error for the caller: nothing is raised and no cooldown begins.
	ASSERT_TRUE(Game.Call(Manager, TEXT("SetForm"), {FName(TEXT("Nobody"))}));
	EXPECT_EQ(Game.TakeLog(), FEventLog());
	EXPECT_FALSE(Game.Query(Manager, TEXT("IsOnCooldown")));
}

TEST_F(FormManagerTest, HeldAbilitiesFollowTheActiveFormInTheirOrder)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird"), TEXT("Wolf")});
	Game.Press(Player, EKeys::Q);
	Game.Tick();
	// The start comes from the key, before the form's update, and the held event comes after that
	// update.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.Ability_1_OnStart"), TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Bird.Ability_1_OnHeld")}));

	Game.Tap(Player, EKeys::Tab);
	Game.Press(Player, EKeys::E);
	Game.Tick();
	// Q stays down across the switch. Bird gets no ability end and Wolf gets held events without a
	// start, so a form must not rely on seeing its own start first.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormEnd"), TEXT("Wolf.OnFormStart"), TEXT("Start Wolf<-None"), TEXT("Wolf.Ability_2_OnStart"),
		TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Wolf.Ability_1_OnHeld"), TEXT("Wolf.Ability_2_OnHeld"), TEXT("Held Wolf<-None")}));

	Game.Release(Player, EKeys::Q);
	Game.Release(Player, EKeys::E);
	Game.Tick();
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Wolf.Ability_1_OnEnd"), TEXT("Wolf.Ability_2_OnEnd"), TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Held Wolf<-None")}));

	// Content may hold an ability without any key.
	ASSERT_TRUE(Game.Call(Manager, TEXT("ActiveForm_Ability_2_OnStart")));
	Game.Tick();
	ASSERT_TRUE(Game.Call(Manager, TEXT("ActiveForm_Ability_2_OnEnd")));
	Game.Tick();
	// The calls log at once, each ahead of its tick. The second of these ticks is the fourth since
	// the switch, so the transformation ends there too.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Wolf.Ability_2_OnStart"), TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Wolf.Ability_2_OnHeld"), TEXT("Held Wolf<-None"),
		TEXT("Wolf.Ability_2_OnEnd"), TEXT("Wolf.OnFormUpdate(0.25)"), TEXT("Held Wolf<-None"), TEXT("End Wolf<-None")}));
}

TEST_F(FormManagerTest, OnlyTheKeyThatStartedAnAbilityEndsIt)
{
	SetUpCharacter({TEXT("Bird")});
	Game.Press(Player, EKeys::Q);
	Game.Press(Player, EKeys::LeftMouseButton);
	Game.Release(Player, EKeys::LeftMouseButton);
	Game.Tick();
	// The mouse button's press and release log nothing while Q is down, so the ability goes on
	// being held until Q itself is released.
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
	Game.Release(Player, EKeys::Q);
	Game.Tap(Player, EKeys::Tab);
	Game.Tick(2);
	// Paused ticks update no form either, so the log stays empty.
	EXPECT_EQ(Game.TakeLog(), FEventLog());
	Game.SetPaused(false);
	Game.Tick();
	// No handler ran for the release during the pause, so the ability is still held with no key
	// down. The Tab press is lost as well and does not act late.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)"), TEXT("Bird.Ability_1_OnHeld")}));

	// A new press raises the start again although the ability is still held, and its release is
	// what finally ends it.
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
	// The false leaves the character without its player, so it has no input component until it is
	// possessed below.
	Character = Game.SpawnCharacter(Player, false);
	UFormManager* Manager = Game.AddManager(Character);
	Game.AddForm(Character, TEXT("Bird"));
	Game.AddForm(Character, TEXT("Wolf"));
	Game.BeginPlay();
	EXPECT_EQ(Character->InputComponent, nullptr);
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	// The tap is lost because nothing is bound yet, but updates do not depend on input and run as
	// usual.
	EXPECT_EQ(Game.TakeLog(), FEventLog({TEXT("Bird.OnFormUpdate(0.25)")}));

	Player->Possess(Character);
	ASSERT_NE(Character->InputComponent, nullptr);
	// The manager binds during its own tick, so one tick has to pass before a tap can reach it.
	Game.Tick();
	Game.TakeLog();
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	const FEventLog Log = Game.TakeLog();
	ASSERT_GE(Log.Num(), 3);
	// Leaving None shows that the early tap was not replayed once input was bound.
	EXPECT_EQ(Log[2], FString(TEXT("Start Wolf<-None")));
	EXPECT_EQ(Game.ActiveFormName(Manager), FName(TEXT("Wolf")));
}

TEST_F(FormManagerTest, WithoutFormsNothingHappensAndTheQueriesAnswer)
{
	UFormManager* Manager = SetUpCharacter({});
	Game.Tap(Player, EKeys::Tab);
	Game.Press(Player, EKeys::Q);
	Game.Tick();
	// Calling the functions directly reaches them without any key, so each has to cope with having
	// no active form.
	for (const TCHAR* Function : {TEXT("CycleTransform"), TEXT("ActiveForm_Ability_1_OnStart"), TEXT("ActiveForm_Ability_1_OnHeld"), TEXT("ActiveForm_Ability_2_OnEnd")})
	{
		ASSERT_TRUE(Game.Call(Manager, Function));
	}
	// This is the name a form has by default, and with no forms it still matches nothing.
	ASSERT_TRUE(Game.Call(Manager, TEXT("SetForm"), {FName(TEXT("UNITIALIZED"))}));
	Game.Tick(4);
	EXPECT_EQ(Game.TakeLog(), FEventLog());
	// The answer depends on the enabled state and the cooldown, not on whether there is a form to
	// switch to.
	EXPECT_TRUE(Game.Query(Manager, TEXT("CanTransform")));
	EXPECT_FALSE(Game.Query(Manager, TEXT("IsOnCooldown")));
	ASSERT_TRUE(Game.Call(Manager, TEXT("ToggleTransformEnabled")));
	ASSERT_TRUE(Game.Call(Manager, TEXT("ToggleTransformEnabled")));
	EXPECT_TRUE(Game.Query(Manager, TEXT("IsTransformEnabled")));
}

TEST_F(FormManagerTest, DestroyedFormsReceiveNothingAndTheCycleGoesOn)
{
	UFormManager* Manager = SetUpCharacter({TEXT("Bird"), TEXT("Wolf"), TEXT("Fish")});
	Forms[1]->DestroyComponent();
	// Collecting garbage clears references to the destroyed component, so the manager has to
	// manage without it.
	CollectGarbage();
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	const FEventLog Log = Game.TakeLog();
	ASSERT_GE(Log.Num(), 3);
	// The destroyed Wolf is passed over, and the cycle goes from Bird straight to Fish.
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
	// Only the reference is cleared, and the name stays. A name other than None therefore does not
	// prove that there is an active form.
	EXPECT_EQ(Game.ActiveFormName(Manager), FName(TEXT("Fish")));
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	const FEventLog Restart = Game.TakeLog();
	ASSERT_GE(Restart.Num(), 1);
	// There is no form left to end, so the start comes first. The cycle still moves on from where
	// Fish stood and wraps to Bird.
	EXPECT_EQ(Restart[0], FString(TEXT("Bird.OnFormStart")));
}

TEST_F(FormManagerTest, TwoPlayersTransformIndependently)
{
	Player = Game.AddPlayer();
	APlayerController* SecondPlayer = Game.AddPlayer();
	UFormManager* Managers[2];
	// The two characters share no form name, so an active name tells which player's manager
	// switched.
	for (int32 Index = 0; Index < 2; ++Index)
	{
		APawn* PlayerCharacter = Game.SpawnCharacter(Index == 0 ? Player : SecondPlayer);
		Managers[Index] = Game.AddManager(PlayerCharacter);
		Game.AddForm(PlayerCharacter, Index == 0 ? TEXT("Bird") : TEXT("Fish"));
		Game.AddForm(PlayerCharacter, Index == 0 ? TEXT("Wolf") : TEXT("Bear"));
	}
	Game.BeginPlay();

	Game.Tap(SecondPlayer, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.ActiveFormName(Managers[0]), NAME_None);
	EXPECT_EQ(Game.ActiveFormName(Managers[1]), FName(TEXT("Bear")));
	Game.Tap(Player, EKeys::Tab);
	Game.Tick();
	EXPECT_EQ(Game.ActiveFormName(Managers[0]), FName(TEXT("Wolf")));
	// The second player's form is unchanged by the first player's tap.
	EXPECT_EQ(Game.ActiveFormName(Managers[1]), FName(TEXT("Bear")));
}
