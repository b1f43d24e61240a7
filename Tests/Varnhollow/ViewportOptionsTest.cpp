/*
 * Checks a component that holds split-screen weights, corrects them on its tick and can switch
 * split screen off and on. Tests write values through content access or directly into the fields,
 * run game frames and read back what the tick left. The switching tests call SetSplitscreenState
 * by name and look at the size and origin of the local players, which must change within the call
 * itself. The override they toggle lives on the viewport client, so components of different
 * players act on the same state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "ReflectionExpectations.h"
#include "UObject/ContentScript.h"
#include "ViewportGame.h"
#include "ViewportOptions.h"

using namespace ReflectionExpectations;

namespace
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const float Infinity = std::numeric_limits<float>::infinity();

	// The defaults test pairs these names with its expected values by index, so both lists must
	// keep the same order.
	const TCHAR* const PropertyNames[] = {
		TEXT("SplitDimensionWeightX"),
		TEXT("SplitDimensionWeightY"),
		TEXT("SplitOriginWeight"),
		TEXT("OriginXOffset"),
		TEXT("MinWeight"),
		TEXT("SplitDimX"),
		TEXT("SplitDimY"),
		TEXT("OriginX"),
	};

	// Same value, NaN included, and the same sign of zero.
	bool SameFloat(float A, float B)
	{
		// Plain == would reject two NaNs and accept -0 for 0, so both cases are handled apart.
		return (std::isnan(A) && std::isnan(B)) || (A == B && std::signbit(A) == std::signbit(B));
	}

	bool CallSetSplitscreenState(UViewportOptions* Options, bool bOption)
	{
		// The component is both the caller and the target, as when its own content makes the call.
		return FContent::Call(Options, Options, FName(TEXT("SetSplitscreenState")), {bOption});
	}

	// Sizes and origins are fractions of the viewport: size (1, 1) fills it and (0, 0) means that
	// the player has no view.
	void ExpectView(const ULocalPlayer* Player, float SizeX, float SizeY, float OriginX, float OriginY, const char* Label)
	{
		EXPECT_EQ(Player->Size, FVector2D(SizeX, SizeY)) << Label;
		EXPECT_EQ(Player->Origin, FVector2D(OriginX, OriginY)) << Label;
	}

	float SeenInReceiveTick = 0.f;

	// Content that looks at a weight in its tick and then writes 0 into it.
	UClass* ZeroingOptionsClass()
	{
		// Built once and shared. The handler reports through SeenInReceiveTick, which holds the
		// value from the latest tick of a component of this class.
		static UClass* Class = FContentClassBuilder(TEXT("BP_ZeroingViewportOptions"), UViewportOptions::StaticClass())
			.Implement(TEXT("ReceiveTick"), [](FContentFrame& Frame)
				{
					SeenInReceiveTick = FViewportGame::Get(Frame.GetSelf(), TEXT("SplitDimensionWeightX"));
					FViewportGame::Set(Frame.GetSelf(), TEXT("SplitDimensionWeightX"), 0.f);
				})
			.Build();
		return Class;
	}
}

// One pawn of player 0 with viewport options in a running game.
class ViewportOptionsTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		// A new game per test, so that a viewport override set by one test does not reach the
		// next.
		Game = std::make_unique<FViewportGame>();
		Options = Game->GivePlayerOptions(0);
	}

	std::unique_ptr<FViewportGame> Game;
	UViewportOptions* Options = nullptr;
};

TEST(ViewportOptionsReflectionTest, MatchesItsClassTables)
{
	UClass* Class = FindPackageClass(TEXT("ViewportOptions"));
	ASSERT_EQ(Class, UViewportOptions::StaticClass());
	EXPECT_EQ(Class->GetSuperClass()->GetName(), FString(TEXT("ActorComponent")));
	ExpectProperties(Class, {
		{TEXT("SplitDimensionWeightX"), UFloatProperty::StaticClass(), EAccess::Public, EEditing::Anywhere, EContentAccess::ReadWrite},
		{TEXT("SplitDimensionWeightY"), UFloatProperty::StaticClass(), EAccess::Public, EEditing::Anywhere, EContentAccess::ReadWrite},
		{TEXT("SplitOriginWeight"), UFloatProperty::StaticClass(), EAccess::Public, EEditing::Anywhere, EContentAccess::ReadWrite},
		{TEXT("OriginXOffset"), UFloatProperty::StaticClass(), EAccess::Public, EEditing::Anywhere, EContentAccess::ReadWrite},
		{TEXT("MinWeight"), UFloatProperty::StaticClass(), EAccess::Public, EEditing::VisibleOnly, EContentAccess::ReadOnly},
		{TEXT("SplitDimX"), UFloatProperty::StaticClass(), EAccess::Public, EEditing::VisibleOnly, EContentAccess::ReadOnly},
		{TEXT("SplitDimY"), UFloatProperty::StaticClass(), EAccess::Public, EEditing::VisibleOnly, EContentAccess::ReadOnly},
		{TEXT("OriginX"), UFloatProperty::StaticClass(), EAccess::Public, EEditing::VisibleOnly, EContentAccess::ReadOnly},
	});
	ExpectFunctions(Class, {
		{TEXT("SetSplitscreenState"), EKind::Callable, EAccess::Public, {{TEXT("option"), UBoolProperty::StaticClass()}}},
	});
}

TEST_F(ViewportOptionsTest, ANewComponentHoldsTheDefaultsAndTicksDuringPhysics)
{
	// In the order of PropertyNames: three weights, the offset, the floor and the three outputs.
	const float Expected[] = {1.f, 1.f, 0.f, 0.f, 1e-11f, 0.5f, 1.f, 0.f};
	const UViewportOptions* Default = GetDefault<UViewportOptions>();
	for (int32 Index = 0; Index < 8; ++Index)
	{
		EXPECT_EQ(FViewportGame::Get(Options, PropertyNames[Index]), Expected[Index]) << FString(PropertyNames[Index]).ToUtf8();
	}
	// Floats near 1e-11 lie about 8.7e-19 apart, so a tolerance of 1e-19 accepts a single float
	// value.
	EXPECT_NEAR(static_cast<double>(Default->MinWeight), 9.99999996e-12, 1e-19);
	EXPECT_EQ(Default->SplitDimX, 0.5f);
	EXPECT_TRUE(Options->PrimaryComponentTick.bCanEverTick);
	EXPECT_TRUE(Options->IsComponentTickEnabled());
	EXPECT_EQ(Options->PrimaryComponentTick.TickGroup, TG_DuringPhysics);

	// Content can read the floor and the outputs but not write them.
	for (const TCHAR* ReadOnly : {TEXT("MinWeight"), TEXT("SplitDimX"), TEXT("SplitDimY"), TEXT("OriginX")})
	{
		// The write must be refused, not just ignored: Set has to return false.
		EXPECT_FALSE(FContent::Set(Options, Options, FName(ReadOnly), 3.f)) << FString(ReadOnly).ToUtf8();
	}
}

TEST_F(ViewportOptionsTest, EachTickFloorsBothWeightsAtTheMinimumWeight)
{
	struct FCase
	{
		float Written;
		float AfterTick;
	};
	const float Floor = 1e-11f;
	// 1e-12 lies below the floor and is raised, while the floor itself stays. NaN has to survive,
	// so a rewrite of the comparison that turns NaN into the floor would fail here.
	const FCase Cases[] = {
		{0.f, Floor},
		{-3.f, Floor},
		{-Infinity, Floor},
		{1e-12f, Floor},
		{Floor, Floor},
		{Infinity, Infinity},
		{NaN, NaN},
		{0.5f, 0.5f},
		{7.f, 7.f},
	};
	for (const TCHAR* Weight : {TEXT("SplitDimensionWeightX"), TEXT("SplitDimensionWeightY")})
	{
		for (const FCase& Case : Cases)
		{
			FViewportGame::Set(Options, Weight, Case.Written);
			Game->Frame();
			const float Read = FViewportGame::Get(Options, Weight);
			// SameFloat is needed for the NaN case, which EXPECT_EQ would fail.
			EXPECT_TRUE(SameFloat(Read, Case.AfterTick)) << FString(Weight).ToUtf8() << " written " << Case.Written << " reads " << Read;
		}
	}
}

TEST_F(ViewportOptionsTest, TheFloorIsTheComponentsOwnMinimumWeight)
{
	struct FCase
	{
		float MinWeight;
		float Written;
		float AfterTick;
	};
	// Content cannot change the floor, but native code may: the tick follows what the field holds.
	const FCase Cases[] = {
		{0.25f, 0.1f, 0.25f},
		{0.25f, 1e-11f, 0.25f},
		{0.25f, 0.25f, 0.25f},
		{0.25f, 0.3f, 0.3f},
		{1e-20f, 1e-15f, 1e-15f},
		{1e-20f, 0.f, 1e-20f},
		{-2.f, -1.f, -1.f},
		{-2.f, -3.f, -2.f},
	};
	for (const TCHAR* Weight : {TEXT("SplitDimensionWeightX"), TEXT("SplitDimensionWeightY")})
	{
		for (const FCase& Case : Cases)
		{
			// Written straight into the field, because content access to it is read-only.
			Options->MinWeight = Case.MinWeight;
			FViewportGame::Set(Options, Weight, Case.Written);
			Game->Frame();
			const float Read = FViewportGame::Get(Options, Weight);
			EXPECT_TRUE(SameFloat(Read, Case.AfterTick)) << FString(Weight).ToUtf8() << " floor " << Case.MinWeight << " written " << Case.Written << " reads " << Read;
			// The tick must read the floor without correcting it, even when it is negative.
			EXPECT_EQ(FViewportGame::Get(Options, TEXT("MinWeight")), Case.MinWeight);
		}
	}
}

TEST_F(ViewportOptionsTest, EachTickClampsTheOriginWeightIntoZeroToOne)
{
	struct FCase
	{
		float Written;
		float AfterTick;
	};
	// Unlike the two weights, NaN does not pass through here but becomes 0. Negative zero keeps
	// its sign, so the order of operands in the clamp matters.
	const FCase Cases[] = {
		{-0.5f, 0.f},
		{1.5f, 1.f},
		{NaN, 0.f},
		{Infinity, 1.f},
		{-Infinity, 0.f},
		{1.f, 1.f},
		{0.f, 0.f},
		{-0.f, -0.f},
		{0.25f, 0.25f},
	};
	for (const FCase& Case : Cases)
	{
		FViewportGame::Set(Options, TEXT("SplitOriginWeight"), Case.Written);
		Game->Frame();
		const float Read = FViewportGame::Get(Options, TEXT("SplitOriginWeight"));
		EXPECT_TRUE(SameFloat(Read, Case.AfterTick)) << "written " << Case.Written << " reads " << Read;
	}
}

TEST_F(ViewportOptionsTest, TheTickLeavesTheOffsetAndTheOutputsAlone)
{
	FViewportGame::Set(Options, TEXT("OriginXOffset"), -2.f);
	// Values that a correction or a new calculation would replace: a negative size, NaN, and an
	// origin outside 0 to 1.
	Options->SplitDimX = -1.f;
	Options->SplitDimY = NaN;
	Options->OriginX = 9.f;
	Game->Frame(3);
	EXPECT_EQ(FViewportGame::Get(Options, TEXT("OriginXOffset")), -2.f);
	EXPECT_EQ(FViewportGame::Get(Options, TEXT("SplitDimX")), -1.f);
	EXPECT_TRUE(std::isnan(FViewportGame::Get(Options, TEXT("SplitDimY"))));
	EXPECT_EQ(FViewportGame::Get(Options, TEXT("OriginX")), 9.f);
}

TEST_F(ViewportOptionsTest, ContentTicksBeforeTheCorrectionsOfTheSameTick)
{
	// A separate pawn carries the content subclass, so the fixture's own component is not
	// involved.
	UViewportOptions* Zeroing = Game->AddOptions(Game->SpawnPawn(), ZeroingOptionsClass());
	FViewportGame::Set(Zeroing, TEXT("SplitDimensionWeightX"), -4.f);
	Game->Frame();
	// Seeing -4 proves that the content ran first; after the corrections it would have read 1e-11.
	EXPECT_EQ(SeenInReceiveTick, -4.f);
	// The 0 written by content is raised in the same tick. In the opposite order it would still be
	// 0 after the frame.
	EXPECT_EQ(FViewportGame::Get(Zeroing, TEXT("SplitDimensionWeightX")), 1e-11f);
}

TEST_F(ViewportOptionsTest, SwitchingSplitScreenOffAndOnLaysThePlayersOutAtOnce)
{
	UViewportOptions* Other = Game->GivePlayerOptions(1);
	// The weights are now 1 and 3, so the widths are 1 / 4 = 0.25 and 3 / 4 = 0.75, and player 1
	// starts where player 0 ends, at 0.25.
	FViewportGame::Set(Other, TEXT("SplitDimensionWeightX"), 3.f);
	Game->Frame(2);
	ExpectView(Game->GetPlayer(1), 0.75f, 1.f, 0.25f, 0.f, "split");

	// The option means "switch off": true sets the disable override.
	ASSERT_TRUE(CallSetSplitscreenState(Options, true)) << FContent::GetLastError().ToUtf8();
	EXPECT_TRUE(Game->GetClient()->GetDisableSplitscreenOverride());
	// No frame runs between the call and these checks, so the call itself must lay the players out
	// again.
	ExpectView(Game->GetPlayer(0), 1.f, 1.f, 0.f, 0.f, "off at once");
	ExpectView(Game->GetPlayer(1), 0.f, 0.f, 0.f, 0.f, "off at once");

	// The override belongs to the client: it holds through redraws until a component changes it.
	Game->Frame(2);
	ExpectView(Game->GetPlayer(1), 0.f, 0.f, 0.f, 0.f, "still off");
	// The other player's component undoes what the first one set, which works because neither
	// component keeps the state for itself.
	ASSERT_TRUE(CallSetSplitscreenState(Other, false));
	ExpectView(Game->GetPlayer(0), 0.25f, 1.f, 0.f, 0.f, "on at once");
	ExpectView(Game->GetPlayer(1), 0.75f, 1.f, 0.25f, 0.f, "on at once");
}

TEST(ViewportOptionsSettingsTest, SwitchingSplitScreenBackOnFollowsTheProjectSettings)
{
	// The settings name the game's viewport client class and turn split screen off for the
	// project.
	FViewportGame Game("[/Script/Engine.Engine]\nGameViewportClientClassName=/Script/Varnhollow.CustomGameViewportClient\n"
		"[/Script/EngineSettings.GameMapsSettings]\nbUseSplitscreen=False\n");
	UViewportOptions* Options = Game.GivePlayerOptions(0);
	Game.Frame();
	// Clearing the override does not force a split: with bUseSplitscreen=False player 0 keeps the
	// full view and player 1 has none.
	ASSERT_TRUE(CallSetSplitscreenState(Options, false));
	EXPECT_FALSE(Game.GetClient()->GetDisableSplitscreenOverride());
	ExpectView(Game.GetPlayer(0), 1.f, 1.f, 0.f, 0.f, "single view");
	ExpectView(Game.GetPlayer(1), 0.f, 0.f, 0.f, 0.f, "single view");
}

TEST_F(ViewportOptionsTest, WithoutAGameViewportForItsWorldTheSwitchDoesNothing)
{
	// Created after the fixture's game, which makes its engine the running one.
	FViewportGame Elsewhere;
	struct FCase
	{
		const char* Name;
		UViewportOptions* Options;
	};
	// The first component has no outer to take a world from; the second has a world, but one the
	// running engine has no viewport for.
	const FCase Cases[] = {
		{"no world", NewObject<UViewportOptions>()},
		{"a world without game viewport", Game->AddOptions(Game->GetWorld()->SpawnActor<AActor>())},
	};
	// The other game's engine is the running one now, so this game's world has no viewport in it.
	for (const FCase& Case : Cases)
	{
		ASSERT_NE(Case.Options, nullptr) << Case.Name;
		// The call itself must succeed; doing nothing is a valid outcome, not an error.
		EXPECT_TRUE(CallSetSplitscreenState(Case.Options, true)) << Case.Name;
		EXPECT_FALSE(Game->GetClient()->GetDisableSplitscreenOverride()) << Case.Name;
		// Both clients are checked, so the switch must not fall back to the running game's
		// viewport either.
		EXPECT_FALSE(Elsewhere.GetClient()->GetDisableSplitscreenOverride()) << Case.Name;
	}
	// The bare component belongs to no actor, so the test marks it for destruction itself; the
	// other one sits on an actor of the game's world.
	Cases[0].Options->MarkPendingKill();
}
