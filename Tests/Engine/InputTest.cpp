/*
 * Drives key events through a player controller and counts which bound handlers run. Send queues
 * an event through InputKey, and no handler is called until Pass ticks the world, which offers the
 * queued events to the input components from the top of the stack down. The fixture builds the
 * world, controller, pawn and key mappings afresh for each test, and SignalCount on a handler is
 * the usual measure. The tests cover consumption between components, pausing, paired press and
 * release, dead objects, and how mappings are added, removed and read from config.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Components/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Misc/ConfigCacheIni.h"
#include "ReflectionTestObject.h"

namespace
{
	const FName Transform(TEXT("Transform"));
	const FName Ability(TEXT("Ability_1"));
	const FName Other(TEXT("Ability_2"));

	struct FKeyStep
	{
		FKey Key;
		EInputEvent Event;
	};
}

// A local player's controller possessing a pawn in a playing world, with the project's keys.
class InputTest : public ::testing::Test
{
protected:
	// The mappings go in after SetPlayer, once PlayerInput can be read from the controller. Their
	// order matters: GetKeysForAction is expected to give Tab before the gamepad button for
	// Transform. Transform and Ability have two keys each, so one action can be pressed from
	// different keys.
	virtual void SetUp() override
	{
		World = NewObject<UWorld>();
		Controller = World->SpawnActor<APlayerController>();
		Player = NewObject<ULocalPlayer>();
		Controller->SetPlayer(Player);
		Pawn = World->SpawnActor<APawn>();
		Controller->Possess(Pawn);
		World->BeginPlay();
		Input = Controller->PlayerInput;
		Input->AddActionMapping(FInputActionKeyMapping(Transform, EKeys::Tab));
		Input->AddActionMapping(FInputActionKeyMapping(Transform, EKeys::Gamepad_FaceButton_Top));
		Input->AddActionMapping(FInputActionKeyMapping(Ability, EKeys::Q));
		Input->AddActionMapping(FInputActionKeyMapping(Ability, EKeys::LeftMouseButton));
		Input->AddActionMapping(FInputActionKeyMapping(Other, EKeys::E));
	}

	// Marks the handlers and the player, destroys the world and only then collects, so that the
	// objects of one test are gone before the next. Each pointer in Handlers must still be valid
	// here.
	virtual void TearDown() override
	{
		for (UReflectionTestObject* Handler : Handlers)
		{
			Handler->MarkPendingKill();
		}
		Player->MarkPendingKill();
		World->DestroyWorld();
		CollectGarbage();
	}

	// Counts its calls in SignalCount.
	UReflectionTestObject* NewHandler()
	{
		Handlers.Add(NewObject<UReflectionTestObject>());
		return Handlers.Last();
	}

	// Returns the binding held by the component, not a copy, so callers can still change
	// bConsumeInput or bExecuteWhenPaused before the first pass.
	static FInputActionBinding& Bind(UInputComponent* Component, FName Action, EInputEvent Event, UReflectionTestObject* Handler)
	{
		return Component->BindAction(Action, Event, Handler, &UReflectionTestObject::HandleSignal);
	}

	// The result of InputKey is dropped, so a refused key goes unnoticed here; the test of refused
	// keys calls InputKey directly.
	void Send(FKey Key, EInputEvent Event)
	{
		Controller->InputKey(Key, Event, 1.f, false);
	}

	// One frame: the controller runs its player-input pass in TG_PrePhysics.
	void Pass()
	{
		World->Tick(LEVELTICK_All, 1.f / 60.f);
	}

	UInputComponent* PawnInput() const
	{
		return Pawn->InputComponent;
	}

	UInputComponent* ControllerInput() const
	{
		return Controller->InputComponent;
	}

	UWorld* World = nullptr;
	APlayerController* Controller = nullptr;
	ULocalPlayer* Player = nullptr;
	APawn* Pawn = nullptr;
	UPlayerInput* Input = nullptr;
	TArray<UReflectionTestObject*> Handlers;
};

TEST_F(InputTest, BindActionKeepsTheEngineDefaultsAndPairsPressWithRelease)
{
	UReflectionTestObject* Handler = NewHandler();
	const FInputActionBinding& Pressed = Bind(PawnInput(), Transform, IE_Pressed, Handler);
	EXPECT_EQ(Pressed.ActionName, Transform);
	EXPECT_EQ(Pressed.KeyEvent, IE_Pressed);
	EXPECT_TRUE(Pressed.bConsumeInput);
	EXPECT_FALSE(Pressed.bExecuteWhenPaused);
	EXPECT_FALSE(Pressed.IsPaired());
	EXPECT_TRUE(Pressed.ActionDelegate.IsBound());
	EXPECT_EQ(Pressed.ActionDelegate.GetUObject(), Handler);

	// These three land at indices 1 to 3, after the Transform binding at 0. Press and release of
	// Ability pair with each other, while the repeat stays unpaired.
	Bind(PawnInput(), Ability, IE_Pressed, Handler);
	Bind(PawnInput(), Ability, IE_Released, Handler);
	Bind(PawnInput(), Ability, IE_Repeat, Handler);
	UInputComponent* Bindings = PawnInput();
	ASSERT_EQ(Bindings->GetNumActionBindings(), 4);
	EXPECT_FALSE(Bindings->GetActionBinding(0).IsPaired());
	EXPECT_TRUE(Bindings->GetActionBinding(1).IsPaired());
	EXPECT_TRUE(Bindings->GetActionBinding(2).IsPaired());
	EXPECT_FALSE(Bindings->GetActionBinding(3).IsPaired());

	// Pairing belongs to one component.
	EXPECT_FALSE(Bind(ControllerInput(), Ability, IE_Released, Handler).IsPaired());

	// Removing the release at index 2 must also undo the pairing of the press at index 1. Index 42
	// is out of range and is ignored, so three of the four bindings remain.
	Bindings->RemoveActionBinding(2);
	EXPECT_FALSE(Bindings->GetActionBinding(1).IsPaired());
	Bindings->RemoveActionBinding(42);
	EXPECT_EQ(Bindings->GetNumActionBindings(), 3);
}

TEST_F(InputTest, EachOccurrenceSinceTheLastPassRunsItsHandlerOnce)
{
	UReflectionTestObject* OnTransform = NewHandler();
	UReflectionTestObject* OnOtherPressed = NewHandler();
	UReflectionTestObject* OnOtherReleased = NewHandler();
	Bind(PawnInput(), Transform, IE_Pressed, OnTransform);
	Bind(PawnInput(), Other, IE_Pressed, OnOtherPressed);
	Bind(PawnInput(), Other, IE_Released, OnOtherReleased);

	// Transform gets two presses from Tab and one from the gamepad button, three in all; its
	// release is bound to nothing. E gives two presses and two releases, and Q belongs to an
	// action without a binding here.
	const FKeyStep Steps[] = {
		{EKeys::Tab, IE_Pressed}, {EKeys::Tab, IE_Released}, {EKeys::Tab, IE_Pressed}, {EKeys::Gamepad_FaceButton_Top, IE_Pressed},
		{EKeys::E, IE_Pressed}, {EKeys::E, IE_Released}, {EKeys::E, IE_Pressed}, {EKeys::E, IE_Released},
		{EKeys::Q, IE_Pressed},
	};
	for (const FKeyStep& Step : Steps)
	{
		Send(Step.Key, Step.Event);
	}
	EXPECT_EQ(OnTransform->SignalCount, 0);
	Pass();
	EXPECT_EQ(OnTransform->SignalCount, 3);
	EXPECT_EQ(OnOtherPressed->SignalCount, 2);
	EXPECT_EQ(OnOtherReleased->SignalCount, 2);

	// Nothing is replayed by the next pass.
	Pass();
	EXPECT_EQ(OnTransform->SignalCount, 3);
	EXPECT_EQ(OnOtherPressed->SignalCount, 2);
}

// The controller's component is the upper one and the pawn's the lower one. Each row sends one
// press and one release of Tab. In the row bound above for the release, the upper handler runs
// once on the release, yet the lower one misses the press, because the key as a whole is taken.
TEST_F(InputTest, ABoundKeyIsConsumedForTheComponentsBelow)
{
	struct FCase
	{
		const TCHAR* What;
		FName UpperAction;
		EInputEvent UpperEvent;
		bool bUpperConsumes;
		bool bUpperBlocks;
		int32 ExpectedUpper;
		int32 ExpectedLower;
	};
	const FCase Cases[] = {
		{TEXT("handled above"), Transform, IE_Pressed, true, false, 1, 0},
		{TEXT("handled above without consuming"), Transform, IE_Pressed, false, false, 1, 1},
		// A binding of the action consumes its keys whatever its key event: the press too.
		{TEXT("bound above for the release"), Transform, IE_Released, true, false, 1, 0},
		{TEXT("above binds another action"), Other, IE_Pressed, true, false, 0, 1},
		{TEXT("above blocks input"), NAME_None, IE_Pressed, false, true, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		UReflectionTestObject* Upper = NewHandler();
		UReflectionTestObject* Lower = NewHandler();
		// The rows share one fixture, so a leftover binding or block flag would change the next
		// row's counts.
		ControllerInput()->ClearActionBindings();
		PawnInput()->ClearActionBindings();
		ControllerInput()->bBlockInput = Case.bUpperBlocks;
		if (!Case.UpperAction.IsNone())
		{
			Bind(ControllerInput(), Case.UpperAction, Case.UpperEvent, Upper).bConsumeInput = Case.bUpperConsumes;
		}
		Bind(PawnInput(), Transform, IE_Pressed, Lower);

		Send(EKeys::Tab, IE_Pressed);
		Pass();
		Send(EKeys::Tab, IE_Released);
		Pass();
		EXPECT_EQ(Upper->SignalCount, Case.ExpectedUpper) << Case.What;
		EXPECT_EQ(Lower->SignalCount, Case.ExpectedLower) << Case.What;
	}
}

TEST_F(InputTest, PushedComponentsSitAboveTheControllerWhichSitsAboveThePawn)
{
	UReflectionTestObject* OnPawn = NewHandler();
	UReflectionTestObject* OnController = NewHandler();
	UReflectionTestObject* OnActor = NewHandler();
	AActor* Listener = World->SpawnActor<AActor>();
	Listener->EnableInput(Controller);
	ASSERT_NE(Listener->InputComponent, nullptr);
	Bind(PawnInput(), Transform, IE_Pressed, OnPawn);
	Bind(ControllerInput(), Transform, IE_Pressed, OnController);
	Bind(Listener->InputComponent, Transform, IE_Pressed, OnActor);

	TArray<UInputComponent*> Stack;
	// The stack is listed from the bottom up: the last entry is asked first.
	Controller->BuildInputStack(Stack);
	EXPECT_EQ(Stack, TArray<UInputComponent*>({PawnInput(), ControllerInput(), Listener->InputComponent}));

	Send(EKeys::Tab, IE_Pressed);
	Pass();
	EXPECT_EQ(OnActor->SignalCount, 1);
	EXPECT_EQ(OnController->SignalCount + OnPawn->SignalCount, 0);

	Listener->DisableInput(Controller);
	Send(EKeys::Tab, IE_Pressed);
	Pass();
	EXPECT_EQ(OnController->SignalCount, 1);
	// The actor's count is still 1 from the first press, so a sum of 1 shows that neither it nor
	// the pawn ran this time.
	EXPECT_EQ(OnActor->SignalCount + OnPawn->SignalCount, 1);

	// With no bindings left, the controller's component takes no key, and the press falls through
	// to the pawn.
	ControllerInput()->ClearActionBindings();
	Send(EKeys::Tab, IE_Pressed);
	Pass();
	EXPECT_EQ(OnPawn->SignalCount, 1);
}

TEST_F(InputTest, NoHandlerRunsWhilePausedYetTheKeyIsStillConsumed)
{
	UReflectionTestObject* Upper = NewHandler();
	UReflectionTestObject* Lower = NewHandler();
	UReflectionTestObject* WhenPaused = NewHandler();
	Bind(ControllerInput(), Transform, IE_Pressed, Upper);
	Bind(PawnInput(), Transform, IE_Pressed, Lower);
	Bind(PawnInput(), Other, IE_Pressed, WhenPaused).bExecuteWhenPaused = true;

	// The input pass still runs in a paused world, as WhenPaused shows with its count of 1;
	// bExecuteWhenPaused decides per binding whether the handler is called.
	World->SetPaused(true);
	Send(EKeys::Tab, IE_Pressed);
	Send(EKeys::E, IE_Pressed);
	Pass();
	EXPECT_EQ(Upper->SignalCount, 0);
	EXPECT_EQ(Lower->SignalCount, 0);
	EXPECT_EQ(WhenPaused->SignalCount, 1);

	// Events of the paused frames are gone, not postponed.
	World->SetPaused(false);
	Pass();
	EXPECT_EQ(Upper->SignalCount + Lower->SignalCount, 0);
	Send(EKeys::Tab, IE_Released);
	Send(EKeys::Tab, IE_Pressed);
	Pass();
	EXPECT_EQ(Upper->SignalCount, 1);
	EXPECT_EQ(Lower->SignalCount, 0);
}

// For a paired action, the key whose press ran the pressed handler holds the action until it is
// released, and the action's other keys are ignored meanwhile. With overlapping holds, Q's press
// counts, the mouse press is refused, Q's release counts and ends the hold, and the mouse release
// has no hold to end, giving 1 and 1. In the last row the mouse button is pressed again after
// that, takes the hold itself and brings both counts to 2.
TEST_F(InputTest, TheKeyWhosePressRanThePressedHandlerHoldsAPairedAction)
{
	struct FCase
	{
		const TCHAR* What;
		TArray<FKeyStep> Steps;
		int32 ExpectedPressed;
		int32 ExpectedReleased;
	};
	const FKey Q = EKeys::Q;
	const FKey Mouse = EKeys::LeftMouseButton;
	const FCase Cases[] = {
		{TEXT("other key inside the hold"), {{Q, IE_Pressed}, {Mouse, IE_Pressed}, {Mouse, IE_Released}, {Q, IE_Released}}, 1, 1},
		{TEXT("holds overlapping"), {{Q, IE_Pressed}, {Mouse, IE_Pressed}, {Q, IE_Released}, {Mouse, IE_Released}}, 1, 1},
		{TEXT("one after the other"), {{Q, IE_Pressed}, {Q, IE_Released}, {Mouse, IE_Pressed}, {Mouse, IE_Released}}, 2, 2},
		{TEXT("release without a press"), {{Mouse, IE_Released}}, 0, 0},
		{TEXT("other key pressed again after the hold"),
			{{Q, IE_Pressed}, {Mouse, IE_Pressed}, {Q, IE_Released}, {Mouse, IE_Pressed}, {Mouse, IE_Released}}, 2, 2},
	};
	// The totals must not depend on how events fall into frames. With a pass per step, the hold
	// has to survive from one pass to the next.
	for (const bool bPassPerStep : {false, true})
	{
		for (const FCase& Case : Cases)
		{
			UReflectionTestObject* Pressed = NewHandler();
			UReflectionTestObject* Released = NewHandler();
			PawnInput()->ClearActionBindings();
			Bind(PawnInput(), Ability, IE_Pressed, Pressed);
			Bind(PawnInput(), Ability, IE_Released, Released);
			for (const FKeyStep& Step : Case.Steps)
			{
				Send(Step.Key, Step.Event);
				if (bPassPerStep)
				{
					Pass();
				}
			}
			Pass();
			EXPECT_EQ(Pressed->SignalCount, Case.ExpectedPressed) << Case.What << (bPassPerStep ? " (pass per step)" : " (one pass)");
			EXPECT_EQ(Released->SignalCount, Case.ExpectedReleased) << Case.What << (bPassPerStep ? " (pass per step)" : " (one pass)");
		}
	}
}

TEST_F(InputTest, PauseRunsNoPairedHandlerAndLeavesTheActionFreeAfterwards)
{
	UReflectionTestObject* Pressed = NewHandler();
	UReflectionTestObject* Released = NewHandler();
	Bind(PawnInput(), Ability, IE_Pressed, Pressed);
	Bind(PawnInput(), Ability, IE_Released, Released);

	// Released while paused: no handler, yet the same key presses and releases normally later.
	Send(EKeys::Q, IE_Pressed);
	Pass();
	World->SetPaused(true);
	Send(EKeys::Q, IE_Released);
	Pass();
	World->SetPaused(false);
	Pass();
	EXPECT_EQ(Pressed->SignalCount, 1);
	EXPECT_EQ(Released->SignalCount, 0);
	// Q can only count as pressed anew if the paused release ended the hold, even though it ran no
	// handler.
	Send(EKeys::Q, IE_Pressed);
	Pass();
	Send(EKeys::Q, IE_Released);
	Pass();
	EXPECT_EQ(Pressed->SignalCount, 2);
	EXPECT_EQ(Released->SignalCount, 1);

	// Pressed while paused: no hold is taken, so its release runs nothing and other keys are free.
	World->SetPaused(true);
	Send(EKeys::LeftMouseButton, IE_Pressed);
	Pass();
	World->SetPaused(false);
	// Had the mouse press taken the hold during the pause, this press would be refused and Pressed
	// would stay at 2. It is counted instead, the mouse release is passed over, and Q's own
	// release brings Released to 2.
	Send(EKeys::Q, IE_Pressed);
	Send(EKeys::LeftMouseButton, IE_Released);
	Send(EKeys::Q, IE_Released);
	Pass();
	EXPECT_EQ(Pressed->SignalCount, 3);
	EXPECT_EQ(Released->SignalCount, 2);
}

TEST_F(InputTest, AHoldWhoseReleaseWasConsumedAboveEndsOnceTheKeyIsUp)
{
	UReflectionTestObject* Pressed = NewHandler();
	UReflectionTestObject* Released = NewHandler();
	UReflectionTestObject* Above = NewHandler();
	Bind(PawnInput(), Ability, IE_Pressed, Pressed);
	Bind(PawnInput(), Ability, IE_Released, Released);
	Send(EKeys::Q, IE_Pressed);
	Pass();

	// Bound while Q is still down, this takes the release before the pawn's component sees it, so
	// the pawn's action is left with a hold whose release it never got.
	Bind(ControllerInput(), Ability, IE_Released, Above);
	Send(EKeys::Q, IE_Released);
	Pass();
	EXPECT_EQ(Above->SignalCount, 1);
	EXPECT_EQ(Released->SignalCount, 0);

	ControllerInput()->ClearActionBindings();
	// Q is up by now, so the stale hold must give way: the mouse press runs the pressed handler a
	// second time, and its release runs the released handler for the first time.
	Send(EKeys::LeftMouseButton, IE_Pressed);
	Send(EKeys::LeftMouseButton, IE_Released);
	Pass();
	EXPECT_EQ(Pressed->SignalCount, 2);
	EXPECT_EQ(Released->SignalCount, 1);
}

TEST_F(InputTest, ABindingOfADestroyedObjectRunsNothing)
{
	UReflectionTestObject* Gone = NewHandler();
	UReflectionTestObject* Kept = NewHandler();
	Bind(PawnInput(), Transform, IE_Pressed, Gone);
	Bind(PawnInput(), Transform, IE_Pressed, Kept);
	Gone->MarkPendingKill();
	EXPECT_FALSE(PawnInput()->GetActionBinding(0).ActionDelegate.IsBound());

	Send(EKeys::Tab, IE_Pressed);
	Pass();
	EXPECT_EQ(Kept->SignalCount, 1);
	// The binding at index 0 stays in place while its object is collected, and the next pass has
	// to skip it. Gone leaves Handlers as well, since TearDown would otherwise call into a freed
	// object.
	CollectGarbage();
	Handlers.RemoveSingle(Gone);
	Send(EKeys::Tab, IE_Pressed);
	Pass();
	EXPECT_EQ(Kept->SignalCount, 2);
}

TEST_F(InputTest, MappingsAndKeyEventsThatMakeNoSenseAreIgnored)
{
	// None of the three additions below may change the count: the first has no action name, the
	// second an unknown key, and the third repeats a mapping made in SetUp.
	const int32 Before = Input->GetActionMappings().Num();
	Input->AddActionMapping(FInputActionKeyMapping(NAME_None, EKeys::Tab));
	Input->AddActionMapping(FInputActionKeyMapping(Transform, FKey(TEXT("Tabb"))));
	Input->AddActionMapping(FInputActionKeyMapping(Transform, EKeys::Tab));
	EXPECT_EQ(Input->GetActionMappings().Num(), Before);
	const TArray<FInputActionKeyMapping>& Keys = Input->GetKeysForAction(Transform);
	ASSERT_EQ(Keys.Num(), 2);
	EXPECT_EQ(Keys[0].Key, EKeys::Tab);
	EXPECT_EQ(Keys[1].Key, EKeys::Gamepad_FaceButton_Top);
	EXPECT_EQ(Input->GetKeysForAction(FName(TEXT("Unmapped"))).Num(), 0);

	// Refused events return false and never reach the queue. IE_Axis is refused even for a known
	// key.
	EXPECT_FALSE(Controller->InputKey(FKey(TEXT("Tabb")), IE_Pressed, 1.f, false));
	EXPECT_FALSE(Controller->InputKey(EKeys::Invalid, IE_Pressed, 1.f, false));
	EXPECT_FALSE(Controller->InputKey(EKeys::Tab, IE_Axis, 1.f, false));
	EXPECT_EQ(Input->GetNumQueuedEvents(), 0);

	// A flood between two passes is cut off instead of growing without bound.
	for (int32 Index = 0; Index < UPlayerInput::MaxQueuedEvents + 10; ++Index)
	{
		Send(EKeys::Tab, IE_Repeat);
	}
	EXPECT_EQ(Input->GetNumQueuedEvents(), UPlayerInput::MaxQueuedEvents);
	Pass();
	EXPECT_EQ(Input->GetNumQueuedEvents(), 0);
}

// Enough actions that each is found among many, through removals and rebuilds.
TEST_F(InputTest, EachOfManyActionsKeepsItsOwnKeys)
{
	const FKey Keys[] = {EKeys::Tab, EKeys::Q, EKeys::E};
	TArray<FName> Actions;
	for (int32 Index = 0; Index < 300; ++Index)
	{
		Actions.Add(FName(*FString::Printf(TEXT("ManyActions_%d"), Index)));
		// Action number Index gets Index % 3 + 1 keys, taken in order: action 3 gets Tab, action 4
		// Tab and Q, and action 5 all three.
		for (int32 KeyIndex = 0; KeyIndex <= Index % 3; ++KeyIndex)
		{
			Input->AddActionMapping(FInputActionKeyMapping(Actions.Last(), Keys[KeyIndex]));
		}
	}
	const int32 Before = Input->GetActionMappings().Num();
	// Both are repeats: action 4 already has Tab and Q, and names compare without regard to case.
	Input->AddActionMapping(FInputActionKeyMapping(Actions[4], EKeys::Q));
	Input->AddActionMapping(FInputActionKeyMapping(FName(TEXT("MANYACTIONS_4")), EKeys::Tab));
	EXPECT_EQ(Input->GetActionMappings().Num(), Before);

	// Action 5 loses Tab, which goes last once added back.
	Input->RemoveActionMapping(FInputActionKeyMapping(Actions[5], EKeys::Tab));
	Input->ForceRebuildingKeyMaps();
	Input->AddActionMapping(FInputActionKeyMapping(Actions[5], EKeys::Tab));
	Input->AddActionMapping(FInputActionKeyMapping(FName(TEXT("ManyActions_New")), EKeys::E));
	EXPECT_EQ(Input->GetActionMappings().Num(), Before + 1);
	for (int32 Index = 0; Index < Actions.Num(); ++Index)
	{
		TArray<FKey> Expected;
		for (int32 KeyIndex = 0; KeyIndex <= Index % 3; ++KeyIndex)
		{
			Expected.Add(Keys[KeyIndex]);
		}
		if (Index == 5)
		{
			Expected = {EKeys::Q, EKeys::E, EKeys::Tab};
		}
		TArray<FKey> Got;
		for (const FInputActionKeyMapping& Mapping : Input->GetKeysForAction(Actions[Index]))
		{
			EXPECT_EQ(Mapping.ActionName, Actions[Index]);
			Got.Add(Mapping.Key);
		}
		EXPECT_EQ(Got, Expected) << Index;
	}
	ASSERT_EQ(Input->GetKeysForAction(FName(TEXT("ManyActions_New"))).Num(), 1);
	EXPECT_EQ(Input->GetKeysForAction(Transform).Num(), 2);

	// The pass finds the action of a binding among all the others.
	UReflectionTestObject* Handler = NewHandler();
	Bind(PawnInput(), Actions[299], IE_Pressed, Handler);
	Send(EKeys::E, IE_Pressed);
	Pass();
	EXPECT_EQ(Handler->SignalCount, 1);
}

TEST_F(InputTest, ActionMappingsComeFromTheInputConfig)
{
	const std::filesystem::path Path = std::filesystem::temp_directory_path() / "VarnhollowInputTest_DefaultInput.ini";
	{
		std::ofstream File(Path);
		File << "[/Script/Engine.InputSettings]\n"
			<< "+ActionMappings=(ActionName=\"Transform\",Key=Tab)\n"
			<< "+ActionMappings=(ActionName=\"Ability_1\",Key=Q)\n"
			<< "+ActionMappings=(ActionName=\"Ability_1\",Key=NoSuchKey)\n"
			<< "+ActionMappings=(ActionName=\"\",Key=E)\n"
			<< "+ActionMappings=(Key=E)\n"
			<< "+ActionMappings=not a mapping\n"
			<< "+ActionMappings=(ActionName=\"Ability_1\",Key=LeftMouseButton,bShift=False)\n"
			<< "+ActionMappings=(ActionName=\"Transform\", Key=Tab)\n"
			<< "+ActionMappings=(ActionName=\"ability_1\",Key=q)\n";
	}
	// GInputIni is shared by the whole process. It points at the file only while the controller is
	// spawned and given its player, and is put back before the checks, so an ASSERT that leaves
	// early cannot pass the path on to other tests.
	const FString PreviousInputIni = GInputIni;
	GInputIni = FString(Path.wstring());

	APlayerController* Configured = World->SpawnActor<APlayerController>();
	Configured->SetPlayer(NewObject<ULocalPlayer>());
	GInputIni = PreviousInputIni;
	std::remove(Path.string().c_str());

	// Three of the nine lines survive, in file order. The line with the additional bShift field
	// still counts; an unknown key, a missing ActionName and text that is no mapping are dropped,
	// and so are the repeats, one of them spelt in lower case.
	const TArray<FInputActionKeyMapping> Expected = {
		FInputActionKeyMapping(Transform, EKeys::Tab),
		FInputActionKeyMapping(Ability, EKeys::Q),
		FInputActionKeyMapping(Ability, EKeys::LeftMouseButton),
	};
	ASSERT_NE(Configured->PlayerInput, nullptr);
	EXPECT_EQ(Configured->PlayerInput->GetActionMappings(), Expected);
	Configured->Player->MarkPendingKill();
}
