/*
 * Ties a map to an input script and replays that script against the running world. Start keeps the
 * game instance and the viewport as raw pointers, so both must stay alive until the session has
 * ended. Each frame's commands then run in file order, through the player controllers, the world,
 * the viewport client or the map's own event handler.
 */
#include "GameSession.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"

bool FGameSession::Start(UGameInstance* InGameInstance, FViewport* InGameViewport, const FString& MapName, const FString& InputScriptPath, FString& OutError)
{
	GameInstance = InGameInstance;
	GameViewport = InGameViewport;
	Map = FContentMaps::Find(MapName);
	if (!Map || !Map->Load)
	{
		OutError = FString::Printf(TEXT("The map '%s' could not be found"), *MapName);
		return false;
	}
	// The script is read before the map loads, so a bad script leaves the world untouched. An
	// empty path means a run without scripted input.
	if (!InputScriptPath.IsEmpty() && !Script.LoadFromFile(InputScriptPath, OutError))
	{
		return false;
	}
	UE_LOG(LogTemp, Display, TEXT("Loading map '%s'"), *MapName);
	Map->Load(GameInstance->GetWorld());
	return true;
}

void FGameSession::PlayFrame(int32 Frame)
{
	UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
	if (!World)
	{
		return;
	}
	Script.GetCommandsForFrame(Frame, FrameCommands);
	for (const FInputScriptCommand* Command : FrameCommands)
	{
		switch (Command->Type)
		{
		case FInputScriptCommand::EType::Press:
		case FInputScriptCommand::EType::Release:
		{
			ULocalPlayer* Player = GameInstance->GetLocalPlayerByIndex(Command->Player);
			if (!Player || !Player->PlayerController)
			{
				UE_LOG(LogTemp, Warning, TEXT("Frame %d: there is no player %d"), Frame, Command->Player);
				// Leaves only the switch, so the frame's remaining commands still run.
				break;
			}
			const bool bPress = Command->Type == FInputScriptCommand::EType::Press;
			// The key is only queued here and handled in the world tick that follows. Given "5
			// press 0 E" and then "5 pause", the press is processed with the game already paused.
			Player->PlayerController->InputKey(FKey(Command->Key), bPress ? IE_Pressed : IE_Released, bPress ? 1.f : 0.f, false);
			break;
		}
		case FInputScriptCommand::EType::Pause:
		case FInputScriptCommand::EType::Resume:
			World->SetPaused(Command->Type == FInputScriptCommand::EType::Pause);
			UE_LOG(LogTemp, Display, TEXT("Frame %d: game %s"), Frame, World->IsPaused() ? TEXT("paused") : TEXT("resumed"));
			break;
		case FInputScriptCommand::EType::FocusLost:
		case FInputScriptCommand::EType::FocusGained:
			if (UGameViewportClient* Client = GEngine ? GEngine->GameViewport : nullptr)
			{
				UE_LOG(LogTemp, Display, TEXT("Frame %d: the game viewport %s focus"), Frame,
					Command->Type == FInputScriptCommand::EType::FocusLost ? TEXT("loses") : TEXT("receives"));
				if (Command->Type == FInputScriptCommand::EType::FocusLost)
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
				Map->OnEvent(World, Command->Arguments);
			}
			break;
		}
	}
}

void FGameSession::End()
{
	if (Map && Map->OnEnd && GameInstance && GameInstance->GetWorld())
	{
		Map->OnEnd(GameInstance->GetWorld());
	}
}
