/*
 * Plays the part of the level script. SetUpLevel spawns an actor with a logic component and a
 * puzzle manager, creates a timer, and binds the logic's handlers to the timer and the viewport
 * client; FLevelState keeps weak references to the objects. HandleLevelEvent then turns words such
 * as "timer start 5" into reflected calls on them. While the timer runs, the logic's ReceiveTick
 * advances it, until OnTimerFraction sees it complete.
 */
#include "DemoContent.h"

#include "Components/ActorComponent.h"
#include "CustomGameViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "PuzzleManager.h"
#include "Timer.h"
#include "UObject/UnrealType.h"

namespace
{
	// What the level script's variables hold.
	struct FLevelState
	{
		TWeakObjectPtr<UObject> Logic;
		TWeakObjectPtr<UPuzzleManager> Puzzles;
		TWeakObjectPtr<UTimer> Timer;
		// Set by the "timer start" event and cleared when the reported fraction reaches 1; while
		// it is false, ReceiveTick leaves the timer alone.
		bool bTimerRunning = false;
	};

	FLevelState& Level()
	{
		static FLevelState State;
		return State;
	}

	UFunction* SignatureOf(UClass* Class, const TCHAR* Delegate)
	{
		// Handlers are declared with the delegate's own signature so that their parameters match
		// what a broadcast passes. CastChecked stops the program if the name is not a multicast
		// delegate of the class.
		return CastChecked<UMulticastDelegateProperty>(FindField(Class, FName(Delegate)))->SignatureFunction;
	}

	void LogFocus(FContentFrame& Frame, const TCHAR* What)
	{
		UE_LOG(LogDemo, Display, TEXT("%s level content: viewport focus %s"), *DemoContent::Now(Frame.GetSelf()), What);
	}

	UClass* LevelLogicClass()
	{
		UFunction* Signature = SignatureOf(UTimer::StaticClass(), TEXT("onTimerEnd"));
		// One signature serves both focus handlers, so FocusGained must have the same parameters
		// as FocusLost.
		UFunction* FocusSignature = SignatureOf(UCustomGameViewportClient::StaticClass(), TEXT("FocusLost"));
		return FContentClassBuilder(TEXT("BP_LevelLogic"), UActorComponent::StaticClass())
			.Implement(TEXT("ReceiveTick"), [](FContentFrame& Frame) {
				if (Level().bTimerRunning && Level().Timer.IsValid())
				{
					FContent::Call(Frame.GetSelf(), Level().Timer.Get(), FName(TEXT("TickTimer")));
				}
			})
			.Function(TEXT("OnTimerFraction"), Signature, [](FContentFrame& Frame) {
				const float Fraction = Frame.GetParm(TEXT("percentageComplete")).GetFloat();
				// Fractions below 1 are progress reports and are ignored. Testing the flag as well
				// keeps a second report of 1 from counting the same run twice.
				if (Fraction >= 1.f && Level().bTimerRunning)
				{
					Level().bTimerRunning = false;
					++DemoContent::Summary().TimersCompleted;
					UE_LOG(LogDemo, Display, TEXT("%s level timer complete"), *DemoContent::Now(Frame.GetSelf()));
				}
			})
			.Function(TEXT("OnFocusLost"), FocusSignature, [](FContentFrame& Frame) { LogFocus(Frame, TEXT("lost")); })
			.Function(TEXT("OnFocusGained"), FocusSignature, [](FContentFrame& Frame) { LogFocus(Frame, TEXT("gained")); })
			.Build();
	}

	float ToFloat(const FString& Text)
	{
		// Text that does not start with a number gives 0, here and in ToInt; no error is reported.
		return static_cast<float>(std::wcstod(*Text, nullptr));
	}

	int32 ToInt(const FString& Text)
	{
		return static_cast<int32>(std::wcstol(*Text, nullptr, 10));
	}
}

void DemoContent::SetUpLevel(UWorld* World)
{
	AActor* LevelActor = World->SpawnActor<AActor>();
	UObject* Logic = LevelActor->AddComponentByClass(LevelLogicClass());
	Level().Logic = Logic;
	Level().Puzzles = Cast<UPuzzleManager>(LevelActor->AddComponentByClass(UPuzzleManager::StaticClass()));
	UTimer* Timer = NewObject<UTimer>(LevelActor);
	Level().Timer = Timer;
	// Bound during setup, before an event can start the timer, so that no report of a run is
	// missed.
	FContent::Bind(Logic, Timer, FName(TEXT("onTimerEnd")), Logic, FName(TEXT("OnTimerFraction")));

	FContentValue Client;
	// The client comes back through the Client value. The focus handlers are bound only if the
	// call succeeds and yields an object, so the level also loads without a custom viewport
	// client.
	if (FContent::CallStatic(Logic, UCustomGameViewportClient::StaticClass(), FName(TEXT("GetCustomViewportClient")), {}, &Client) && Client.GetObject())
	{
		FContent::Bind(Logic, Client.GetObject(), FName(TEXT("FocusLost")), Logic, FName(TEXT("OnFocusLost")));
		FContent::Bind(Logic, Client.GetObject(), FName(TEXT("FocusGained")), Logic, FName(TEXT("OnFocusGained")));
	}
}

void DemoContent::HandleLevelEvent(UWorld* World, const TArray<FString>& Arguments)
{
	UObject* Logic = Level().Logic.Get();
	// Missing words become empty strings, so the comparisons below need no length checks of their
	// own.
	const FString What = Arguments.Num() > 0 ? Arguments[0] : FString();
	const FString Verb = Arguments.Num() > 1 ? Arguments[1] : FString();
	const FString Value = Arguments.Num() > 2 ? Arguments[2] : FString();
	if (What == TEXT("puzzle") && Level().Puzzles.IsValid())
	{
		const int32 Number = ToInt(Value);
		if (Verb == TEXT("begin"))
		{
			FContent::Call(Logic, Level().Puzzles.Get(), FName(TEXT("BeginPuzzle")), {Number});
			UE_LOG(LogDemo, Display, TEXT("%s puzzle %d begins"), *Now(World), Number);
			return;
		}
		// Every verb except "begin" leads here and ends the puzzle.
		FContent::Call(Logic, Level().Puzzles.Get(), FName(TEXT("EndPuzzle")), {Number});
		FString Record;
		// The record is read from disk after EndPuzzle has run. The puzzle counts in the summary
		// only if the file can be loaded.
		if (FFileHelper::LoadFileToString(Record, *(FPaths::GameDir() + TEXT("MyTestStrings/Test1.txt"))))
		{
			++Summary().PuzzlesRecorded;
			UE_LOG(LogDemo, Display, TEXT("%s puzzle record: %s"), *Now(World), *Record);
		}
		return;
	}
	if (What == TEXT("timer") && Verb == TEXT("start") && Level().Timer.IsValid())
	{
		FContent::Call(Logic, Level().Timer.Get(), FName(TEXT("Start")), {ToFloat(Value)});
		// Set after Start, so that ReceiveTick does not advance the timer before it has its new
		// duration.
		Level().bTimerRunning = true;
		UE_LOG(LogDemo, Display, TEXT("%s level timer starts for %s s"), *Now(World), *Value);
		return;
	}
	if (What == TEXT("split"))
	{
		if (UObject* Options = ViewportOptionsOf(0))
		{
			// The argument runs against the word: "off" passes true, and anything else passes
			// false.
			FContent::Call(Logic, Options, FName(TEXT("SetSplitscreenState")), {Verb == TEXT("off")});
			UE_LOG(LogDemo, Display, TEXT("%s split screen switched %s"), *Now(World), *Verb);
		}
		return;
	}
	// Needs exactly four words: "weights 1 0.3 0.7" sets X to 0.3 and Y to 0.7 on player 1's
	// options. With any other count, control runs on to the warning at the end.
	if (What == TEXT("weights") && Arguments.Num() == 4)
	{
		const int32 Player = ToInt(Verb);
		// A player without viewport options is passed over without a message.
		if (UObject* Options = ViewportOptionsOf(Player))
		{
			FContent::Set(Logic, Options, FName(TEXT("SplitDimensionWeightX")), ToFloat(Arguments[2]));
			FContent::Set(Logic, Options, FName(TEXT("SplitDimensionWeightY")), ToFloat(Arguments[3]));
			UE_LOG(LogDemo, Display, TEXT("%s P%d split weights %s x %s"), *Now(World), Player, *Arguments[2], *Arguments[3]);
		}
		return;
	}
	if (What == TEXT("resetweights"))
	{
		FContent::CallStatic(Logic, UCustomGameViewportClient::StaticClass(), FName(TEXT("ResetSplitscreenWeights")));
		UE_LOG(LogDemo, Display, TEXT("%s split weights reset"), *Now(World));
		return;
	}
	UE_LOG(LogDemo, Warning, TEXT("The demo map has no event '%s %s'"), *What, *Verb);
}
