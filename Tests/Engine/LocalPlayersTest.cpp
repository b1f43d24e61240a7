/*
 * Checks how a game instance creates, finds and removes local players, and how UGameplayStatics
 * reaches players and pause through a context object. CreateLocalPlayer either returns a player,
 * with a controller if its last argument is true, or returns null and puts the reason in Error.
 * The first test follows a key from one player's controller to that player's pawn.
 */
#include <gtest/gtest.h>

#include "Components/InputComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Kismet/GameplayStatics.h"
#include "ReflectionTestObject.h"

// Gives each test an initialized standalone game instance with a world and no local players yet.
class LocalPlayersTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		GameInstance = NewObject<UGameInstance>();
		GameInstance->InitializeStandalone();
		World = GameInstance->GetWorld();
	}

	virtual void TearDown() override
	{
		// The instance is shut down while it is still valid; only then is it marked and collected.
		GameInstance->Shutdown();
		GameInstance->MarkPendingKill();
		CollectGarbage();
	}

	UGameInstance* GameInstance = nullptr;
	UWorld* World = nullptr;
};

TEST_F(LocalPlayersTest, TwoLocalPlayersEachPossessAPawnAndGetTheirOwnInput)
{
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(World->GetGameInstance(), GameInstance);
	FString Error;
	ULocalPlayer* First = GameInstance->CreateLocalPlayer(-1, Error, true);
	ULocalPlayer* Second = GameInstance->CreateLocalPlayer(-1, Error, true);
	ASSERT_TRUE(First && Second) << Error.ToUtf8();
	EXPECT_EQ(First->GetControllerId(), 0);
	EXPECT_EQ(Second->GetControllerId(), 1);
	EXPECT_EQ(GameInstance->GetLocalPlayers(), TArray<ULocalPlayer*>({First, Second}));
	EXPECT_EQ(First->GetWorld(), World);

	APawn* Pawns[2];
	ULocalPlayer* Players[2] = {First, Second};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		APlayerController* Controller = Players[Index]->PlayerController;
		ASSERT_NE(Controller, nullptr);
		EXPECT_TRUE(Controller->IsLocalPlayerController());
		EXPECT_EQ(Controller->GetLocalPlayer(), Players[Index]);
		// The index used here follows the order of creation, so index 0 finds the first player's
		// controller and 1 the second's.
		EXPECT_EQ(UGameplayStatics::GetPlayerController(World, Index), Controller);
		Pawns[Index] = World->SpawnActor<APawn>();
		Controller->Possess(Pawns[Index]);
		ASSERT_NE(Pawns[Index]->InputComponent, nullptr);
		// Mappings belong to one controller's PlayerInput, so each player needs the Tab mapping
		// added separately.
		Controller->PlayerInput->AddActionMapping(FInputActionKeyMapping(FName(TEXT("Transform")), EKeys::Tab));
	}
	EXPECT_EQ(World->GetNumPlayerControllers(), 2);
	EXPECT_EQ(World->GetFirstPlayerController(), First->PlayerController);
	EXPECT_EQ(GameInstance->GetFirstLocalPlayerController(), First->PlayerController);
	// The context object only serves to find the world, so a pawn does as well as the world
	// itself. With two controllers, indices 2 and -1 are out of range and give null, as does a
	// null context.
	EXPECT_EQ(UGameplayStatics::GetPlayerController(Pawns[1], 1), Second->PlayerController);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(World, 2), nullptr);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(World, -1), nullptr);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(nullptr, 0), nullptr);

	// Each player's keys reach only the pawn that player's controller possesses.
	UReflectionTestObject* Handlers[2] = {NewObject<UReflectionTestObject>(), NewObject<UReflectionTestObject>()};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Pawns[Index]->InputComponent->BindAction(FName(TEXT("Transform")), IE_Pressed, Handlers[Index], &UReflectionTestObject::HandleSignal);
	}
	World->BeginPlay();
	// Both players have the same key, action and kind of binding. Only the controller that
	// receives the key differs, so counts of 0 and 1 show that input is kept apart.
	Second->PlayerController->InputKey(EKeys::Tab, IE_Pressed, 1.f, false);
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Handlers[0]->SignalCount, 0);
	EXPECT_EQ(Handlers[1]->SignalCount, 1);
	// The handlers do not belong to the fixture, so they are marked here for the collection in
	// TearDown.
	Handlers[0]->MarkPendingKill();
	Handlers[1]->MarkPendingKill();
}

TEST_F(LocalPlayersTest, CreatingALocalPlayerFailsWithAReason)
{
	FString Error;
	// Taking id 2 first leaves a gap below it. The second request for the same id fails and adds
	// no player.
	ASSERT_NE(GameInstance->CreateLocalPlayer(2, Error, false), nullptr);
	EXPECT_TRUE(Error.IsEmpty());
	EXPECT_EQ(GameInstance->CreateLocalPlayer(2, Error, true), nullptr);
	EXPECT_TRUE(Error.Contains(TEXT("already exists for controller ID 2"))) << Error.ToUtf8();
	EXPECT_EQ(GameInstance->GetNumLocalPlayers(), 1);

	// A negative id takes the lowest free one.
	for (int32 Expected : {0, 1, 3})
	{
		// With 2 in use, the free ids come out as 0, 1 and 3. That makes four players, and the
		// next request is refused because of the maximum.
		ULocalPlayer* Player = GameInstance->CreateLocalPlayer(-1, Error, false);
		ASSERT_NE(Player, nullptr) << Error.ToUtf8();
		EXPECT_EQ(Player->GetControllerId(), Expected);
		EXPECT_EQ(Player->PlayerController, nullptr);
	}
	EXPECT_EQ(GameInstance->CreateLocalPlayer(-1, Error, false), nullptr);
	EXPECT_TRUE(Error.Contains(TEXT("Maximum number of players"))) << Error.ToUtf8();

	// An instance that was never initialized has no world to spawn a controller in. The call
	// fails, and the count of 0 shows that no half-made player is left behind.
	UGameInstance* WithoutWorld = NewObject<UGameInstance>();
	EXPECT_EQ(WithoutWorld->CreateLocalPlayer(0, Error, true), nullptr);
	EXPECT_TRUE(Error.Contains(TEXT("no world"))) << Error.ToUtf8();
	EXPECT_EQ(WithoutWorld->GetNumLocalPlayers(), 0);
	WithoutWorld->MarkPendingKill();
}

TEST_F(LocalPlayersTest, RemovingALocalPlayerDestroysItsController)
{
	FString Error;
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, true);
	ASSERT_NE(Player, nullptr);
	// The pointer is saved before the removal. No collection runs in between, so the marked
	// controller can still be asked for its state.
	APlayerController* Controller = Player->PlayerController;
	EXPECT_TRUE(GameInstance->RemoveLocalPlayer(Player));
	EXPECT_TRUE(Controller->IsPendingKill());
	EXPECT_EQ(GameInstance->GetNumLocalPlayers(), 0);
	EXPECT_EQ(World->GetNumPlayerControllers(), 0);
	// The player is no longer in the list, so removing it again changes nothing and returns false.
	EXPECT_FALSE(GameInstance->RemoveLocalPlayer(Player));
	EXPECT_EQ(GameInstance->GetLocalPlayerByIndex(0), nullptr);
}

TEST_F(LocalPlayersTest, PauseIsSetAndReadThroughAnyObjectOfTheWorld)
{
	FString Error;
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, true);
	ASSERT_NE(Player, nullptr);
	EXPECT_FALSE(UGameplayStatics::IsGamePaused(Player->PlayerController));
	// Each call passes a different kind of object, among them the player, its controller, the game
	// instance and the world, and all lead to the same pause state.
	EXPECT_TRUE(UGameplayStatics::SetGamePaused(Player, true));
	EXPECT_TRUE(World->IsPaused());
	EXPECT_TRUE(UGameplayStatics::IsGamePaused(GameInstance));
	EXPECT_TRUE(UGameplayStatics::SetGamePaused(World, false));
	EXPECT_FALSE(UGameplayStatics::IsGamePaused(Player->PlayerController));

	EXPECT_FALSE(UGameplayStatics::SetGamePaused(nullptr, true));
	EXPECT_FALSE(UGameplayStatics::IsGamePaused(nullptr));
	// An object that belongs to no world has nothing to pause, so the call returns false just as
	// it does for null.
	UObject* Outside = NewObject<UReflectionTestObject>();
	EXPECT_FALSE(UGameplayStatics::SetGamePaused(Outside, true));
	Outside->MarkPendingKill();
}
