#include "GameSession.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"

bool FGameSession::LoadInputScript(const FString& Path, int32 NumFrames, FString& OutError)
{
	NextCommand = 0;
	if (!Script.LoadFromFile(Path, OutError))
	{
		return false;
	}
	const TArray<FInputScriptCommand>& Commands = Script.GetCommands();
	for (int32 Index = 0; Index < Commands.Num(); ++Index)
	{
		if (Commands[Index].Frame < NumFrames)
		{
			continue;
		}
		const int32 Unplayed = Commands.Num() - Index;
		UE_LOG(LogTemp, Warning, TEXT("%s:%d: frame %d is never played (the run has %d frame%s), so %d command%s from this line on never run%s"),
			*Script.GetSourceName(), Commands[Index].Line, Commands[Index].Frame, NumFrames, NumFrames == 1 ? TEXT("") : TEXT("s"),
			Unplayed, Unplayed == 1 ? TEXT("") : TEXT("s"), Unplayed == 1 ? TEXT("s") : TEXT(""));
		break;
	}
	return true;
}

bool FGameSession::Start(UGameInstance* InGameInstance, FViewport* InGameViewport, const FString& MapName, FString& OutError)
{
	const FContentMaps::FMap* Found = FContentMaps::Find(MapName);
	if (!Found || !Found->Load)
	{
		OutError = FString::Printf(TEXT("The map '%s' could not be found"), *MapName);
		return false;
	}
	UE_LOG(LogTemp, Display, TEXT("Loading map '%s'"), *MapName);
	UWorld* World = InGameInstance->GetWorld();
	Found->Load(World);
	// Checked against the loaded map, so that a bad event fails before the first frame instead
	// of doing something else when its frame comes.
	for (const FInputScriptCommand& Command : Script.GetCommands())
	{
		FString Reason;
		if (Command.Type == FInputScriptCommand::EType::Event && Found->CheckEvent && !Found->CheckEvent(World, Command.Arguments, Reason))
		{
			OutError = FString::Printf(TEXT("%s:%d: %s"), *Script.GetSourceName(), Command.Line, *Reason);
			return false;
		}
	}
	GameInstance = InGameInstance;
	GameViewport = InGameViewport;
	Map = Found;
	return true;
}

void FGameSession::PlayFrame(int32 Frame)
{
	UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
	if (!World)
	{
		return;
	}
	const TArray<FInputScriptCommand>& Commands = Script.GetCommands();
	while (NextCommand < Commands.Num() && Commands[NextCommand].Frame <= Frame)
	{
		PlayCommand(Commands[NextCommand++], Frame, World);
	}
}

void FGameSession::PlayCommand(const FInputScriptCommand& Command, int32 Frame, UWorld* World)
{
	switch (Command.Type)
	{
	case FInputScriptCommand::EType::Press:
	case FInputScriptCommand::EType::Release:
	{
		ULocalPlayer* Player = GameInstance->GetLocalPlayerByIndex(Command.Player);
		if (!Player || !Player->PlayerController)
		{
			UE_LOG(LogTemp, Warning, TEXT("Frame %d: there is no player %d"), Frame, Command.Player);
			break;
		}
		const bool bPress = Command.Type == FInputScriptCommand::EType::Press;
		Player->PlayerController->InputKey(FKey(Command.Key), bPress ? IE_Pressed : IE_Released, bPress ? 1.f : 0.f, false);
		break;
	}
	case FInputScriptCommand::EType::Pause:
	case FInputScriptCommand::EType::Resume:
		World->SetPaused(Command.Type == FInputScriptCommand::EType::Pause);
		UE_LOG(LogTemp, Display, TEXT("Frame %d: game %s"), Frame, World->IsPaused() ? TEXT("paused") : TEXT("resumed"));
		break;
	case FInputScriptCommand::EType::FocusLost:
	case FInputScriptCommand::EType::FocusGained:
		if (UGameViewportClient* Client = GEngine ? GEngine->GameViewport : nullptr)
		{
			UE_LOG(LogTemp, Display, TEXT("Frame %d: the game viewport %s focus"), Frame,
				Command.Type == FInputScriptCommand::EType::FocusLost ? TEXT("loses") : TEXT("receives"));
			if (Command.Type == FInputScriptCommand::EType::FocusLost)
			{
				Client->LostFocus(GameViewport);
			}
			else
			{
				Client->ReceivedFocus(GameViewport);
			}
		}
		break;
	case FInputScriptCommand::EType::Event:
		if (Map->OnEvent)
		{
			Map->OnEvent(World, Command.Arguments);
		}
		break;
	}
}

void FGameSession::End()
{
	if (Map && Map->OnEnd && GameInstance && GameInstance->GetWorld())
	{
		Map->OnEnd(GameInstance->GetWorld());
	}
}
