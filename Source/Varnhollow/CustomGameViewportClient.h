#pragma once

#include "CoreMinimal.h"
#include "Engine/GameViewportClient.h"
#include "UObject/WeakObjectPtr.h"
#include "CustomGameViewportClient.generated.h"

class UViewportOptions;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FFocusChanged);

// The game viewport client of the two-player split screen. Every draw forces bloom on, draws as
// the engine does, and then sizes both players' views from the viewport options on their pawns
// into the table entry that the engine's next layout of two vertically split players uses.
UCLASS()
class VARNHOLLOW_API UCustomGameViewportClient : public UGameViewportClient
{
	GENERATED_BODY()

public:
	UCustomGameViewportClient(const FObjectInitializer& ObjectInitializer);

	virtual void Draw(FViewport* InViewport, FCanvas* SceneCanvas) override;
	virtual void LostFocus(FViewport* InViewport) override;
	virtual void ReceivedFocus(FViewport* InViewport) override;

	UPROPERTY(BlueprintAssignable, Category = "Viewport")
	FFocusChanged FocusLost;

	UPROPERTY(BlueprintAssignable, Category = "Viewport")
	FFocusChanged FocusGained;

	// The client constructed last, its class default object included; null once it is destroyed.
	UFUNCTION(BlueprintCallable, Category = "Viewport")
	static UCustomGameViewportClient* GetCustomViewportClient();

	// Resets the weights of both players' options found by the last complete draw.
	UFUNCTION(BlueprintCallable, Category = "Viewport")
	static void ResetSplitscreenWeights();

private:
	// Never cleared, and never keeping their objects alive: a destroyed object reads as unset.
	static TWeakObjectPtr<UCustomGameViewportClient> LastConstructedClient;
	static TWeakObjectPtr<UViewportOptions> Player0Options;
	static TWeakObjectPtr<UViewportOptions> Player1Options;
};
