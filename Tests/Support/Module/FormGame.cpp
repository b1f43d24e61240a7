/*
 * Runs a standalone game for the form tests and turns what its content does into log lines. Forms
 * and managers are classes built at run time whose event handlers write to one static log, which
 * TakeLog copies and empties. Key presses enter through a player controller and the world's tick
 * moves the game on, so a test adds a player, pawn, manager and forms, begins play, sends keys,
 * ticks, and then reads the log. Manager state is read back by property name through the content
 * layer.
 */
#include "FormGame.h"

#include "Components/InputComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "FormBase.h"
#include "FormManager.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Misc/App.h"
#include "UObject/ContentScript.h"
#include "UObject/UnrealType.h"

namespace
{
	// Reads the name that FormClass stored as a class default, going through the content layer
	// with the form as both caller and target.
	FString NameOf(FContentFrame& Frame)
	{
		FContentValue Name;
		FContent::Get(Frame.GetSelf(), Frame.GetSelf(), FName(TEXT("formName_")), Name);
		return Name.GetName().ToString();
	}

	void RecordFormEvent(FContentFrame& Frame)
	{
		if (!FFormGame::bRecording)
		{
			return;
		}
		FString Entry = NameOf(Frame) + TEXT(".") + Frame.GetFunction()->GetName();
		// An event without a dt parameter gives a none value and logs its bare name. With a dt of
		// 0.25 the entry ends in "(0.25)".
		const FContentValue Dt = Frame.GetParm(TEXT("dt"));
		if (!Dt.IsNone())
		{
			Entry += FString::Printf(TEXT("(%.2f)"), Dt.GetFloat());
		}
		FFormGame::Log().Add(Entry);
	}

	// Builds a new class on each call, with the form's name as a default, so the name is in place
	// as soon as the component exists. "Bird" gives a class called BP_BirdForm.
	UClass* FormClass(const TCHAR* FormName)
	{
		FContentClassBuilder Builder(*FString::Printf(TEXT("BP_%sForm"), FormName), UFormBase::StaticClass());
		Builder.Default(TEXT("formName_"), FName(FormName));
		for (const TCHAR* Event : {TEXT("OnFormStart"), TEXT("OnFormEnd"), TEXT("OnFormUpdate"), TEXT("Ability_1_OnStart"), TEXT("Ability_1_OnHeld"),
				TEXT("Ability_1_OnEnd"), TEXT("Ability_2_OnStart"), TEXT("Ability_2_OnHeld"), TEXT("Ability_2_OnEnd")})
		{
			Builder.Implement(Event, &RecordFormEvent);
		}
		return Builder.Build();
	}

	void RecordTransform(FContentFrame& Frame, const TCHAR* What)
	{
		if (!FFormGame::bRecording)
		{
			return;
		}
		FFormGame::Log().Add(FString::Printf(TEXT("%s %s<-%s"), What, *Frame.GetParm(TEXT("to")).GetName().ToString(), *Frame.GetParm(TEXT("from")).GetName().ToString()));
	}

	UClass* ManagerClass()
	{
		static UClass* Class = nullptr;
		if (!Class)
		{
			// The three handlers borrow the signature of OnTransformStart, so they fit the held
			// and end delegates only while those carry the same parameters. RecordTransform reads
			// "to" and "from" by name, so renaming either breaks the entries.
			UFunction* Signature = CastChecked<UMulticastDelegateProperty>(FindField(UFormManager::StaticClass(), FName(TEXT("OnTransformStart"))))->SignatureFunction;
			Class = FContentClassBuilder(TEXT("BP_FormManager"), UFormManager::StaticClass())
				.Function(TEXT("HandleStart"), Signature, [](FContentFrame& Frame) { RecordTransform(Frame, TEXT("Start")); })
				.Function(TEXT("HandleHeld"), Signature, [](FContentFrame& Frame) { RecordTransform(Frame, TEXT("Held")); })
				.Function(TEXT("HandleEnd"), Signature, [](FContentFrame& Frame) { RecordTransform(Frame, TEXT("End")); })
				.Build();
		}
		return Class;
	}
}

bool FFormGame::bRecording = true;

FFormGame::FFormGame()
{
	// The log is static and outlives a game, so entries left by an earlier one are dropped here.
	Log().Reset();
	GameInstance = NewObject<UGameInstance>();
	GameInstance->InitializeStandalone();
	World = GameInstance->GetWorld();
}

FFormGame::~FFormGame()
{
	// Shutdown has to come while the instance is still valid. Marking it and collecting garbage
	// then keeps its objects out of the next test.
	GameInstance->Shutdown();
	GameInstance->MarkPendingKill();
	CollectGarbage();
}

TArray<FString>& FFormGame::Log()
{
	static TArray<FString> Entries;
	return Entries;
}

TArray<FString> FFormGame::TakeLog()
{
	// The copy is taken before the reset, since Log returns a reference to the shared array.
	TArray<FString> Result = Log();
	Log().Reset();
	return Result;
}

APlayerController* FFormGame::AddPlayer()
{
	FString Error;
	// A controller id of -1 asks the engine for a free one, and the last argument spawns the
	// player controller at once, which the check and the mappings below need.
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(-1, Error, true);
	check(Player && Player->PlayerController);
	UPlayerInput* Input = Player->PlayerController->PlayerInput;
	Input->AddActionMapping(FInputActionKeyMapping(FName(TEXT("Transform")), EKeys::Tab));
	// Ability_1 has two keys, Q and the left mouse button, so a test can press one while the other
	// is held.
	Input->AddActionMapping(FInputActionKeyMapping(FName(TEXT("Ability_1")), EKeys::Q));
	Input->AddActionMapping(FInputActionKeyMapping(FName(TEXT("Ability_1")), EKeys::LeftMouseButton));
	Input->AddActionMapping(FInputActionKeyMapping(FName(TEXT("Ability_2")), EKeys::E));
	return Player->PlayerController;
}

// Without a controller, or with bPossess false, the pawn stays unpossessed.
APawn* FFormGame::SpawnCharacter(APlayerController* Controller, bool bPossess)
{
	static UClass* CharacterClass = FContentClassBuilder(TEXT("BP_Character"), APawn::StaticClass()).Build();
	APawn* Character = World->SpawnActor<APawn>(CharacterClass);
	if (bPossess && Controller)
	{
		Controller->Possess(Character);
	}
	return Character;
}

UFormManager* FFormGame::AddManager(APawn* Character)
{
	UFormManager* Manager = Cast<UFormManager>(Character->AddComponentByClass(ManagerClass()));
	check(Manager);
	for (const TCHAR* Delegate : {TEXT("OnTransformStart"), TEXT("OnTransformHeld"), TEXT("OnTransformEnd")})
	{
		// Derives the handler from the delegate's name: "OnTransformHeld" loses its prefix and
		// becomes "HandleHeld". The names in ManagerClass must follow this pattern or the bind
		// fails.
		const FString Handler = FString(TEXT("Handle")) + (FString(Delegate).Replace(TEXT("OnTransform"), TEXT("")));
		verify(FContent::Bind(Manager, Manager, FName(Delegate), Manager, FName(*Handler)));
	}
	return Manager;
}

UFormBase* FFormGame::AddForm(APawn* Character, const TCHAR* FormName)
{
	UFormBase* Form = Cast<UFormBase>(Character->AddComponentByClass(FormClass(FormName)));
	check(Form);
	return Form;
}

void FFormGame::BeginPlay()
{
	World->BeginPlay();
}

void FFormGame::Press(APlayerController* Controller, FKey Key)
{
	Controller->InputKey(Key, IE_Pressed, 1.f, false);
}

void FFormGame::Release(APlayerController* Controller, FKey Key)
{
	Controller->InputKey(Key, IE_Released, 0.f, false);
}

void FFormGame::Tap(APlayerController* Controller, FKey Key)
{
	// No tick runs between the two, so the press and release are both waiting when the next frame
	// handles input.
	Press(Controller, Key);
	Release(Controller, Key);
}

void FFormGame::Tick(int32 Frames, float DeltaSeconds)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		// The step goes to the application clock first and is read back for the world, so code
		// that asks either one sees the same time.
		FApp::SetDeltaTime(DeltaSeconds);
		World->Tick(LEVELTICK_All, static_cast<float>(FApp::GetDeltaTime()));
	}
}

void FFormGame::SetPaused(bool bPaused)
{
	World->SetPaused(bPaused);
}

bool FFormGame::Call(UFormManager* Manager, const TCHAR* Function, const TArray<FContentValue>& Args)
{
	return FContent::Call(Manager, Manager, FName(Function), Args);
}

bool FFormGame::Query(UFormManager* Manager, const TCHAR* Function)
{
	// A call that is refused stops the run here, so a false result means the function itself
	// answered false.
	FContentValue Result;
	verify(FContent::Call(Manager, Manager, FName(Function), {}, &Result));
	return Result.GetBool();
}

FName FFormGame::ActiveFormName(UFormManager* Manager)
{
	FContentValue Result;
	verify(FContent::Get(Manager, Manager, FName(TEXT("activeFormName_")), Result));
	return Result.GetName();
}

UObject* FFormGame::ActiveForm(UFormManager* Manager)
{
	FContentValue Result;
	verify(FContent::Get(Manager, Manager, FName(TEXT("activeForm_")), Result));
	return Result.GetObject();
}
