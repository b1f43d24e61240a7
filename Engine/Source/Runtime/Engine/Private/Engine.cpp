/*
 * Picks the game viewport client class from config, creates the engine's client from it and passes
 * redraws on to it. CreateGameViewportClient resolves the class itself, so callers need no earlier
 * InitializeObjectReferences call. Lookup and redraw treat a client being destroyed as absent.
 */
#include "Engine/Engine.h"

#include "Engine/GameViewportClient.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"
#include "UnrealClient.h"

UEngine* GEngine = nullptr;

UEngine::UEngine(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, GameViewport(nullptr)
	, GameViewportClientClass(nullptr)
{
}

void UEngine::InitializeObjectReferences()
{
	FString ClassName;
	if (GConfig && !GEngineIni.IsEmpty())
	{
		GConfig->GetString(TEXT("/Script/Engine.Engine"), TEXT("GameViewportClientClassName"), ClassName, GEngineIni);
	}
	UClass* Class = ClassName.IsEmpty() ? nullptr : FindClassByName(*ClassName);
	// Unknown, unrelated and abstract classes all fall back to the base client, so the stored
	// class passes the base-class check in NewObject.
	if (!Class || !Class->IsChildOf(UGameViewportClient::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		// An unset name falls back silently.
		if (!ClassName.IsEmpty())
		{
			UE_LOG(LogInit, Warning, TEXT("GameViewportClientClassName '%s' names no class that can be a game viewport client; using GameViewportClient"), *ClassName);
		}
		Class = UGameViewportClient::StaticClass();
	}
	GameViewportClientClass = Class;
}

UGameViewportClient* UEngine::CreateGameViewportClient(UGameInstance* OwningGameInstance)
{
	// A client on its way out is replaced, never handed out again.
	const bool bHasLiveClient = GameViewport && !GameViewport->IsPendingKillOrBeingDestroyed();
	if (bHasLiveClient || !OwningGameInstance || IsTemplate())
	{
		return bHasLiveClient ? GameViewport : nullptr;
	}
	InitializeObjectReferences();
	UGameViewportClient* ViewportClient = NewObject<UGameViewportClient>(this, GameViewportClientClass);
	if (!ViewportClient)
	{
		return nullptr;
	}
	ViewportClient->Init(OwningGameInstance);
	// Stored only after Init, so code that Init runs still sees the previous GameViewport, null or
	// dying.
	GameViewport = ViewportClient;
	return ViewportClient;
}

UGameViewportClient* UEngine::GetGameViewportForWorld(const UWorld* InWorld) const
{
	if (!InWorld || !GameViewport || GameViewport->IsPendingKillOrBeingDestroyed())
	{
		return nullptr;
	}
	return GameViewport->GetWorld() == InWorld ? GameViewport : nullptr;
}

void UEngine::RedrawViewports(bool bShouldPresent)
{
	if (!GameViewport || GameViewport->IsPendingKillOrBeingDestroyed())
	{
		return;
	}
	// Players are laid out even without a Viewport; only the draw needs one.
	GameViewport->LayoutPlayers();
	if (GameViewport->Viewport)
	{
		GameViewport->Viewport->Draw(bShouldPresent);
	}
}
