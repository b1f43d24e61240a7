/*
 * Checks a bare form component, without a form manager: which events its calls raise, that it
 * begins play without ticking, and that adding an ability has no visible effect. A content-made
 * subclass implements the events and writes each one to a shared log, which the tests compare as
 * an ordered list.
 */
#include <gtest/gtest.h>

#include "Ability.h"
#include "ExactText.h"
#include "FormBase.h"
#include "FormGame.h"
#include "GameFramework/Pawn.h"
#include "TestPrinters.h"
#include "UObject/ContentScript.h"

namespace
{
	// Shared by all tests in this file, so each one empties it before acting.
	TArray<FString> GFormCalls;

	UClass* TickingFormClass()
	{
		// Built on the first call and reused, so the class name is registered once however many
		// tests ask for it.
		static UClass* Class = FContentClassBuilder(TEXT("BP_TickingForm"), UFormBase::StaticClass())
			.Implement(TEXT("ReceiveTick"), [](FContentFrame&) { GFormCalls.Add(TEXT("ReceiveTick")); })
			.Implement(TEXT("ReceiveBeginPlay"), [](FContentFrame&) { GFormCalls.Add(TEXT("ReceiveBeginPlay")); })
			.Implement(TEXT("OnFormStart"), [](FContentFrame&) { GFormCalls.Add(TEXT("OnFormStart")); })
			.Implement(TEXT("OnFormEnd"), [](FContentFrame&) { GFormCalls.Add(TEXT("OnFormEnd")); })
			.Implement(TEXT("OnFormUpdate"), [](FContentFrame& Frame) { GFormCalls.Add(FString::Printf(TEXT("OnFormUpdate(%g)"), Frame.GetParm(TEXT("dt")).GetFloat())); })
			.Build();
		return Class;
	}
}

TEST(FormBaseTest, AFormBeginsPlayButNeverTicksEvenWithContentTick)
{
	GFormCalls.Reset();
	FFormGame Game;
	APawn* Character = Game.SpawnCharacter(nullptr, false);
	UFormBase* Form = Cast<UFormBase>(Character->AddComponentByClass(TickingFormClass()));
	ASSERT_NE(Form, nullptr);
	Game.BeginPlay();
	// Three world ticks would add ReceiveTick entries if the component ticked. The log must still
	// hold only the begin-play event.
	Game.Tick(3);
	EXPECT_EQ(GFormCalls, TArray<FString>({TEXT("ReceiveBeginPlay")}));
	EXPECT_FALSE(Form->PrimaryComponentTick.bCanEverTick);
}

TEST(FormBaseTest, CallsRaiseTheirEventsWithoutAnyGuard)
{
	GFormCalls.Reset();
	UFormBase* Form = NewObject<UFormBase>(nullptr, TickingFormClass());
	// Ending before any start, and starting twice in a row, must each raise an event. A zero delta
	// is passed on too.
	Form->EndForm();
	Form->StartForm();
	Form->StartForm();
	Form->UpdateForm(0.f);
	Form->UpdateForm(0.25f);
	EXPECT_EQ(GFormCalls, TArray<FString>({TEXT("OnFormEnd"), TEXT("OnFormStart"), TEXT("OnFormStart"), TEXT("OnFormUpdate(0)"), TEXT("OnFormUpdate(0.25)")}));
}

TEST(FormBaseTest, AddAbilityKeepsNothing)
{
	GFormCalls.Reset();
	UFormBase* Form = NewObject<UFormBase>(nullptr, TickingFormClass());
	UAbility* Ability = NewObject<UAbility>();
	// The null argument must be accepted just like a real ability.
	for (UAbility* Argument : {Ability, static_cast<UAbility*>(nullptr)})
	{
		EXPECT_TRUE(FContent::Call(Form, Form, FName(TEXT("AddAbility")), {Argument}));
	}
	EXPECT_EQ(GFormCalls, TArray<FString>());
	EXPECT_EQ(Spelling(Form->GetFormName()), "UNITIALIZED");
}
