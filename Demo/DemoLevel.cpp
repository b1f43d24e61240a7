#include "DemoContent.h"

#include <cmath>
#include <cwchar>

#include "Components/ActorComponent.h"
#include "CustomGameViewportClient.h"
#include "DecimalNumber.h"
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

	// The script's numbers may be negative; anything else, or a value out of range, is refused
	// instead of read as 0 or cut.
	bool ParseInt(const FString& Text, int32& OutValue)
	{
		return DecimalNumber::ParseWholeNumber(Text, OutValue, true);
	}

	bool ParseFloat(const FString& Text, float& OutValue)
	{
		if (!DecimalNumber::IsDecimalNumber(Text, true, true))
		{
			return false;
		}
		const float Value = static_cast<float>(std::wcstod(*Text, nullptr));
		if (!std::isfinite(Value))
		{
			return false;
		}
		OutValue = Value;
		return true;
	}

	FString JoinWords(const TArray<FString>& Words)
	{
		FString Result;
		for (const FString& Word : Words)
		{
			Result += Result.IsEmpty() ? Word : TEXT(" ") + Word;
		}
		return Result;
	}

	// One event of the input script, as the level script reads it.
	struct FLevelEvent
	{
		enum class EType
		{
			BeginPuzzle,
			EndPuzzle,
			StartTimer,
			Split,
			Weights,
			ResetWeights,
		};

		EType Type = EType::ResetWeights;
		int32 Number = 0;
		float Seconds = 0.f;
		bool bSplitOff = false;
		float WeightX = 0.f;
		float WeightY = 0.f;
	};

	bool ReadLevelEvent(const TArray<FString>& Arguments, FLevelEvent& Out, FString& OutReason)
	{
		const FString What = Arguments.Num() > 0 ? Arguments[0] : FString();
		const int32 Count = Arguments.Num() - 1;
		auto Refuse = [&](const TCHAR* Form)
		{
			OutReason = FString::Printf(TEXT("the %s event is '%s', not '%s'"), *What, Form, *JoinWords(Arguments));
			return false;
		};
		if (What == TEXT("puzzle"))
		{
			if (Count != 2 || (Arguments[1] != TEXT("begin") && Arguments[1] != TEXT("end")))
			{
				return Refuse(TEXT("puzzle begin|end <number>"));
			}
			if (!ParseInt(Arguments[2], Out.Number))
			{
				OutReason = FString::Printf(TEXT("'%s' is no puzzle number"), *Arguments[2]);
				return false;
			}
			Out.Type = Arguments[1] == TEXT("begin") ? FLevelEvent::EType::BeginPuzzle : FLevelEvent::EType::EndPuzzle;
			return true;
		}
		if (What == TEXT("timer"))
		{
			if (Count != 2 || Arguments[1] != TEXT("start"))
			{
				return Refuse(TEXT("timer start <seconds>"));
			}
			if (!ParseFloat(Arguments[2], Out.Seconds))
			{
				OutReason = FString::Printf(TEXT("'%s' is no number of seconds"), *Arguments[2]);
				return false;
			}
			Out.Type = FLevelEvent::EType::StartTimer;
			return true;
		}
		if (What == TEXT("split"))
		{
			if (Count != 1 || (Arguments[1] != TEXT("on") && Arguments[1] != TEXT("off")))
			{
				return Refuse(TEXT("split on|off"));
			}
			Out.Type = FLevelEvent::EType::Split;
			Out.bSplitOff = Arguments[1] == TEXT("off");
			return true;
		}
		if (What == TEXT("weights"))
		{
			if (Count != 3)
			{
				return Refuse(TEXT("weights <player> <x> <y>"));
			}
			if (!ParseInt(Arguments[1], Out.Number) || !DemoContent::ViewportOptionsOf(Out.Number))
			{
				OutReason = FString::Printf(TEXT("there is no player '%s' with viewport options"), *Arguments[1]);
				return false;
			}
			for (int32 Index = 2; Index <= 3; ++Index)
			{
				if (!ParseFloat(Arguments[Index], Index == 2 ? Out.WeightX : Out.WeightY))
				{
					OutReason = FString::Printf(TEXT("'%s' is no weight"), *Arguments[Index]);
					return false;
				}
			}
			Out.Type = FLevelEvent::EType::Weights;
			return true;
		}
		if (What == TEXT("resetweights"))
		{
			if (Count != 0)
			{
				return Refuse(TEXT("resetweights"));
			}
			Out.Type = FLevelEvent::EType::ResetWeights;
			return true;
		}
		OutReason = FString::Printf(TEXT("the demo map has no event '%s'"), *JoinWords(Arguments));
		return false;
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

bool DemoContent::CheckLevelEvent(UWorld* /*World*/, const TArray<FString>& Arguments, FString& OutReason)
{
	FLevelEvent Event;
	return ReadLevelEvent(Arguments, Event, OutReason);
}

void DemoContent::HandleLevelEvent(UWorld* World, const TArray<FString>& Arguments)
{
	FLevelEvent Event;
	FString Reason;
	if (!ReadLevelEvent(Arguments, Event, Reason))
	{
		UE_LOG(LogDemo, Warning, TEXT("%s"), *Reason);
		return;
	}
	UObject* Logic = Level().Logic.Get();
	switch (Event.Type)
	{
	case FLevelEvent::EType::BeginPuzzle:
		if (Level().Puzzles.IsValid())
		{
			FContent::Call(Logic, Level().Puzzles.Get(), FName(TEXT("BeginPuzzle")), {Event.Number});
			UE_LOG(LogDemo, Display, TEXT("%s puzzle %d begins"), *Now(World), Event.Number);
		}
		break;
	case FLevelEvent::EType::EndPuzzle:
		if (Level().Puzzles.IsValid())
		{
			FContent::Call(Logic, Level().Puzzles.Get(), FName(TEXT("EndPuzzle")), {Event.Number});
			FString Record;
			if (FFileHelper::LoadFileToString(Record, *(FPaths::GameDir() + TEXT("MyTestStrings/Test1.txt"))))
			{
				++Summary().PuzzlesRecorded;
				UE_LOG(LogDemo, Display, TEXT("%s puzzle record: %s"), *Now(World), *Record);
			}
		}
		break;
	case FLevelEvent::EType::StartTimer:
		if (Level().Timer.IsValid())
		{
			FContent::Call(Logic, Level().Timer.Get(), FName(TEXT("Start")), {Event.Seconds});
			Level().bTimerRunning = true;
			UE_LOG(LogDemo, Display, TEXT("%s level timer starts for %s s"), *Now(World), *Arguments[2]);
		}
		break;
	case FLevelEvent::EType::Split:
		if (UObject* Options = ViewportOptionsOf(0))
		{
			FContent::Call(Logic, Options, FName(TEXT("SetSplitscreenState")), {Event.bSplitOff});
			UE_LOG(LogDemo, Display, TEXT("%s split screen switched %s"), *Now(World), *Arguments[1]);
		}
		break;
	case FLevelEvent::EType::Weights:
		if (UObject* Options = ViewportOptionsOf(Event.Number))
		{
			FContent::Set(Logic, Options, FName(TEXT("SplitDimensionWeightX")), Event.WeightX);
			FContent::Set(Logic, Options, FName(TEXT("SplitDimensionWeightY")), Event.WeightY);
			UE_LOG(LogDemo, Display, TEXT("%s P%d split weights %s x %s"), *Now(World), Event.Number, *Arguments[2], *Arguments[3]);
		}
		break;
	case FLevelEvent::EType::ResetWeights:
		FContent::CallStatic(Logic, UCustomGameViewportClient::StaticClass(), FName(TEXT("ResetSplitscreenWeights")));
		UE_LOG(LogDemo, Display, TEXT("%s split weights reset"), *Now(World));
		break;
	}
}
