#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/Engine.h"
#include "Engine/ViewportSplitScreen.h"
#include "ShowFlags.h"
#include "GameViewportClient.generated.h"

class FCanvas;
class FViewport;
class UGameInstance;
class UWorld;

// The engine's client of the game viewport: it lays the game's local players out from its
// split-screen table and draws their views. In place of rendering, a draw records what it
// would render; in place of focus handling, the client records whether the viewport has focus.
UCLASS(Within = Engine, Transient)
class ENGINE_API UGameViewportClient : public UObject
{
	GENERATED_BODY()

public:
	UGameViewportClient(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The viewport this client draws into; an FViewport makes itself the client's viewport.
	FViewport* Viewport;

	FEngineShowFlags EngineShowFlags;

	// One entry per ESplitScreenType, each with one record per player.
	TArray<FSplitscreenData> SplitscreenInfo;

	virtual UWorld* GetWorld() const override { return World; }
	UGameInstance* GetGameInstance() const { return GameInstance; }

	// Shows the game instance's world, with its local players.
	virtual void Init(UGameInstance* OwningGameInstance);

	virtual void Draw(FViewport* InViewport, FCanvas* SceneCanvas);
	virtual void LostFocus(FViewport* InViewport);
	virtual void ReceivedFocus(FViewport* InViewport);

	// Updates the active split type, then gives the i-th local player record i of its entry;
	// players beyond the entry's records get no view at all.
	virtual void LayoutPlayers();
	// Two players split by the settings' two-player layout, three favouring the top, four in
	// quarters; a single view for fewer players, without split screen or with the override on.
	virtual void UpdateActiveSplitscreenType();
	ESplitScreenType::Type GetCurrentSplitscreenConfiguration() const { return ActiveSplitscreenType; }

	// Stores the flag, then lays the players out at once.
	void SetDisableSplitscreenOverride(const bool bDisabled);
	bool GetDisableSplitscreenOverride() const { return bDisableSplitScreenOverride; }

	// What the last draw would have rendered: each local player's view in pixels, in player
	// order, and the show flags it rendered with.
	int32 GetNumDraws() const { return NumDraws; }
	const TArray<FIntRect>& GetDrawnPlayerViews() const { return DrawnPlayerViews; }
	const FEngineShowFlags& GetDrawnShowFlags() const { return DrawnShowFlags; }
	// Set by ReceivedFocus, cleared by LostFocus.
	bool HasFocus() const { return bHasFocus; }

protected:
	ESplitScreenType::Type ActiveSplitscreenType;

	UPROPERTY()
	UWorld* World;

	UPROPERTY()
	UGameInstance* GameInstance;

private:
	bool bDisableSplitScreenOverride;
	bool bHasFocus;
	int32 NumDraws;
	TArray<FIntRect> DrawnPlayerViews;
	FEngineShowFlags DrawnShowFlags;
};
