/*
 * Checks the path from the engine config to the pixels each local player is drawn in. Settings and
 * the number of players pick a split type, the layout copies that entry's records to the players
 * as fractions of the viewport, and a redraw turns the fractions into pixel rectangles. The
 * fixture swaps the global engine and the global ini name for its own and puts them back
 * afterwards, so tests must go through its helpers to have their objects cleaned up. Other tests
 * cover which client class the engine creates, when it replaces a client, and how focus and show
 * flags are recorded.
 */
#include <gtest/gtest.h>

#include "TempDirectoryTest.h"
#include "TestPrinters.h"

#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameMapsSettings.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/ContentScript.h"
#include "UnrealClient.h"

// gtest finds this overload through the namespace of the argument type, so it has to stay outside
// the unnamed namespace below. It makes a failed comparison print coordinates instead of raw
// bytes.
static void PrintTo(const FIntRect& Rect, std::ostream* Stream)
{
	*Stream << "(" << Rect.Min.X << ", " << Rect.Min.Y << ")-(" << Rect.Max.X << ", " << Rect.Max.Y << ")";
}

static void PrintTo(const FVector2D& Vector, std::ostream* Stream)
{
	*Stream << "(" << Vector.X << ", " << Vector.Y << ")";
}

namespace
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const float Infinity = std::numeric_limits<float>::infinity();
	// Where the draw's pixel conversion stops, so that an origin plus a size fits an int32.
	const int32 PixelLimit = 536870912;

	// Two players appear side by side under this config, a layout that differs from the horizontal
	// default, so a test can tell that the file was read.
	const char* const VerticalSplit =
		"[/Script/EngineSettings.GameMapsSettings]\n"
		"bUseSplitscreen=True\n"
		"TwoPlayerSplitscreenLayout=Vertical\n";

	struct FRecord
	{
		float SizeX;
		float SizeY;
		float OriginX;
		float OriginY;
	};

	// The comparison is exact, with no tolerance. That works because the fractions used with it,
	// such as 0.125 or 0.375, have an exact binary form; a value like 0.1 could need a tolerance
	// once it is computed.
	void ExpectView(const ULocalPlayer* Player, const FRecord& Expected, const std::string& Label)
	{
		EXPECT_EQ(Player->Size, FVector2D(Expected.SizeX, Expected.SizeY)) << Label;
		EXPECT_EQ(Player->Origin, FVector2D(Expected.OriginX, Expected.OriginY)) << Label;
	}

	FString ProjectConfigFile(const TCHAR* Name)
	{
		// The project's config sits beside the Tests folder.
		return FPaths::GetPath(FPaths::GetPath(FPaths::GetPath(TEXT(__FILE__)))) / FString(TEXT("Config")) / FString(Name);
	}

	UClass* ContentViewportClientClass()
	{
		// The class is built once and kept for later calls. A failed build would be kept as null
		// too, so the caller checks for it.
		static UClass* Class = FContentClassBuilder(TEXT("BP_TestGameViewport"), UGameViewportClient::StaticClass()).Build();
		return Class;
	}
}

// An engine with a game instance and its world, and the engine config the test writes.
class GameViewportClientTest : public TempDirectoryTest
{
protected:
	virtual void SetUp() override
	{
		TempDirectoryTest::SetUp();
		// The globals are saved before anything replaces them, and the engine exists before the
		// game instance because NewGameInstance uses it as the outer.
		SavedEngine = GEngine;
		SavedEngineIni = GEngineIni;
		Engine = NewObject<UEngine>();
		GEngine = Engine;
		GameInstance = NewGameInstance(0);
		World = GameInstance->GetWorld();
	}

	virtual void TearDown() override
	{
		// The viewport goes first, while its client is still alive, since destroying it also
		// clears the client's pointer to it.
		Viewport.reset();
		for (UGameInstance* Instance : GameInstances)
		{
			Instance->Shutdown();
			Instance->MarkPendingKill();
		}
		// The fixture's own engine joins those made by NewEngine, so one loop cleans up all of
		// them.
		Engines.Add(Engine);
		for (UEngine* Each : Engines)
		{
			// The viewport clients of the test lie within its engines.
			TArray<UObject*> Inside;
			// The objects are gathered before any is marked, and the engine that holds them is
			// marked after them.
			GetObjectsWithOuter(Each, Inside);
			for (UObject* Object : Inside)
			{
				Object->MarkPendingKill();
			}
			Each->MarkPendingKill();
		}
		GEngine = SavedEngine;
		GEngineIni = SavedEngineIni;
		// The settings are read again once GEngineIni has its old value, so they come from the
		// former file and not from the one the test wrote. The garbage collection follows after
		// GEngine has let go of the test's engine.
		GetMutableDefault<UGameMapsSettings>()->LoadConfig();
		CollectGarbage();
		TempDirectoryTest::TearDown();
	}

	void UseEngineIniFile(const FString& Filename)
	{
		// The order matters: the file must be loaded and GEngineIni must name it before LoadConfig
		// fills the settings' default object from it.
		GConfig->LoadFile(Filename);
		GEngineIni = Filename;
		GetMutableDefault<UGameMapsSettings>()->LoadConfig();
	}

	void UseEngineIni(const std::string& Text)
	{
		// Files are numbered Engine1.ini, Engine2.ini and so on. A new name per call keeps values
		// that GConfig holds for an earlier file from mixing with the new text.
		const std::string Name = "Engine" + std::to_string(++IniCount) + ".ini";
		std::ofstream(Root / Name, std::ios::binary) << Text;
		UseEngineIniFile(PathOf(Name));
	}

	UGameInstance* NewGameInstance(int32 NumPlayers)
	{
		UGameInstance* Instance = NewObject<UGameInstance>(Engine);
		Instance->InitializeStandalone();
		// Registering the instance here is what makes TearDown shut it down.
		GameInstances.Add(Instance);
		for (int32 Index = 0; Index < NumPlayers; ++Index)
		{
			FString Error;
			// The id -1 asks for the next free controller, so the loop can add several players.
			// EXPECT is used because an ASSERT cannot stand in a function that returns a value.
			EXPECT_NE(Instance->CreateLocalPlayer(-1, Error, false), nullptr) << Error.ToUtf8();
		}
		return Instance;
	}

	UEngine* NewEngine()
	{
		UEngine* Result = NewObject<UEngine>();
		Engines.Add(Result);
		return Result;
	}

	// The engine's own client, with a viewport of that size.
	UGameViewportClient* CreateClient(int32 NumPlayers, int32 SizeX = 1280, int32 SizeY = 720)
	{
		for (int32 Index = 0; Index < NumPlayers; ++Index)
		{
			FString Error;
			EXPECT_NE(GameInstance->CreateLocalPlayer(-1, Error, true), nullptr) << Error.ToUtf8();
		}
		UGameViewportClient* Client = Engine->CreateGameViewportClient(GameInstance);
		// The fixture owns the viewport, while the client belongs to the engine. Constructing it
		// with the client also sets the client's Viewport pointer.
		Viewport = std::make_unique<FViewport>(Client, SizeX, SizeY);
		return Client;
	}

	ULocalPlayer* Player(int32 Index) const
	{
		return GameInstance->GetLocalPlayerByIndex(Index);
	}

	UEngine* SavedEngine = nullptr;
	FString SavedEngineIni;
	UEngine* Engine = nullptr;
	UGameInstance* GameInstance = nullptr;
	UWorld* World = nullptr;
	std::unique_ptr<FViewport> Viewport;
	TArray<UGameInstance*> GameInstances;
	TArray<UEngine*> Engines;
	int32 IniCount = 0;
};

TEST_F(GameViewportClientTest, TheTableHoldsTheEnginesLayoutForEverySplitType)
{
	// The outer index is the split type and the inner one the player. A record holds width,
	// height, left and top as fractions of the viewport: {1, 0.5, 0, 0.5} is the full width of the
	// lower half.
	const TArray<TArray<FRecord>> Expected = {
		{{1.f, 1.f, 0.f, 0.f}},
		{{1.f, 0.5f, 0.f, 0.f}, {1.f, 0.5f, 0.f, 0.5f}},
		{{0.5f, 1.f, 0.f, 0.f}, {0.5f, 1.f, 0.5f, 0.f}},
		{{1.f, 0.5f, 0.f, 0.f}, {0.5f, 0.5f, 0.f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}},
		{{0.5f, 0.5f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f, 0.f}, {1.f, 0.5f, 0.f, 0.5f}},
		{{0.5f, 0.5f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}},
	};
	const UGameViewportClient* Client = NewObject<UGameViewportClient>(Engine);
	ASSERT_EQ(Client->SplitscreenInfo.Num(), static_cast<int32>(ESplitScreenType::SplitTypeCount));
	for (int32 Type = 0; Type < Expected.Num(); ++Type)
	{
		const TArray<FPerPlayerSplitscreenData>& Records = Client->SplitscreenInfo[Type].PlayerData;
		// The counts must agree before one index is used for both lists.
		ASSERT_EQ(Records.Num(), Expected[Type].Num()) << "type " << Type;
		for (int32 Index = 0; Index < Records.Num(); ++Index)
		{
			const FRecord& Want = Expected[Type][Index];
			EXPECT_EQ(Records[Index].SizeX, Want.SizeX) << "type " << Type << " player " << Index;
			EXPECT_EQ(Records[Index].SizeY, Want.SizeY) << "type " << Type << " player " << Index;
			EXPECT_EQ(Records[Index].OriginX, Want.OriginX) << "type " << Type << " player " << Index;
			EXPECT_EQ(Records[Index].OriginY, Want.OriginY) << "type " << Type << " player " << Index;
		}
	}
}

TEST_F(GameViewportClientTest, SplitSettingsAreReadFromTheEngineConfig)
{
	struct FCase
	{
		const char* Ini;
		bool bUseSplitscreen;
		ETwoPlayerSplitScreenType::Type Layout;
	};
	// The layout may be written with or without its enum prefix and in any case. A key that is
	// absent leaves its default, splitting on and a horizontal layout, and so do keys that stand
	// in another section.
	const FCase Cases[] = {
		{VerticalSplit, true, ETwoPlayerSplitScreenType::Vertical},
		{"[/Script/EngineSettings.GameMapsSettings]\nbUseSplitscreen=False\nTwoPlayerSplitscreenLayout=Horizontal\n", false, ETwoPlayerSplitScreenType::Horizontal},
		{"[/Script/EngineSettings.GameMapsSettings]\nTwoPlayerSplitscreenLayout=ETwoPlayerSplitScreenType::Vertical\n", true, ETwoPlayerSplitScreenType::Vertical},
		{"[/Script/EngineSettings.GameMapsSettings]\nTwoPlayerSplitscreenLayout=vertical\n", true, ETwoPlayerSplitScreenType::Vertical},
		// What cannot be read keeps the engine's default.
		{"[/Script/EngineSettings.GameMapsSettings]\nbUseSplitscreen=False\nTwoPlayerSplitscreenLayout=Diagonal\n", false, ETwoPlayerSplitScreenType::Horizontal},
		{"[/Script/Engine.Engine]\nbUseSplitscreen=False\nTwoPlayerSplitscreenLayout=Vertical\n", true, ETwoPlayerSplitScreenType::Horizontal},
		{"", true, ETwoPlayerSplitScreenType::Horizontal},
	};
	// The default object is refilled in place by each load, so the pointer taken here shows the
	// values of every later file.
	const UGameMapsSettings* Settings = GetDefault<UGameMapsSettings>();
	for (const FCase& Case : Cases)
	{
		UseEngineIni(Case.Ini);
		EXPECT_EQ(Settings->bUseSplitscreen, Case.bUseSplitscreen) << Case.Ini;
		EXPECT_EQ(Settings->TwoPlayerSplitscreenLayout, Case.Layout) << Case.Ini;
	}

	// A file that does not exist behaves like an empty one and gives the defaults.
	UseEngineIniFile(PathOf("Missing.ini"));
	EXPECT_TRUE(Settings->bUseSplitscreen);
	EXPECT_EQ(Settings->TwoPlayerSplitscreenLayout, ETwoPlayerSplitScreenType::Horizontal);

	// This reads the config shipped with the project, so changing its split settings there also
	// means changing the expectations here.
	UseEngineIniFile(ProjectConfigFile(TEXT("DefaultEngine.ini")));
	EXPECT_TRUE(Settings->bUseSplitscreen);
	EXPECT_EQ(Settings->TwoPlayerSplitscreenLayout, ETwoPlayerSplitScreenType::Vertical);
}

TEST_F(GameViewportClientTest, TheActiveSplitTypeFollowsSettingsPlayersAndOverride)
{
	struct FCase
	{
		const char* Ini;
		int32 NumPlayers;
		bool bOverride;
		ESplitScreenType::Type Expected;
	};
	// This leaves out bUseSplitscreen and so relies on splitting being on by default.
	const char* const Horizontal = "[/Script/EngineSettings.GameMapsSettings]\nTwoPlayerSplitscreenLayout=Horizontal\n";
	// The layout is still Vertical here, so a result of None can only come from the switch.
	const char* const Off = "[/Script/EngineSettings.GameMapsSettings]\nbUseSplitscreen=False\nTwoPlayerSplitscreenLayout=Vertical\n";
	// With two players the configured layout decides; with three or four the player count does. No
	// player, a single player, the override, or splitting switched off all give None.
	const FCase Cases[] = {
		{VerticalSplit, 2, false, ESplitScreenType::TwoPlayer_Vertical},
		{VerticalSplit, 2, true, ESplitScreenType::None},
		{Horizontal, 2, false, ESplitScreenType::TwoPlayer_Horizontal},
		{"", 2, false, ESplitScreenType::TwoPlayer_Horizontal},
		{Off, 2, false, ESplitScreenType::None},
		{VerticalSplit, 0, false, ESplitScreenType::None},
		{VerticalSplit, 1, false, ESplitScreenType::None},
		{VerticalSplit, 3, false, ESplitScreenType::ThreePlayer_FavorTop},
		{VerticalSplit, 4, false, ESplitScreenType::FourPlayer},
		{VerticalSplit, 4, true, ESplitScreenType::None},
		{Off, 4, false, ESplitScreenType::None},
	};
	for (const FCase& Case : Cases)
	{
		UseEngineIni(Case.Ini);
		// The client is made directly and without a viewport, as the split type needs only the
		// settings and the players. The engine as its outer lets TearDown find it.
		UGameViewportClient* Client = NewObject<UGameViewportClient>(Engine);
		Client->Init(NewGameInstance(Case.NumPlayers));
		Client->SetDisableSplitscreenOverride(Case.bOverride);
		EXPECT_EQ(Client->GetDisableSplitscreenOverride(), Case.bOverride);
		EXPECT_EQ(Client->GetCurrentSplitscreenConfiguration(), Case.Expected) << Case.Ini << " with " << Case.NumPlayers << " players";
	}
}

TEST_F(GameViewportClientTest, LayoutGivesEachLocalPlayerItsRecordOfTheActiveEntry)
{
	UseEngineIni(VerticalSplit);
	UGameViewportClient* Client = CreateClient(2);
	// This is a reference into the client's table, so the edits below change what the next layout
	// reads.
	TArray<FPerPlayerSplitscreenData>& Vertical = Client->SplitscreenInfo[ESplitScreenType::TwoPlayer_Vertical].PlayerData;
	// The two records differ in every component, so a mix-up of players shows in the result. A
	// height of 2 is passed on as it is: the layout does not limit fractions to 1.
	Vertical[0] = FPerPlayerSplitscreenData(0.25f, 2.f, 0.125f, 0.5f);
	Vertical[1] = FPerPlayerSplitscreenData(0.75f, 1.f, 0.375f, 0.f);
	Client->LayoutPlayers();
	ExpectView(Player(0), {0.25f, 2.f, 0.125f, 0.5f}, "record 0");
	ExpectView(Player(1), {0.75f, 1.f, 0.375f, 0.f}, "record 1");
	EXPECT_EQ(Player(0)->ViewportClient, Client);
	EXPECT_EQ(Player(1)->ViewportClient, Client);

	// A player beyond the entry's records gets no view.
	Vertical.RemoveAt(1);
	// Player 1 still had a view from the previous layout, so zeros show that it was cleared and
	// not merely skipped.
	Client->LayoutPlayers();
	ExpectView(Player(0), {0.25f, 2.f, 0.125f, 0.5f}, "record 0 alone");
	ExpectView(Player(1), {0.f, 0.f, 0.f, 0.f}, "no record");

	FString Error;
	ASSERT_NE(GameInstance->CreateLocalPlayer(-1, Error, true), nullptr);
	Client->LayoutPlayers();
	// The third player makes another entry active, one the test has not edited, so the engine's
	// own records appear.
	EXPECT_EQ(Client->GetCurrentSplitscreenConfiguration(), ESplitScreenType::ThreePlayer_FavorTop);
	ExpectView(Player(0), {1.f, 0.5f, 0.f, 0.f}, "three players, 0");
	ExpectView(Player(1), {0.5f, 0.5f, 0.f, 0.5f}, "three players, 1");
	ExpectView(Player(2), {0.5f, 0.5f, 0.5f, 0.5f}, "three players, 2");
}

TEST_F(GameViewportClientTest, TheOverrideLaysThePlayersOutAtOnceAndHolds)
{
	UseEngineIni(VerticalSplit);
	UGameViewportClient* Client = CreateClient(2);
	Engine->RedrawViewports();
	ExpectView(Player(1), {0.5f, 1.f, 0.5f, 0.f}, "split");

	// No redraw stands between this call and the checks, so the override itself must lay the
	// players out.
	Client->SetDisableSplitscreenOverride(true);
	ExpectView(Player(0), {1.f, 1.f, 0.f, 0.f}, "override on");
	ExpectView(Player(1), {0.f, 0.f, 0.f, 0.f}, "override on");
	Engine->RedrawViewports();
	// The redraw lays out again and must keep the override. The entry for None has a single
	// record, which leaves player 1 an empty rectangle.
	EXPECT_EQ(Client->GetDrawnPlayerViews(), TArray<FIntRect>({FIntRect(0, 0, 1280, 720), FIntRect(0, 0, 0, 0)}));

	Client->SetDisableSplitscreenOverride(false);
	ExpectView(Player(0), {0.5f, 1.f, 0.f, 0.f}, "override off");
	ExpectView(Player(1), {0.5f, 1.f, 0.5f, 0.f}, "override off");
}

TEST_F(GameViewportClientTest, TheEngineCreatesTheConfiguredViewportClient)
{
	UClass* ContentClass = ContentViewportClientClass();
	ASSERT_NE(ContentClass, nullptr);
	struct FCase
	{
		FString ClassName;
		UClass* Expected;
	};
	// The first two rows name usable classes, one native and one built from content. The others
	// fall back to the native client: an empty name, a class that is no viewport client, an
	// unknown class and an unknown package.
	const FCase Cases[] = {
		{TEXT("/Script/Engine.GameViewportClient"), UGameViewportClient::StaticClass()},
		{ContentClass->GetPathName(), ContentClass},
		{TEXT(""), UGameViewportClient::StaticClass()},
		{TEXT("/Script/Engine.World"), UGameViewportClient::StaticClass()},
		{TEXT("/Script/Engine.NoSuchClass"), UGameViewportClient::StaticClass()},
		{TEXT("/Script/Nowhere.GameViewportClient"), UGameViewportClient::StaticClass()},
	};
	for (const FCase& Case : Cases)
	{
		const std::string Label = Case.ClassName.ToUtf8();
		UseEngineIni("[/Script/Engine.Engine]\nGameViewportClientClassName=" + Label + "\n");
		// An engine keeps the client it has created, so each row needs a new engine, made after
		// the config has been switched.
		UEngine* Creator = NewEngine();
		UGameInstance* Instance = NewGameInstance(2);
		// Without a game instance no client results, and the failed attempt must not stand in the
		// way of the real one below.
		EXPECT_EQ(Creator->CreateGameViewportClient(nullptr), nullptr) << Label;

		UGameViewportClient* Client = Creator->CreateGameViewportClient(Instance);
		ASSERT_NE(Client, nullptr) << Label;
		EXPECT_EQ(Client->GetClass(), Case.Expected) << Label;
		EXPECT_EQ(Creator->GameViewportClientClass, Case.Expected) << Label;
		EXPECT_EQ(Client->GetOuter(), Creator) << Label;
		EXPECT_EQ(Creator->GameViewport, Client) << Label;
		EXPECT_EQ(Client->GetGameInstance(), Instance) << Label;
		EXPECT_EQ(Client->GetWorld(), Instance->GetWorld()) << Label;
		// Created once.
		EXPECT_EQ(Creator->CreateGameViewportClient(NewGameInstance(0)), Client) << Label;
	}
}

TEST_F(GameViewportClientTest, TheGameViewportOfAWorldIsTheClientThatShowsIt)
{
	EXPECT_EQ(Engine->GetGameViewportForWorld(World), nullptr);
	UGameViewportClient* Client = CreateClient(2);
	EXPECT_EQ(Engine->GetGameViewportForWorld(World), Client);
	// The engine has a client by now, but it shows another world, so the lookup must compare
	// worlds and not just return what it has.
	EXPECT_EQ(Engine->GetGameViewportForWorld(NewGameInstance(0)->GetWorld()), nullptr);
	EXPECT_EQ(Engine->GetGameViewportForWorld(nullptr), nullptr);
	// The world is still alive here; the mark on the client alone makes the lookup return null.
	Client->MarkPendingKill();
	EXPECT_EQ(Engine->GetGameViewportForWorld(World), nullptr);
}

TEST_F(GameViewportClientTest, ARedrawLaysThePlayersOutThenDrawsThem)
{
	UseEngineIni(VerticalSplit);
	UGameViewportClient* Client = CreateClient(2);
	EXPECT_EQ(Client->Viewport, Viewport.get());
	EXPECT_EQ(Client->GetNumDraws(), 0);
	Engine->RedrawViewports();
	EXPECT_EQ(Client->GetNumDraws(), 1);
	// Half of 1280 is 640, so the second view starts at the pixel where the first one ends.
	EXPECT_EQ(Client->GetDrawnPlayerViews(), TArray<FIntRect>({FIntRect(0, 0, 640, 720), FIntRect(640, 0, 1280, 720)}));

	// A change of the table shows in the same redraw: the layout runs before the draw.
	TArray<FPerPlayerSplitscreenData>& Vertical = Client->SplitscreenInfo[ESplitScreenType::TwoPlayer_Vertical].PlayerData;
	Vertical[0] = FPerPlayerSplitscreenData(0.25f, 1.f, 0.f, 0.f);
	Vertical[1] = FPerPlayerSplitscreenData(0.75f, 0.5f, 0.25f, 0.5f);
	Engine->RedrawViewports();
	EXPECT_EQ(Client->GetNumDraws(), 2);
	// For the second record the origin is 0.25 * 1280 = 320 and 0.5 * 720 = 360. The size of 960
	// by 360 added to it gives the corner (1280, 720).
	EXPECT_EQ(Client->GetDrawnPlayerViews(), TArray<FIntRect>({FIntRect(0, 0, 320, 720), FIntRect(320, 360, 1280, 720)}));

	// A viewport without area is laid out but not drawn, and so is a client without viewport.
	Vertical[0] = FPerPlayerSplitscreenData(0.5f, 1.f, 0.f, 0.f);
	Viewport->SetSizeXY(0, 720);
	Engine->RedrawViewports();
	// The draw count stays at 2 while the new width of 0.5 reaches the player, so the layout ran
	// and the draw did not.
	EXPECT_EQ(Client->GetNumDraws(), 2);
	ExpectView(Player(0), {0.5f, 1.f, 0.f, 0.f}, "zero-size viewport");
	Viewport.reset();
	// The client must not keep a pointer to the destroyed viewport, because the next redraw looks
	// at it.
	EXPECT_EQ(Client->Viewport, nullptr);
	Vertical[0] = FPerPlayerSplitscreenData(0.125f, 1.f, 0.f, 0.f);
	Engine->RedrawViewports();
	EXPECT_EQ(Client->GetNumDraws(), 2);
	ExpectView(Player(0), {0.125f, 1.f, 0.f, 0.f}, "no viewport");
}

TEST_F(GameViewportClientTest, TheDrawRecordsTheShowFlagsItRendersWith)
{
	UGameViewportClient* Client = CreateClient(1);
	EXPECT_TRUE(Client->EngineShowFlags.Bloom && Client->EngineShowFlags.MotionBlur && Client->EngineShowFlags.PostProcessing);
	Client->EngineShowFlags.SetBloom(false);
	Client->EngineShowFlags.SetMotionBlur(false);
	Engine->RedrawViewports();
	EXPECT_FALSE(Client->GetDrawnShowFlags().Bloom);
	EXPECT_FALSE(Client->GetDrawnShowFlags().MotionBlur);
	EXPECT_TRUE(Client->GetDrawnShowFlags().PostProcessing);
	// The flag changes after the draw and without another one, so the record must still show Bloom
	// as off.
	Client->EngineShowFlags.SetBloom(true);
	EXPECT_NE(Client->GetDrawnShowFlags(), Client->EngineShowFlags) << "the record is a copy";
	EXPECT_FALSE(Client->GetDrawnShowFlags().Bloom);
}

TEST_F(GameViewportClientTest, ViewsInPixelsStayDefinedForAnyFloatInTheTable)
{
	struct FCase
	{
		FRecord Record;
		FIntRect Expected;
	};
	// Fractions are scaled to pixels, then limited, and only then is the size added to the origin:
	// 0.25 * 720 = 180 and 4 * 720 = 2880 give the bottom 3060. NaN becomes 0 and infinities stop
	// at the limit with their sign. 3e38 is finite, but times 1280 it exceeds a float and so ends
	// at the limit too. The largest corner, twice the limit, is 1073741824 and fits an int32.
	const FCase Cases[] = {
		{{0.5f, 1.f, 0.5f, 0.f}, FIntRect(640, 0, 1280, 720)},
		{{1.f, 4.f, 0.f, 0.25f}, FIntRect(0, 180, 1280, 3060)},
		{{1.f, 1.f, 0.f, -0.5f}, FIntRect(0, -360, 1280, 360)},
		{{NaN, NaN, NaN, NaN}, FIntRect(0, 0, 0, 0)},
		{{Infinity, 1.f, 0.f, 0.f}, FIntRect(0, 0, PixelLimit, 720)},
		{{Infinity, Infinity, Infinity, Infinity}, FIntRect(PixelLimit, PixelLimit, 2 * PixelLimit, 2 * PixelLimit)},
		{{1.f, 1.f, -Infinity, 0.f}, FIntRect(-PixelLimit, 0, -PixelLimit + 1280, 720)},
		{{3e38f, 1.f, 0.f, 0.f}, FIntRect(0, 0, PixelLimit, 720)},
	};
	UseEngineIni(VerticalSplit);
	UGameViewportClient* Client = CreateClient(1);
	for (const FCase& Case : Cases)
	{
		const FRecord& Record = Case.Record;
		// With one player the entry for None is active although the config asks for a vertical
		// split, so its single record is the one to change.
		Client->SplitscreenInfo[ESplitScreenType::None].PlayerData[0] = FPerPlayerSplitscreenData(Record.SizeX, Record.SizeY, Record.OriginX, Record.OriginY);
		Engine->RedrawViewports();
		ASSERT_EQ(Client->GetDrawnPlayerViews().Num(), 1);
		EXPECT_EQ(Client->GetDrawnPlayerViews()[0], Case.Expected) << Record.SizeX << " " << Record.SizeY << " " << Record.OriginX << " " << Record.OriginY;
	}
}

TEST_F(GameViewportClientTest, TheClientRecordsTheFocusOfItsViewport)
{
	UGameViewportClient* Client = CreateClient(1);
	EXPECT_FALSE(Client->HasFocus());
	Viewport->OnFocusReceived();
	EXPECT_TRUE(Client->HasFocus());
	Viewport->OnFocusLost();
	EXPECT_FALSE(Client->HasFocus());
	// The client can also be told directly, and the loss of focus is recorded even when no
	// viewport is given.
	Client->ReceivedFocus(Viewport.get());
	EXPECT_TRUE(Client->HasFocus());
	Client->LostFocus(nullptr);
	EXPECT_FALSE(Client->HasFocus());
}

TEST_F(GameViewportClientTest, AClientOnItsWayOutIsReplacedByANewOne)
{
	enum class EMark
	{
		PendingKill,
		BeginDestroy,
	};
	for (const EMark Mark : {EMark::PendingKill, EMark::BeginDestroy})
	{
		// A scoped enum cannot be written to a stream as it is, so the number serves as the label.
		const int32 Label = static_cast<int32>(Mark);
		UEngine* Creator = NewEngine();
		UGameInstance* Instance = NewGameInstance(0);
		UGameViewportClient* Old = Creator->CreateGameViewportClient(Instance);
		ASSERT_NE(Old, nullptr) << Label;
		if (Mark == EMark::PendingKill)
		{
			Old->MarkPendingKill();
		}
		else
		{
			Old->ConditionalBeginDestroy();
		}

		// The outgoing client must not be handed out here either, although the engine has had one.
		EXPECT_EQ(Creator->CreateGameViewportClient(nullptr), nullptr) << Label;
		UGameViewportClient* Client = Creator->CreateGameViewportClient(Instance);
		ASSERT_NE(Client, nullptr) << Label;
		EXPECT_NE(Client, Old) << Label;
		EXPECT_FALSE(Client->IsPendingKillOrBeingDestroyed()) << Label;
		EXPECT_EQ(Creator->GameViewport, Client) << Label;
		EXPECT_EQ(Client->GetOuter(), Creator) << Label;
		EXPECT_EQ(Client->GetGameInstance(), Instance) << Label;
		// The old client has not been collected and still holds its name inside the same engine,
		// so the new one needs a name of its own.
		EXPECT_NE(Client->GetFName(), Old->GetFName()) << Label;
		// The replacement happens once: from here on the engine returns the new client again.
		EXPECT_EQ(Creator->CreateGameViewportClient(Instance), Client) << Label;
	}
}
