/*
 * Drives a two-player game frame by frame and checks how the custom viewport client turns the
 * options on each pawn into the vertical two-player split-screen entry. Inputs are set by property
 * name; a draw computes both players' records, writes the results back to the options and
 * remembers the two components as a pair; the engine lays the players out from the entry at the
 * following redraw. Resetting the weights acts on that remembered pair. The fixture builds a new
 * game for each of its tests, and loops whose cases damage the game build another. The remaining
 * tests cover reflection data, the current client's lifetime and focus events.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "Components/ChildActorComponent.h"
#include "CustomGameViewportClient.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "ReflectionExpectations.h"
#include "TestPrinters.h"
#include "UObject/ContentScript.h"
#include "UObject/Package.h"
#include "UnrealClient.h"
#include "ViewportGame.h"
#include "ViewportOptions.h"

using namespace ReflectionExpectations;

// GoogleTest finds this overload by argument-dependent lookup, so it stands in the global
// namespace beside FIntRect; inside the unnamed namespace below it would not be found.
static void PrintTo(const FIntRect& Rect, std::ostream* Stream)
{
	*Stream << "(" << Rect.Min.X << ", " << Rect.Min.Y << ")-(" << Rect.Max.X << ", " << Rect.Max.Y << ")";
}

namespace
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const float Infinity = std::numeric_limits<float>::infinity();

	// One player's record of the table: width, height, left and top.
	struct FView
	{
		// All four values are fractions of the viewport, so a left edge of 0.5 on a viewport 1280
		// wide is pixel 640.
		float Width;
		float Height;
		float Left;
		float Top;
	};

	// Two halves of full height. This is both the result of neutral options and the fallback when
	// a draw cannot use them.
	const FView EvenSplit[2] = {{0.5f, 1.f, 0.f, 0.f}, {0.5f, 1.f, 0.5f, 0.f}};

	// The content-set inputs of one player's viewport options.
	struct FInputs
	{
		// The defaults are neutral, so an empty initialiser stands for untouched options.
		float WeightX = 1.f;
		float WeightY = 1.f;
		float OriginWeight = 0.f;
		float OffsetX = 0.f;
	};

	// Writes all four inputs each time, so in a loop over one game no case inherits a value from
	// the case before it.
	void SetInputs(UViewportOptions* Options, const FInputs& Inputs)
	{
		FViewportGame::Set(Options, TEXT("SplitDimensionWeightX"), Inputs.WeightX);
		FViewportGame::Set(Options, TEXT("SplitDimensionWeightY"), Inputs.WeightY);
		FViewportGame::Set(Options, TEXT("SplitOriginWeight"), Inputs.OriginWeight);
		FViewportGame::Set(Options, TEXT("OriginXOffset"), Inputs.OffsetX);
	}

	std::string Describe(const FView& View)
	{
		return "{" + std::to_string(View.Width) + ", " + std::to_string(View.Height) + ", " + std::to_string(View.Left) + ", " + std::to_string(View.Top) + "}";
	}

	// Reads the vertical two-player entry whichever layout is active. EXPECT_EQ compares floats
	// exactly, so a result that is one rounding step off fails; the expected numbers have to allow
	// for float arithmetic.
	void ExpectRecord(const UGameViewportClient* Client, int32 PlayerIndex, const FView& Expected, const std::string& Label)
	{
		const FPerPlayerSplitscreenData& Record = Client->SplitscreenInfo[ESplitScreenType::TwoPlayer_Vertical].PlayerData[PlayerIndex];
		EXPECT_EQ(Record.SizeX, Expected.Width) << Label << ", player " << PlayerIndex << " wants " << Describe(Expected);
		EXPECT_EQ(Record.SizeY, Expected.Height) << Label << ", player " << PlayerIndex << " wants " << Describe(Expected);
		EXPECT_EQ(Record.OriginX, Expected.Left) << Label << ", player " << PlayerIndex << " wants " << Describe(Expected);
		EXPECT_EQ(Record.OriginY, Expected.Top) << Label << ", player " << PlayerIndex << " wants " << Describe(Expected);
	}

	void ExpectEvenSplit(const UGameViewportClient* Client, const std::string& Label)
	{
		ExpectRecord(Client, 0, EvenSplit[0], Label);
		ExpectRecord(Client, 1, EvenSplit[1], Label);
	}

	// Checks what the engine has applied to the local player, which trails the record seen by
	// ExpectRecord by one redraw.
	void ExpectPlayerView(const ULocalPlayer* Player, const FView& Expected, const std::string& Label)
	{
		EXPECT_EQ(Player->Size, FVector2D(Expected.Width, Expected.Height)) << Label << " wants " << Describe(Expected);
		EXPECT_EQ(Player->Origin, FVector2D(Expected.Left, Expected.Top)) << Label << " wants " << Describe(Expected);
	}

	// What content reads of the layout the client wrote back: width, height factor, left edge.
	void ExpectOutputs(UViewportOptions* Options, float SplitDimX, float SplitDimY, float OriginX, const std::string& Label)
	{
		EXPECT_EQ(FViewportGame::Get(Options, TEXT("SplitDimX")), SplitDimX) << Label;
		EXPECT_EQ(FViewportGame::Get(Options, TEXT("SplitDimY")), SplitDimY) << Label;
		EXPECT_EQ(FViewportGame::Get(Options, TEXT("OriginX")), OriginX) << Label;
	}

	// Takes the route content takes, by function name, and not the direct C++ call. A result that
	// is no object comes back as null, so callers can compare pointers straight away.
	UObject* CallGetCustomViewportClient()
	{
		FContentValue Result;
		EXPECT_TRUE(FContent::CallStatic(nullptr, UCustomGameViewportClient::StaticClass(), FName(TEXT("GetCustomViewportClient")), {}, &Result)) << FContent::GetLastError().ToUtf8();
		return Result.GetKind() == FContentValue::EKind::Object ? Result.GetObject() : nullptr;
	}

	void CallResetSplitscreenWeights()
	{
		EXPECT_TRUE(FContent::CallStatic(nullptr, UCustomGameViewportClient::StaticClass(), FName(TEXT("ResetSplitscreenWeights")))) << FContent::GetLastError().ToUtf8();
	}

	// Taken from FocusLost, but it serves both events: the reflection test checks that FocusGained
	// refers to the same signature object.
	UFunction* FocusChangedSignature()
	{
		return CastChecked<UMulticastDelegateProperty>(FindField(UCustomGameViewportClient::StaticClass(), FName(TEXT("FocusLost"))))->SignatureFunction;
	}

	// The handler is a plain function pointer that receives nothing but the frame, so its entries
	// go to this shared list. A test has to empty it before it counts on the contents.
	TArray<FString>& FocusLog()
	{
		static TArray<FString> Entries;
		return Entries;
	}

	// Content that hears of focus changes and notes what the engine had recorded by then.
	void RecordFocus(FContentFrame& Frame)
	{
		const UGameViewportClient* Client = GEngine ? GEngine->GameViewport : nullptr;
		// Both handlers run this body, and the function name tells them apart: a loss heard after
		// the engine cleared its focus state logs "HandleLost unfocused". With no engine or no
		// viewport the entry reads unfocused.
		FocusLog().Add(Frame.GetFunction()->GetName() + (Client && Client->HasFocus() ? TEXT(" focused") : TEXT(" unfocused")));
	}

	UClass* FocusListenerClass()
	{
		static UClass* Class = FContentClassBuilder(TEXT("BP_FocusListener"), UObject::StaticClass())
			.Function(TEXT("HandleLost"), FocusChangedSignature(), &RecordFocus)
			.Function(TEXT("HandleGained"), FocusChangedSignature(), &RecordFocus)
			.Build();
		return Class;
	}

	UClass* ChildWithOptionsClass()
	{
		// Several cases ask for this class; the static builds it once and hands out the same one
		// each time.
		static UClass* Class = FContentClassBuilder(TEXT("BP_ChildWithOptions"), AActor::StaticClass()).Build();
		return Class;
	}

	// A new pawn for the player whose only viewport options sit on a child actor.
	void SpawnPawnWithOptionsOnAChild(FViewportGame& Game, int32 PlayerIndex)
	{
		APawn* Pawn = Game.SpawnPawn(PlayerIndex);
		UChildActorComponent* Child = Cast<UChildActorComponent>(Pawn->AddComponentByClass(UChildActorComponent::StaticClass()));
		// The order matters: the component needs its class before it can create the child actor,
		// and only then is there an actor to carry the options. The pawn itself ends up with none.
		Child->SetChildActorClass(ChildWithOptionsClass());
		Child->CreateChildActor();
		Game.AddOptions(Child->GetChildActor());
	}
}

// Two players each with one viewport-options component on the pawn they control.
class CustomGameViewportClientTest : public ::testing::Test
{
protected:
	void StartGame(const char* EngineIni = FViewportGame::ProjectEngineIni)
	{
		// Gone first: a game restores the engine and config it found when it ends.
		Game.reset();
		Game = std::make_unique<FViewportGame>(EngineIni);
		// These are raw pointers into the current game, so they are refilled at each start. A
		// pointer kept from the game before must not be used any more.
		Options[0] = Game->GivePlayerOptions(0);
		Options[1] = Game->GivePlayerOptions(1);
	}

	virtual void SetUp() override
	{
		StartGame();
	}

	virtual void TearDown() override
	{
		Game.reset();
	}

	// Dereferences Game, so it must not be called between Game.reset() and the next start.
	UGameViewportClient* Client() const
	{
		return Game->GetClient();
	}

	std::unique_ptr<FViewportGame> Game;
	UViewportOptions* Options[2] = {nullptr, nullptr};
};

TEST(CustomGameViewportClientReflectionTest, MatchesItsClassTables)
{
	UClass* Class = FindPackageClass(TEXT("CustomGameViewportClient"));
	ASSERT_EQ(Class, UCustomGameViewportClient::StaticClass());
	EXPECT_EQ(Class->GetSuperClass(), UGameViewportClient::StaticClass());
	EXPECT_EQ(Class->ClassWithin, UEngine::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Transient));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Config));
	ExpectProperties(Class, {
		{TEXT("FocusLost"), UMulticastDelegateProperty::StaticClass(), EAccess::Public, EEditing::None, EContentAccess::Assignable},
		{TEXT("FocusGained"), UMulticastDelegateProperty::StaticClass(), EAccess::Public, EEditing::None, EContentAccess::Assignable},
	});
	ExpectFunctions(Class, {
		{TEXT("GetCustomViewportClient"), EKind::StaticCallable, EAccess::Public, {}, UObjectProperty::StaticClass()},
		{TEXT("ResetSplitscreenWeights"), EKind::StaticCallable, EAccess::Public, {}},
	});
	const UFunction* Getter = Class->FindFunctionByName(FName(TEXT("GetCustomViewportClient")));
	// The table above names only an object property as the result. The return value is the last of
	// the function's own properties, and here its exact class is checked.
	EXPECT_EQ(CastChecked<UObjectProperty>(Getter->GetOwnProperties().Last())->PropertyClass, Class);

	UFunction* Signature = FocusChangedSignature();
	ASSERT_NE(Signature, nullptr);
	EXPECT_EQ(Signature->GetName(), FString(TEXT("FocusChanged__DelegateSignature")));
	// The signature lies in the package beside the class, not inside the class.
	EXPECT_EQ(Signature->GetOuter(), Class->GetOuter());
	EXPECT_EQ(Signature->FunctionFlags, FUNC_MulticastDelegate | FUNC_Public | FUNC_Delegate);
	ExpectParameters(Signature, {}, nullptr, "FocusChanged");
	EXPECT_EQ(CastChecked<UMulticastDelegateProperty>(FindField(Class, FName(TEXT("FocusGained"))))->SignatureFunction, Signature);
}

TEST(CustomGameViewportClientReflectionTest, ThePackageConstructsItsSignaturesInTheirFixedOrder)
{
	UPackage* Package = FindPackage(nullptr, TEXT("/Script/Varnhollow"));
	ASSERT_NE(Package, nullptr);
	// Object ids stand for the order of construction, so each has to be higher than the last.
	// INDEX_NONE is -1, which lets the first signature pass with any valid id.
	int32 Previous = INDEX_NONE;
	for (const TCHAR* Name : {TEXT("TimerEvent__DelegateSignature"), TEXT("FocusChanged__DelegateSignature"), TEXT("TransformEvent__DelegateSignature")})
	{
		const UObject* Signature = StaticFindObjectFast(UDelegateFunction::StaticClass(), Package, FName(Name));
		ASSERT_NE(Signature, nullptr) << FString(Name).ToUtf8();
		EXPECT_GT(Signature->GetUniqueID(), Previous) << FString(Name).ToUtf8();
		Previous = Signature->GetUniqueID();
	}
}

TEST_F(CustomGameViewportClientTest, EachDrawSizesBothViewsFromTheViewportOptions)
{
	struct FCase
	{
		const char* Name;
		FInputs Player0;
		FInputs Player1;
		FView Expected0;
		FView Expected1;
	};
	// Player 0 gets its horizontal weight over the sum of both, and player 1 the rest: 1 and 3
	// give 0.25 and 0.75. Each height is the vertical weight over the smaller of the two, so 0.5
	// and 0.25 give 2 and 1. Player 1 starts where player 0's width ends. An offset moves only its
	// own player's left edge, and a negative one counts as zero. The origin weight becomes the top
	// edge unchanged.
	const FCase Cases[] = {
		{"untouched options", {}, {}, EvenSplit[0], EvenSplit[1]},
		{"horizontal weights 1 and 3", {1.f, 1.f, 0.f, 0.f}, {3.f, 1.f, 0.f, 0.f}, {0.25f, 1.f, 0.f, 0.f}, {0.75f, 1.f, 0.25f, 0.f}},
		{"offset 0.125 on player 1", {1.f, 1.f, 0.f, 0.f}, {3.f, 1.f, 0.f, 0.125f}, {0.25f, 1.f, 0.f, 0.f}, {0.75f, 1.f, 0.375f, 0.f}},
		{"negative offset on player 0", {1.f, 1.f, 0.f, -0.5f}, {3.f, 1.f, 0.f, 0.f}, {0.25f, 1.f, 0.f, 0.f}, {0.75f, 1.f, 0.25f, 0.f}},
		{"positive offset on player 0", {1.f, 1.f, 0.f, 0.1f}, {1.f, 1.f, 0.f, -1.f}, {0.5f, 1.f, 0.1f, 0.f}, {0.5f, 1.f, 0.5f, 0.f}},
		{"vertical weights 2 and 1", {1.f, 2.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}, {0.5f, 2.f, 0.f, 0.f}, {0.5f, 1.f, 0.5f, 0.f}},
		{"vertical weights 1 and 4", {1.f, 1.f, 0.f, 0.f}, {1.f, 4.f, 0.f, 0.f}, {0.5f, 1.f, 0.f, 0.f}, {0.5f, 4.f, 0.5f, 0.f}},
		{"equal vertical weights", {1.f, 3.f, 0.f, 0.f}, {1.f, 3.f, 0.f, 0.f}, {0.5f, 1.f, 0.f, 0.f}, {0.5f, 1.f, 0.5f, 0.f}},
		{"small vertical weights", {2.f, 0.5f, 0.f, 0.f}, {2.f, 0.25f, 0.f, 0.f}, {0.5f, 2.f, 0.f, 0.f}, {0.5f, 1.f, 0.5f, 0.f}},
		{"top edges", {1.f, 1.f, 0.25f, 0.f}, {1.f, 1.f, 0.5f, 0.f}, {0.5f, 1.f, 0.f, 0.25f}, {0.5f, 1.f, 0.5f, 0.5f}},
		// In float 0.1 + 0.2 rounds up, so player 0's share is one step below the float nearest a
		// third (0x1.555554p-2), and the offset adds to that; kept in double it would be the nearest.
		{"weights 0.1 and 0.2", {0.1f, 1.f, 0.f, 0.f}, {0.2f, 1.f, 0.f, 0.125f}, {0x1.555554p-2f, 1.f, 0.f, 0.f}, {0x1.555556p-1f, 1.f, 0x1.d55554p-2f, 0.f}},
		// 1 minus the float third is one step below the float nearest two thirds (0x1.555556p-1).
		{"weights of a third and two thirds", {1.f / 3.f, 1.f, 0.f, 0.f}, {2.f / 3.f, 1.f, 0.f, 0.f}, {0x1.555556p-2f, 1.f, 0.f, 0.f}, {0x1.555554p-1f, 1.f, 0x1.555556p-2f, 0.f}},
		// 1 + 1e-8 is 1 in float: player 0 takes the whole width and player 1 none of it.
		{"weights 1 and 1e-8", {1.f, 1.f, 0.f, 0.f}, {1e-8f, 1.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}, {0.f, 1.f, 1.f, 0.f}},
	};
	for (const FCase& Case : Cases)
	{
		SetInputs(Options[0], Case.Player0);
		SetInputs(Options[1], Case.Player1);
		Game->Frame();
		ExpectRecord(Client(), 0, Case.Expected0, Case.Name);
		ExpectRecord(Client(), 1, Case.Expected1, Case.Name);
		ExpectOutputs(Options[0], Case.Expected0.Width, Case.Expected0.Height, Case.Expected0.Left, Case.Name);
		ExpectOutputs(Options[1], Case.Expected1.Width, Case.Expected1.Height, Case.Expected1.Left, Case.Name);

		// The engine lays the players out from the entry at the next redraw.
		Game->Frame();
		ExpectPlayerView(Game->GetPlayer(0), Case.Expected0, Case.Name);
		ExpectPlayerView(Game->GetPlayer(1), Case.Expected1, Case.Name);
	}
}

TEST_F(CustomGameViewportClientTest, AResultShowsFromTheNextRedrawOn)
{
	// Two frames, because the first draw computes the entry and the next redraw lays out from it.
	// After that, a change in the drawn views can only stem from the new weight.
	Game->Frame(2);
	ASSERT_EQ(Client()->GetDrawnPlayerViews(), TArray<FIntRect>({FIntRect(0, 0, 640, 720), FIntRect(640, 0, 1280, 720)}));

	SetInputs(Options[1], {3.f, 1.f, 0.f, 0.f});
	Game->Frame();
	ExpectRecord(Client(), 1, {0.75f, 1.f, 0.25f, 0.f}, "computed this frame");
	ExpectPlayerView(Game->GetPlayer(1), EvenSplit[1], "laid out before this frame's draw");
	EXPECT_EQ(Client()->GetDrawnPlayerViews(), TArray<FIntRect>({FIntRect(0, 0, 640, 720), FIntRect(640, 0, 1280, 720)}));

	// The entry computed one frame ago takes effect now: a quarter of 1280 is 320, where player 0
	// ends and player 1 begins.
	Game->Frame();
	EXPECT_EQ(Client()->GetDrawnPlayerViews(), TArray<FIntRect>({FIntRect(0, 0, 320, 720), FIntRect(320, 0, 1280, 720)}));
}

TEST_F(CustomGameViewportClientTest, AnIncompletePairGivesTheEvenSplitAndKeepsTheLastPair)
{
	struct FCase
	{
		const char* Name;
		// Turns a complete setup into one that the draw cannot pair up. The lambdas capture
		// nothing, so they convert to this pointer type and receive the game and the options as
		// arguments.
		void (*Break)(FViewportGame& Game, UViewportOptions* const* Options);
	};
	const FCase Cases[] = {
		{"one player controller", [](FViewportGame& Game, UViewportOptions* const*) { Game.GetGameInstance()->RemoveLocalPlayer(Game.GetPlayer(1)); }},
		{"a controller without pawn", [](FViewportGame& Game, UViewportOptions* const*) { Game.GetController(1)->UnPossess(); }},
		{"a pawn without options", [](FViewportGame& Game, UViewportOptions* const*) { Game.SpawnPawn(1); }},
		{"a pawn with two options", [](FViewportGame& Game, UViewportOptions* const* Options) { Game.AddOptions(Options[0]->GetOwner()); }},
		{"options only on a child actor of player 0's pawn", [](FViewportGame& Game, UViewportOptions* const*) { SpawnPawnWithOptionsOnAChild(Game, 0); }},
		{"options only on a child actor of player 1's pawn", [](FViewportGame& Game, UViewportOptions* const*) { SpawnPawnWithOptionsOnAChild(Game, 1); }},
		// Player 0 alone would make a pair with new options: the pair is kept whole or not at all.
		{"new options for player 0, a pawn without options for player 1", [](FViewportGame& Game, UViewportOptions* const*)
			{
				Game.GivePlayerOptions(0);
				Game.SpawnPawn(1);
			}},
		{"new options for player 0, a pawn with two options for player 1", [](FViewportGame& Game, UViewportOptions* const* Options)
			{
				Game.GivePlayerOptions(0);
				Game.AddOptions(Options[1]->GetOwner());
			}},
		{"new options for player 0, options only on a child actor of player 1's pawn", [](FViewportGame& Game, UViewportOptions* const*)
			{
				Game.GivePlayerOptions(0);
				SpawnPawnWithOptionsOnAChild(Game, 1);
			}},
		{"a pawn without options for player 0, new options for player 1", [](FViewportGame& Game, UViewportOptions* const*)
			{
				Game.SpawnPawn(0);
				Game.GivePlayerOptions(1);
			}},
	};
	for (const FCase& Case : Cases)
	{
		// Each case removes a player, a pawn or options for good, so the next one needs a new
		// game.
		StartGame();
		// A complete draw first: it stores the pair and writes its outputs.
		SetInputs(Options[0], {2.f, 1.f, 0.f, 0.f});
		SetInputs(Options[1], {6.f, 1.f, 0.f, 0.f});
		Game->Frame();
		// Weights 2 and 6 give 6 / 8 = 0.75. The pair's outputs thus differ from the even split,
		// and a later overwrite with it would show.
		ExpectOutputs(Options[1], 0.75f, 1.f, 0.25f, Case.Name);

		// Options keeps pointing at the components of the first draw, even where a case gives a
		// player new ones. The checks below therefore ask about the stored pair and not about the
		// replacements.
		Case.Break(*Game, Options);
		// Had the draw used this weight, player 0's width would be 4 / (4 + 6) = 0.4. An output
		// still at 0.25 shows that the incomplete draw wrote nothing back.
		SetInputs(Options[0], {4.f, 2.f, 0.f, 0.f});
		Game->Frame();
		ExpectEvenSplit(Client(), Case.Name);
		ExpectOutputs(Options[0], 0.25f, 1.f, 0.f, Case.Name);
		ExpectOutputs(Options[1], 0.75f, 1.f, 0.25f, Case.Name);

		// The reset has to reach both old components, which shows that the incomplete draw neither
		// cleared the pair nor replaced half of it.
		CallResetSplitscreenWeights();
		EXPECT_EQ(FViewportGame::Get(Options[0], TEXT("SplitDimensionWeightX")), 1.f) << Case.Name;
		EXPECT_EQ(FViewportGame::Get(Options[1], TEXT("SplitDimensionWeightX")), 1.f) << Case.Name;
	}
}

TEST_F(CustomGameViewportClientTest, WeightsThatAreNoFinitePositiveNumberGiveTheEvenSplitButStoreThePair)
{
	struct FCase
	{
		const char* Property;
		float Value;
		// True runs a whole frame, tick included; false only redraws, so the draw sees the value
		// exactly as it was written.
		bool bThroughTick;
	};
	// The tick floors low weights, so those reach the draw only when content writes them after it.
	const FCase Cases[] = {
		{"SplitDimensionWeightX", 0.f, false},
		{"SplitDimensionWeightX", -2.f, false},
		{"SplitDimensionWeightY", -Infinity, false},
		{"SplitDimensionWeightX", NaN, true},
		{"SplitDimensionWeightY", NaN, true},
		{"SplitDimensionWeightX", Infinity, true},
		{"SplitDimensionWeightY", Infinity, true},
	};
	for (const FCase& Case : Cases)
	{
		const std::string Label = std::string(Case.Property) + " " + std::to_string(Case.Value);
		StartGame();
		SetInputs(Options[0], {1.f, 1.f, 0.f, 0.f});
		SetInputs(Options[1], {3.f, 2.f, 0.f, 0.f});
		Game->Frame();

		// Player 1 takes a new pawn whose options carry the weight.
		UViewportOptions* Replacement = Game->GivePlayerOptions(1);
		// The FString temporary lives until the end of the statement, so the name it lends stays
		// valid for the call.
		FViewportGame::Set(Replacement, *FString(Case.Property), Case.Value);
		if (Case.bThroughTick)
		{
			Game->Frame();
		}
		else
		{
			Game->Redraw();
		}
		ExpectEvenSplit(Client(), Label);
		ExpectOutputs(Options[1], 0.75f, 2.f, 0.25f, Label);
		// The left edge of 0 shows that the draw wrote no outputs here: player 1's even split
		// would have put 0.5 there.
		ExpectOutputs(Replacement, 0.5f, 1.f, 0.f, Label);

		// The draw was complete: the new pair is the one that gets reset.
		FViewportGame::Set(Options[1], TEXT("SplitDimensionWeightX"), 5.f);
		CallResetSplitscreenWeights();
		EXPECT_EQ(FViewportGame::Get(Replacement, TEXT("SplitDimensionWeightX")), 1.f) << Label;
		EXPECT_EQ(FViewportGame::Get(Replacement, TEXT("SplitDimensionWeightY")), 1.f) << Label;
		// Still 5, because this component left the pair when the complete draw stored the
		// replacement in its place.
		EXPECT_EQ(FViewportGame::Get(Options[1], TEXT("SplitDimensionWeightX")), 5.f) << Label;
	}
}

TEST_F(CustomGameViewportClientTest, ADrawWithoutWorldGivesTheEvenSplitAndKeepsTheLastPair)
{
	SetInputs(Options[1], {3.f, 1.f, 0.f, 0.f});
	Game->Frame();
	// The engine has to be the outer, since the class is declared within UEngine.
	UCustomGameViewportClient* Unshown = NewObject<UCustomGameViewportClient>(Game->GetEngine());
	ASSERT_EQ(Unshown->GetWorld(), nullptr);
	// Zeroed first, so that the even split found afterwards must come from this draw and not from
	// values the client started with.
	Unshown->SplitscreenInfo[ESplitScreenType::TwoPlayer_Vertical].PlayerData[0] = FPerPlayerSplitscreenData(0.f, 0.f, 0.f, 0.f);
	{
		// The block ends the viewport before the client it draws for is marked for destruction.
		FViewport Viewport(Unshown, 1280, 720);
		Viewport.Draw();
	}
	ExpectEvenSplit(Unshown, "no world");
	EXPECT_EQ(Unshown->GetNumDraws(), 1);
	SetInputs(Options[1], {3.f, 1.f, 0.f, 0.f});
	// Unshown is now the client constructed last, yet the reset still reaches the pair stored by
	// the game's own client: a draw without a world leaves that pair alone.
	CallResetSplitscreenWeights();
	EXPECT_EQ(FViewportGame::Get(Options[1], TEXT("SplitDimensionWeightX")), 1.f);
	Unshown->MarkPendingKill();
}

TEST_F(CustomGameViewportClientTest, EveryDrawForcesBloomOnBeforeTheEngineDraws)
{
	Client()->EngineShowFlags.SetBloom(false);
	// Motion blur is the control: it has to stay off, which shows that the client forces bloom and
	// does not simply switch the effects back on.
	Client()->EngineShowFlags.SetMotionBlur(false);
	Game->Redraw();
	// These are the flags the engine's draw worked with, so setting bloom only after that draw
	// would fail here.
	EXPECT_TRUE(Client()->GetDrawnShowFlags().Bloom);
	EXPECT_FALSE(Client()->GetDrawnShowFlags().MotionBlur);
	EXPECT_TRUE(Client()->GetDrawnShowFlags().PostProcessing);
	// The change also stays on the client's own flags and is not limited to the drawn copy.
	EXPECT_TRUE(Client()->EngineShowFlags.Bloom);
	EXPECT_FALSE(Client()->EngineShowFlags.MotionBlur);
}

TEST_F(CustomGameViewportClientTest, OtherLayoutsIgnoreTheEntryThatEachDrawStillWrites)
{
	struct FCase
	{
		const char* Name;
		const char* EngineIni;
		bool bThirdPlayer;
		FView Player0;
		FView Player1;
	};
	// Each text takes the place of the project's default, so it has to name the custom client
	// again along with the layout.
	const char* const SplitOff =
		"[/Script/Engine.Engine]\nGameViewportClientClassName=/Script/Varnhollow.CustomGameViewportClient\n"
		"[/Script/EngineSettings.GameMapsSettings]\nbUseSplitscreen=False\nTwoPlayerSplitscreenLayout=Vertical\n";
	const char* const Horizontal =
		"[/Script/Engine.Engine]\nGameViewportClientClassName=/Script/Varnhollow.CustomGameViewportClient\n"
		"[/Script/EngineSettings.GameMapsSettings]\nbUseSplitscreen=True\nTwoPlayerSplitscreenLayout=Horizontal\n";
	// The views are the engine's own layouts. With split screen off player 1 gets an empty view;
	// with three players the first takes the top half and the second the lower left quarter.
	const FCase Cases[] = {
		{"split screen off", SplitOff, false, {1.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}},
		{"two players split horizontally", Horizontal, false, {1.f, 0.5f, 0.f, 0.f}, {1.f, 0.5f, 0.f, 0.5f}},
		{"a third local player", FViewportGame::ProjectEngineIni, true, {1.f, 0.5f, 0.f, 0.f}, {0.5f, 0.5f, 0.f, 0.5f}},
	};
	for (const FCase& Case : Cases)
	{
		StartGame(Case.EngineIni);
		if (Case.bThirdPlayer)
		{
			Game->AddPlayer();
		}
		SetInputs(Options[1], {3.f, 1.f, 0.f, 0.f});
		// The second frame gives the engine a redraw after the entry was written, so a layout that
		// did use the entry would show it by now.
		Game->Frame(2);
		ExpectRecord(Client(), 0, {0.25f, 1.f, 0.f, 0.f}, Case.Name);
		ExpectRecord(Client(), 1, {0.75f, 1.f, 0.25f, 0.f}, Case.Name);
		ExpectOutputs(Options[1], 0.75f, 1.f, 0.25f, Case.Name);
		ExpectPlayerView(Game->GetPlayer(0), Case.Player0, Case.Name);
		ExpectPlayerView(Game->GetPlayer(1), Case.Player1, Case.Name);
	}
}

TEST_F(CustomGameViewportClientTest, ResettingTheWeightsNeedsACompleteDrawFirst)
{
	// SetUp has given both players options, but this test must begin without a pair. It starts
	// over with a game in which only player 0 has options.
	Game.reset();
	Game = std::make_unique<FViewportGame>();
	UViewportOptions* First = Game->GivePlayerOptions(0);
	SetInputs(First, {5.f, 5.f, 0.5f, 5.f});
	Game->Frame();
	CallResetSplitscreenWeights();
	// One player's options make no pair, so the reset finds nothing to act on and the inputs stay.
	EXPECT_EQ(FViewportGame::Get(First, TEXT("SplitDimensionWeightX")), 5.f);
	EXPECT_EQ(FViewportGame::Get(First, TEXT("SplitOriginWeight")), 0.5f);

	UViewportOptions* Second = Game->GivePlayerOptions(1);
	Game->Frame();
	// Kept from before the reset, to show below that resetting the inputs leaves the outputs of
	// the last draw as they were.
	const float Outputs[2][3] = {
		{FViewportGame::Get(First, TEXT("SplitDimX")), FViewportGame::Get(First, TEXT("SplitDimY")), FViewportGame::Get(First, TEXT("OriginX"))},
		{FViewportGame::Get(Second, TEXT("SplitDimX")), FViewportGame::Get(Second, TEXT("SplitDimY")), FViewportGame::Get(Second, TEXT("OriginX"))},
	};
	// Player 1's weights are the default 1, so player 0 gets 5 / (5 + 1) of the width and a height
	// of 5 / 1. The offset of 5 is taken as it is, although it lies far outside the viewport.
	ExpectOutputs(First, 5.f / 6.f, 5.f, 5.f, "complete draw");
	UViewportOptions* const Pair[2] = {First, Second};
	for (UViewportOptions* Each : Pair)
	{
		// Every input gets a value that differs from its neutral one, so each field shows whether
		// the reset touched it.
		SetInputs(Each, {5.f, 5.f, 5.f, 5.f});
	}
	CallResetSplitscreenWeights();
	for (int32 Index = 0; Index < 2; ++Index)
	{
		UViewportOptions* Each = Pair[Index];
		EXPECT_EQ(FViewportGame::Get(Each, TEXT("SplitDimensionWeightX")), 1.f) << Index;
		EXPECT_EQ(FViewportGame::Get(Each, TEXT("SplitDimensionWeightY")), 1.f) << Index;
		EXPECT_EQ(FViewportGame::Get(Each, TEXT("SplitOriginWeight")), 0.f) << Index;
		// The offset is the one input that the reset leaves alone.
		EXPECT_EQ(FViewportGame::Get(Each, TEXT("OriginXOffset")), 5.f) << Index;
		ExpectOutputs(Each, Outputs[Index][0], Outputs[Index][1], Outputs[Index][2], "outputs stay");
	}

	// The offsets still shift both views at the next draw.
	Game->Frame();
	// Equal weights give halves again, and each offset of 5 is added to its left edge: 0 + 5 and
	// 0.5 + 5. The top edge is back at 0 with the origin weight.
	ExpectRecord(Game->GetClient(), 0, {0.5f, 1.f, 5.f, 0.f}, "after the reset");
	ExpectRecord(Game->GetClient(), 1, {0.5f, 1.f, 5.5f, 0.f}, "after the reset");
}

TEST_F(CustomGameViewportClientTest, ADestroyedComponentOfThePairStopsTheReset)
{
	Game->Frame();
	SetInputs(Options[1], {3.f, 1.f, 0.f, 0.f});
	// The frame above stored the pair. With one half destroyed the reset must not act on the other
	// half alone, so player 1's weight stays at 3.
	Options[0]->DestroyComponent();
	CallResetSplitscreenWeights();
	EXPECT_EQ(FViewportGame::Get(Options[1], TEXT("SplitDimensionWeightX")), 3.f);
	// Until collection the destroyed component still exists as an object; afterwards its memory
	// may be gone. The stored pair has to count as incomplete in both states.
	CollectGarbage();
	CallResetSplitscreenWeights();
	EXPECT_EQ(FViewportGame::Get(Options[1], TEXT("SplitDimensionWeightX")), 3.f);
}

TEST_F(CustomGameViewportClientTest, TheClientIsTheLastOneConstructedUntilItIsDestroyed)
{
	UGameViewportClient* EngineClient = Client();
	ASSERT_NE(EngineClient, nullptr);
	EXPECT_EQ(EngineClient->GetClass(), UCustomGameViewportClient::StaticClass());
	EXPECT_EQ(CallGetCustomViewportClient(), EngineClient);
	EXPECT_EQ(UCustomGameViewportClient::GetCustomViewportClient(), EngineClient);
	Game.reset();
	// Once a client has existed, ending the game leaves null and not the class default object.
	// That is why the test of the default below needs a process of its own.
	EXPECT_EQ(CallGetCustomViewportClient(), nullptr);
}

TEST(CustomGameViewportClientDefaultTest, WithAnotherClientConfiguredTheDefaultObjectIsTheCustomClient)
{
	// Only a process that has constructed no client yet shows it, so the check runs in one.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The threadsafe style runs the test binary anew for this statement, so clients built by
	// earlier tests do not exist in the child. A failed expectation there would not fail the
	// parent, so the outcomes are gathered in bPassed and handed over as the exit code.
	EXPECT_EXIT(
		{
			bool bPassed = UCustomGameViewportClient::GetCustomViewportClient() == GetDefault<UCustomGameViewportClient>();
			{
				FViewportGame Game("[/Script/Engine.Engine]\nGameViewportClientClassName=/Script/Engine.GameViewportClient\n");
				bPassed = bPassed && Game.GetClient()->GetClass() == UGameViewportClient::StaticClass();
				bPassed = bPassed && CallGetCustomViewportClient() == GetDefault<UCustomGameViewportClient>();
			}
			std::exit(bPassed ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}

TEST_F(CustomGameViewportClientTest, FocusEventsFollowTheEnginesHandling)
{
	// The log outlives a test, so entries from an earlier run in the same process would spoil the
	// comparison at the end.
	FocusLog().Reset();
	UObject* Listener = NewObject<UObject>(nullptr, FocusListenerClass());
	ASSERT_NE(Listener, nullptr);
	ASSERT_TRUE(FContent::Bind(Listener, Client(), FName(TEXT("FocusLost")), Listener, FName(TEXT("HandleLost")))) << FContent::GetLastError().ToUtf8();
	ASSERT_TRUE(FContent::Bind(Listener, Client(), FName(TEXT("FocusGained")), Listener, FName(TEXT("HandleGained")))) << FContent::GetLastError().ToUtf8();

	Game->GetViewport()->OnFocusReceived();
	Game->GetViewport()->OnFocusLost();
	// A second loss with no gain in between is reported again: events are not filtered by the
	// state already held.
	Game->GetViewport()->OnFocusLost();
	Game->GetViewport()->OnFocusReceived();
	// The second word of each entry shows the order: the engine had already updated its focus
	// state when the event fired.
	EXPECT_EQ(FocusLog(), TArray<FString>({TEXT("HandleGained focused"), TEXT("HandleLost unfocused"), TEXT("HandleLost unfocused"), TEXT("HandleGained focused")}));
	Listener->MarkPendingKill();
}
