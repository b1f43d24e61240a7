/*
 * Builds the player side of the demo: content classes for forms, abilities and the form manager,
 * whose event bodies are C++ functions that log what happens and add to Summary(). SetUpHero
 * attaches them to a pawn and records, in maps keyed by object, which player an object belongs to
 * and which ability a form holds. When a form's ability event fires, StartAbility or EndAbility
 * looks that ability up and calls it by name through FContent.
 */
#include "DemoContent.h"

#include "Ability.h"
#include "Charged_Ability.h"
#include "Engine/World.h"
#include "FormBase.h"
#include "FormManager.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "FormMovementComponent.h"
#include "MovementAbility.h"
#include "OneShot_Ability.h"
#include "UObject/UnrealType.h"
#include "ViewportOptions.h"

DEFINE_LOG_CATEGORY(LogDemo)

namespace
{
	TMap<const UObject*, int32>& Players()
	{
		// A function-local static is constructed on first use, so the map is ready whatever the
		// order of static construction.
		static TMap<const UObject*, int32> Map;
		return Map;
	}

	// The ability each form holds, as a content variable of the form would.
	TMap<const UObject*, UAbility*>& FormAbilities()
	{
		static TMap<const UObject*, UAbility*> Map;
		return Map;
	}

	// Weak references, so a lookup after a hero's options are destroyed gives null instead of a
	// dangling pointer.
	TWeakObjectPtr<UObject> GViewportOptions[2];

	// Frames an ability input has been held, reported at its release.
	TMap<const UObject*, int32>& HeldFrames()
	{
		static TMap<const UObject*, int32> Map;
		return Map;
	}

	FString FormNameOf(UObject* Form)
	{
		// Reads back, through reflection, the class default that FormClass stores in formName_.
		FContentValue Name;
		FContent::Get(Form, Form, FName(TEXT("formName_")), Name);
		return Name.GetName().ToString();
	}

	void LogForm(FContentFrame& Frame, const TCHAR* What)
	{
		UObject* Form = Frame.GetSelf();
		UE_LOG(LogDemo, Display, TEXT("%s %s %s: %s"), *DemoContent::Now(Form), *DemoContent::PlayerOf(Form), *FormNameOf(Form), What);
	}

	// The movement component of the form's character, as content reads it.
	UObject* CharacterMovementOf(UObject* Form)
	{
		// Gives null when Form is not a component or the property cannot be read from its owner,
		// so callers have to check the result.
		UActorComponent* Component = Cast<UActorComponent>(Form);
		FContentValue Movement;
		if (!Component || !FContent::Get(Form, Component->GetOwner(), FName(TEXT("CharacterMovement")), Movement))
		{
			return nullptr;
		}
		return Movement.GetObject();
	}

	// A movement ability glides: the form puts its character into the glide mode and back.
	void SetGliding(FContentFrame& Frame, bool bGliding)
	{
		UObject* Movement = CharacterMovementOf(Frame.GetSelf());
		if (!Movement)
		{
			return;
		}
		if (bGliding)
		{
			// MOVE_Custom says only that the mode is a custom one; the second byte picks which.
			FContent::Call(Frame.GetSelf(), Movement, FName(TEXT("SetMovementMode")), {static_cast<uint8>(MOVE_Custom), static_cast<uint8>(FORM_MOVE_Glide)});
			return;
		}
		// The content reads the native velocity to report the glide.
		const FVector Velocity = CastChecked<UCharacterMovementComponent>(Movement)->Velocity;
		// Logged before the switch to walking, so that the velocity is still the one the glide
		// ended with.
		LogForm(Frame, *FString::Printf(TEXT("glide ends at velocity (%.5f, %.5f, %.5f)"), Velocity.X, Velocity.Y, Velocity.Z));
		FContent::Call(Frame.GetSelf(), Movement, FName(TEXT("SetMovementMode")), {static_cast<uint8>(MOVE_Walking), static_cast<uint8>(0)});
	}

	void StartAbility(FContentFrame& Frame)
	{
		// Add overwrites the count of the previous press. The key is the form, so both ability
		// inputs of a form share one counter and one ability.
		HeldFrames().Add(Frame.GetSelf(), 0);
		if (UAbility** Ability = FormAbilities().Find(Frame.GetSelf()))
		{
			FContent::Call(Frame.GetSelf(), *Ability, FName(TEXT("Enable")));
			FContent::Call(Frame.GetSelf(), *Ability, FName(TEXT("Activate")));
			// The ability's class is a content class built on a native parent, so IsA is needed;
			// comparing the classes for equality would fail.
			if ((*Ability)->IsA<UMovementAbility>())
			{
				SetGliding(Frame, true);
			}
		}
	}

	void EndAbility(FContentFrame& Frame)
	{
		// The counter is only read here; StartAbility sets it back to 0 on the next press.
		LogForm(Frame, *FString::Printf(TEXT("ability input released after %d held frames"), HeldFrames().FindOrAdd(Frame.GetSelf())));
		if (UAbility** Ability = FormAbilities().Find(Frame.GetSelf()))
		{
			FContent::Call(Frame.GetSelf(), *Ability, FName(TEXT("Deactivate")));
			if ((*Ability)->IsA<UMovementAbility>())
			{
				SetGliding(Frame, false);
			}
		}
	}

	UClass* FormClass(const TCHAR* FormName)
	{
		// Bird, for example, gives the class BP_BirdForm with formName_ set to Bird. Nothing is
		// cached here, unlike in ManagerClass; the form names in the hero table all differ, so the
		// two heroes never ask for the same class name.
		FContentClassBuilder Builder(*FString::Printf(TEXT("BP_%sForm"), FormName), UFormBase::StaticClass());
		return Builder
			.Default(TEXT("formName_"), FName(FormName))
			.Implement(TEXT("OnFormStart"), [](FContentFrame& Frame) { LogForm(Frame, TEXT("form starts")); })
			.Implement(TEXT("OnFormEnd"), [](FContentFrame& Frame) { LogForm(Frame, TEXT("form ends")); })
			.Implement(TEXT("Ability_1_OnStart"), [](FContentFrame& Frame) { LogForm(Frame, TEXT("ability 1 pressed")); StartAbility(Frame); })
			.Implement(TEXT("Ability_1_OnHeld"), [](FContentFrame& Frame) { ++HeldFrames().FindOrAdd(Frame.GetSelf()); })
			.Implement(TEXT("Ability_1_OnEnd"), &EndAbility)
			.Implement(TEXT("Ability_2_OnStart"), [](FContentFrame& Frame) { LogForm(Frame, TEXT("ability 2 pressed")); StartAbility(Frame); })
			.Implement(TEXT("Ability_2_OnHeld"), [](FContentFrame& Frame) { ++HeldFrames().FindOrAdd(Frame.GetSelf()); })
			.Implement(TEXT("Ability_2_OnEnd"), &EndAbility)
			.Build();
	}

	void LogTransform(FContentFrame& Frame, const TCHAR* What)
	{
		// The parameters are fetched by name, so "to" and "from" must match the names in the
		// delegate signature that ManagerClass passes to both handlers.
		UE_LOG(LogDemo, Display, TEXT("%s %s transformation %s: %s <- %s"), *DemoContent::Now(Frame.GetSelf()), *DemoContent::PlayerOf(Frame.GetSelf()), What,
			*Frame.GetParm(TEXT("to")).GetName().ToString(), *Frame.GetParm(TEXT("from")).GetName().ToString());
	}

	UClass* ManagerClass()
	{
		static UClass* Class = nullptr;
		if (!Class)
		{
			// A handler needs the parameters of the delegate it is bound to, so the signature is
			// taken from the native delegate property. HandleEnd uses it as well, which requires
			// OnTransformEnd to have the same parameters as OnTransformStart.
			UFunction* Signature = CastChecked<UMulticastDelegateProperty>(FindField(UFormManager::StaticClass(), FName(TEXT("OnTransformStart"))))->SignatureFunction;
			Class = FContentClassBuilder(TEXT("BP_HeroFormManager"), UFormManager::StaticClass())
				.Implement(TEXT("ReceiveBeginPlay"), [](FContentFrame& Frame) {
					// Bound at begin play because the delegates belong to the manager instance,
					// which does not exist yet when the class is built. The manager is both the
					// source and the listener.
					UObject* Manager = Frame.GetSelf();
					FContent::Bind(Manager, Manager, FName(TEXT("OnTransformStart")), Manager, FName(TEXT("HandleStart")));
					FContent::Bind(Manager, Manager, FName(TEXT("OnTransformEnd")), Manager, FName(TEXT("HandleEnd")));
				})
				.Function(TEXT("HandleStart"), Signature, [](FContentFrame& Frame) {
					// Only "P1" counts for the second slot; any other answer, including "--" for
					// an object without a player, goes to the first.
					++DemoContent::Summary().Transformations[DemoContent::PlayerOf(Frame.GetSelf()) == TEXT("P1") ? 1 : 0];
					LogTransform(Frame, TEXT("starts"));
				})
				.Function(TEXT("HandleEnd"), Signature, [](FContentFrame& Frame) { LogTransform(Frame, TEXT("ends")); })
				.Build();
		}
		return Class;
	}

	void LogAbility(FContentFrame& Frame, const TCHAR* What)
	{
		FContentValue Name;
		// name_ holds the default that AbilityClass gave the class.
		FContent::Get(Frame.GetSelf(), Frame.GetSelf(), FName(TEXT("name_")), Name);
		UE_LOG(LogDemo, Display, TEXT("%s %s ability %s %s"), *DemoContent::Now(Frame.GetSelf()), *DemoContent::PlayerOf(Frame.GetSelf()), *Name.GetName().ToString(), What);
	}

	UClass* AbilityClass(UClass* Parent, const TCHAR* Name)
	{
		// The parent decides how the ability behaves, such as UMovementAbility for Glide; the
		// content class on top adds the name, the start count and the log lines.
		return FContentClassBuilder(*FString::Printf(TEXT("BP_%s"), Name), Parent)
			.Default(TEXT("name_"), FName(Name))
			.Implement(TEXT("OnAbilityStart"), [](FContentFrame& Frame) { ++DemoContent::Summary().AbilityStarts; LogAbility(Frame, TEXT("starts")); })
			.Implement(TEXT("OnAbilityEnd"), [](FContentFrame& Frame) { LogAbility(Frame, TEXT("ends")); })
			.Build();
	}

	// One row of the hero table in SetUpHero: the form's name, the native class its ability
	// derives from, and the ability's name. A null Form marks an unused row.
	struct FFormSetup
	{
		const TCHAR* Form;
		UClass* AbilityParent;
		const TCHAR* Ability;
	};
}

FString DemoContent::PlayerOf(const UObject* Object)
{
	const int32* Player = Players().Find(Object);
	// An object that was never passed to SetPlayer reads as "--".
	return Player ? FString::Printf(TEXT("P%d"), *Player) : FString(TEXT("--"));
}

void DemoContent::SetPlayer(const UObject* Object, int32 Player)
{
	Players().Add(Object, Player);
}

FString DemoContent::Now(const UObject* WorldContext)
{
	const UWorld* World = WorldContext ? WorldContext->GetWorld() : nullptr;
	// A width of 6 with three decimals keeps the log columns aligned: 1.5 prints as [ 1.500].
	// Without a world the time shown is 0.
	return FString::Printf(TEXT("[%6.3f]"), World ? World->GetTimeSeconds() : 0.f);
}

UObject* DemoContent::ViewportOptionsOf(int32 Player)
{
	// Null for a player other than 0 or 1, and also when that hero's options do not exist or are
	// gone.
	return Player >= 0 && Player < 2 ? GViewportOptions[Player].Get() : nullptr;
}

DemoContent::FSummary& DemoContent::Summary()
{
	static FSummary Counts;
	return Counts;
}

void DemoContent::SetUpHero(APawn* Hero, int32 Player)
{
	// Player 0 gets three forms and player 1 two. The null row fills the table's fixed width and
	// is skipped by the loop.
	static const FFormSetup Heroes[2][3] = {
		{{TEXT("Bird"), UMovementAbility::StaticClass(), TEXT("Glide")}, {TEXT("Wolf"), UCharged_Ability::StaticClass(), TEXT("Pounce")}, {TEXT("Fish"), UAbility::StaticClass(), TEXT("Dive")}},
		{{TEXT("Bear"), UCharged_Ability::StaticClass(), TEXT("Maul")}, {TEXT("Owl"), UOneShot_Ability::StaticClass(), TEXT("Hoot")}, {nullptr, nullptr, nullptr}},
	};
	SetPlayer(Hero, Player);
	// The modulo keeps the index within the two slots, as it does for the table row below.
	GViewportOptions[Player % 2] = Hero->AddComponentByClass(UViewportOptions::StaticClass());
	UActorComponent* Manager = Hero->AddComponentByClass(ManagerClass());
	// The manager, the forms and the abilities are tagged right after creation, because their
	// handlers look the player up for the log and the transformation count.
	SetPlayer(Manager, Player);
	for (const FFormSetup& Setup : Heroes[Player % 2])
	{
		if (!Setup.Form)
		{
			continue;
		}
		UActorComponent* Form = Hero->AddComponentByClass(FormClass(Setup.Form));
		SetPlayer(Form, Player);
		UAbility* Ability = NewObject<UAbility>(Hero, AbilityClass(Setup.AbilityParent, Setup.Ability));
		SetPlayer(Ability, Player);
		// This entry is how the form's event handlers find the ability; without it, a press would
		// only reset the held count and write the log line.
		FormAbilities().Add(Form, Ability);
	}
}
