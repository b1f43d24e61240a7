/*
 * Draws the game view and then recomputes the two-player vertical split from the UViewportOptions
 * on the pawns of players 0 and 1. The result goes both into SplitscreenInfo and back into the
 * option components. Draw also remembers those two components in static weak pointers, which
 * ResetSplitscreenWeights uses later without needing a client instance. Focus changes are
 * broadcast after the engine has handled them.
 */
#include "CustomGameViewportClient.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "ViewportOptions.h"

TWeakObjectPtr<UCustomGameViewportClient> UCustomGameViewportClient::LastConstructedClient;
TWeakObjectPtr<UViewportOptions> UCustomGameViewportClient::Player0Options;
TWeakObjectPtr<UViewportOptions> UCustomGameViewportClient::Player1Options;

namespace
{
	// The weights become divisors in Draw, so zero, negative, infinite and NaN values are rejected
	// here.
	bool IsUsableWeight(float Weight)
	{
		return FMath::IsFinite(Weight) && Weight > 0.f;
	}

	APawn* GetPlayerPawn(UWorld* World, int32 PlayerIndex)
	{
		APlayerController* Controller = UGameplayStatics::GetPlayerController(World, PlayerIndex);
		return Controller ? Controller->GetPawn() : nullptr;
	}
}

UCustomGameViewportClient::UCustomGameViewportClient(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	LastConstructedClient = this;
}

void UCustomGameViewportClient::Draw(FViewport* InViewport, FCanvas* SceneCanvas)
{
	// Forced before the engine's draw, so that this very frame renders with bloom.
	EngineShowFlags.SetBloom(true);
	Super::Draw(InViewport, SceneCanvas);

	// Even halves side by side, kept whenever a pawn, its single options component or a usable
	// weight is missing.
	FPerPlayerSplitscreenData Player0(0.5f, 1.f, 0.f, 0.f);
	FPerPlayerSplitscreenData Player1(0.5f, 1.f, 0.5f, 0.f);

	APawn* Pawn0 = World ? GetPlayerPawn(World, 0) : nullptr;
	APawn* Pawn1 = World ? GetPlayerPawn(World, 1) : nullptr;
	if (Pawn0 && Pawn1)
	{
		TArray<UViewportOptions*> Options0;
		Pawn0->GetComponents<UViewportOptions>(Options0, false);
		TArray<UViewportOptions*> Options1;
		Pawn1->GetComponents<UViewportOptions>(Options1, false);
		// Exactly one component per pawn is required; with none or several the choice would be
		// ambiguous, and the options remembered from an earlier draw stay in place.
		if (Options0.Num() == 1 && Options1.Num() == 1)
		{
			UViewportOptions* First = Options0[0];
			UViewportOptions* Second = Options1[0];
			Player0Options = First;
			Player1Options = Second;

			const float X0 = First->SplitDimensionWeightX;
			const float X1 = Second->SplitDimensionWeightX;
			const float Y0 = First->SplitDimensionWeightY;
			const float Y1 = Second->SplitDimensionWeightY;
			if (IsUsableWeight(X0) && IsUsableWeight(X1) && IsUsableWeight(Y0) && IsUsableWeight(Y1))
			{
				// Weights of 3 and 1 give player 0 a width of 0.75 and player 1 the remaining
				// 0.25.
				const float Width = X0 / (X0 + X1);
				Player0.SizeX = Width;
				Player1.SizeX = 1.f - Width;

				// Only a positive offset counts; zero and negative offsets leave the edges alone.
				const float Offset0 = First->OriginXOffset;
				const float Offset1 = Second->OriginXOffset;
				Player0.OriginX = Offset0 > 0.f ? Offset0 : 0.f;
				// Player 1 starts where player 0's width ends: with a Width of 0.5, an offset of
				// 0.1 puts its left edge at 0.6.
				Player1.OriginX = Offset1 > 0.f ? Offset1 + Width : Width;
				First->OriginX = Player0.OriginX;
				Second->OriginX = Player1.OriginX;

				// The player with the larger vertical weight gets the ratio of the larger to the
				// smaller, the other exactly 1; no height is clamped.
				if (Y0 > Y1)
				{
					// Weights of 3 and 2 give 1.5 here. Equal weights take the other branch, where
					// both heights come out as 1.
					Player0.SizeY = Y0 / Y1;
					Player1.SizeY = 1.f;
				}
				else
				{
					Player1.SizeY = Y1 / Y0;
					Player0.SizeY = 1.f;
				}

				Player0.OriginY = First->SplitOriginWeight;
				Player1.OriginY = Second->SplitOriginWeight;

				First->SplitDimX = Player0.SizeX;
				First->SplitDimY = Player0.SizeY;
				Second->SplitDimX = Player1.SizeX;
				Second->SplitDimY = Player1.SizeY;
			}
		}
	}

	// Written on every draw, so the split falls back to even halves as soon as one of the
	// conditions above fails.
	FSplitscreenData& Vertical = SplitscreenInfo[ESplitScreenType::TwoPlayer_Vertical];
	Vertical.PlayerData[0] = Player0;
	Vertical.PlayerData[1] = Player1;
}

void UCustomGameViewportClient::LostFocus(FViewport* InViewport)
{
	Super::LostFocus(InViewport);

	FocusLost.Broadcast();
}

void UCustomGameViewportClient::ReceivedFocus(FViewport* InViewport)
{
	Super::ReceivedFocus(InViewport);

	FocusGained.Broadcast();
}

UCustomGameViewportClient* UCustomGameViewportClient::GetCustomViewportClient()
{
	return LastConstructedClient.Get();
}

void UCustomGameViewportClient::ResetSplitscreenWeights()
{
	UViewportOptions* First = Player0Options.Get();
	UViewportOptions* Second = Player1Options.Get();
	// Both must still be alive, so that one player's weights are not reset without the other's.
	if (!First || !Second)
	{
		return;
	}
	First->ResetWeights();
	Second->ResetWeights();
}
