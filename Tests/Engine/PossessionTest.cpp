/*
 * Tests how a player controller takes, keeps and gives up a pawn, and how the pawn's input
 * component follows. The fixture starts a world with one controller tied to a local player; each
 * test then possesses pawns and checks both ends of the link, the controller's pawn and the pawn's
 * controller. Releasing, transferring or destroying must clear both ends at once, without waiting
 * for a collection. CollectGarbage is called where a test needs the dead objects really freed.
 */
#include <gtest/gtest.h>

#include "Components/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "UObject/WeakObjectPtr.h"

class PossessionTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		World = NewObject<UWorld>();
		World->BeginPlay();
		LocalController = World->SpawnActor<APlayerController>();
		Player = NewObject<ULocalPlayer>();
		// This link makes the controller local. One that is spawned without it has no PlayerInput
		// and gives its pawns no input component.
		LocalController->SetPlayer(Player);
	}

	virtual void TearDown() override
	{
		// The player is created without the world as its outer, so it is marked separately; the
		// one collection below then covers both.
		Player->MarkPendingKill();
		World->DestroyWorld();
		CollectGarbage();
	}

	UWorld* World = nullptr;
	APlayerController* LocalController = nullptr;
	ULocalPlayer* Player = nullptr;
};

TEST_F(PossessionTest, ALocalPlayersControllerGivesThePawnAnInputComponent)
{
	APawn* Pawn = World->SpawnActor<APawn>();
	EXPECT_EQ(Pawn->InputComponent, nullptr);
	EXPECT_EQ(Pawn->GetController(), nullptr);
	EXPECT_TRUE(LocalController->IsLocalPlayerController());
	EXPECT_EQ(Player->PlayerController, LocalController);

	LocalController->Possess(Pawn);
	EXPECT_EQ(Pawn->GetController(), LocalController);
	EXPECT_EQ(Pawn->GetController<APlayerController>(), LocalController);
	EXPECT_EQ(LocalController->GetPawn(), Pawn);
	// Kept in a local because UnPossess nulls the pawn's member. Nothing is collected in this
	// test, so the pointer can still be read after the component is marked.
	UInputComponent* Input = Pawn->InputComponent;
	ASSERT_NE(Input, nullptr);
	EXPECT_TRUE(Input->IsRegistered());
	EXPECT_EQ(Input->GetOwner(), Pawn);
	EXPECT_EQ(Pawn->FindComponentByClass<UInputComponent>(), Input);

	// Possessing again keeps the component, and the bindings made on it.
	LocalController->Possess(Pawn);
	EXPECT_EQ(Pawn->InputComponent, Input);

	LocalController->UnPossess();
	EXPECT_EQ(Pawn->GetController(), nullptr);
	EXPECT_EQ(LocalController->GetPawn(), nullptr);
	EXPECT_EQ(Pawn->InputComponent, nullptr);
	EXPECT_TRUE(Input->IsPendingKill());
}

TEST_F(PossessionTest, AControllerOfNoLocalPlayerGivesNoInputComponent)
{
	APlayerController* Remote = World->SpawnActor<APlayerController>();
	EXPECT_FALSE(Remote->IsLocalPlayerController());
	EXPECT_EQ(Remote->PlayerInput, nullptr);
	APawn* Pawn = World->SpawnActor<APawn>();
	// Possession itself does not depend on a local player; only the input component does.
	Remote->Possess(Pawn);
	EXPECT_EQ(Pawn->GetController(), Remote);
	EXPECT_EQ(Pawn->InputComponent, nullptr);
}

TEST_F(PossessionTest, PossessionMovesPawnsBetweenControllers)
{
	APawn* First = World->SpawnActor<APawn>();
	APawn* Second = World->SpawnActor<APawn>();
	APlayerController* OtherController = World->SpawnActor<APlayerController>();
	OtherController->SetPlayer(NewObject<ULocalPlayer>());

	LocalController->Possess(First);
	// Taking a second pawn lets go of the first without an explicit UnPossess.
	LocalController->Possess(Second);
	EXPECT_EQ(First->GetController(), nullptr);
	EXPECT_EQ(First->InputComponent, nullptr);
	EXPECT_EQ(Second->GetController(), LocalController);

	// The pawn is taken straight from another controller, which must lose its side of the link
	// too. The new controller has a local player, so the pawn ends up with an input component
	// again.
	OtherController->Possess(Second);
	EXPECT_EQ(LocalController->GetPawn(), nullptr);
	EXPECT_EQ(OtherController->GetPawn(), Second);
	EXPECT_EQ(Second->GetController(), OtherController);
	EXPECT_NE(Second->InputComponent, nullptr);

	// This controller has already lost its pawn, so null must be accepted with nothing to release.
	LocalController->Possess(nullptr);
	EXPECT_EQ(LocalController->GetPawn(), nullptr);
	// TearDown marks only the fixture's own player, so this one is marked here.
	OtherController->Player->MarkPendingKill();
}

TEST_F(PossessionTest, DestroyingEitherSideEndsThePossession)
{
	APawn* Pawn = World->SpawnActor<APawn>();
	LocalController->Possess(Pawn);
	const TWeakObjectPtr<UInputComponent> Input = Pawn->InputComponent;
	Pawn->Destroy();
	EXPECT_EQ(LocalController->GetPawn(), nullptr);
	// No collection has run yet: destroying the pawn must mark its input component straight away.
	EXPECT_FALSE(Input.IsValid());

	APawn* Kept = World->SpawnActor<APawn>();
	LocalController->Possess(Kept);
	LocalController->Destroy();
	EXPECT_EQ(Kept->GetController(), nullptr);
	EXPECT_EQ(Player->PlayerController, nullptr);
	EXPECT_EQ(World->GetNumPlayerControllers(), 0);

	// A pawn being destroyed cannot be possessed.
	APlayerController* Late = World->SpawnActor<APlayerController>();
	// The destroyed pawn has not been collected yet, so passing its pointer is still valid.
	Late->Possess(Pawn);
	EXPECT_EQ(Late->GetPawn(), nullptr);
	CollectGarbage();
	// The tick runs after the controller has been freed, so it would expose a reference to it left
	// among the things the world updates.
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Kept->GetController(), nullptr);
}

TEST_F(PossessionTest, ACollectedControllerTakesItsPlayerInputAlong)
{
	const TWeakObjectPtr<UPlayerInput> Input = LocalController->PlayerInput;
	ASSERT_TRUE(Input.IsValid());
	LocalController->Destroy();
	CollectGarbage();
	// Stale means the input object was really freed along with its controller, which is more than
	// being marked.
	EXPECT_TRUE(Input.IsStale());

	// Nothing left in the world refers to the freed controller through its outer chain.
	TArray<UObject*> Within;
	GetObjectsWithOuter(World, Within);
	for (UObject* Object : Within)
	{
		EXPECT_TRUE(Object->IsIn(World)) << Object->GetPathName().ToUtf8();
	}
}

TEST_F(PossessionTest, APawnPossessedAgainGetsANewInputComponentOfItsOwn)
{
	APawn* Pawn = World->SpawnActor<APawn>();
	LocalController->Possess(Pawn);
	UInputComponent* Old = Pawn->InputComponent;
	ASSERT_NE(Old, nullptr);
	EXPECT_STREQ(*Old->GetName(), TEXT("PawnInputComponent0"));
	LocalController->UnPossess();
	ASSERT_TRUE(Old->IsPendingKill());

	LocalController->Possess(Pawn);
	UInputComponent* Input = Pawn->InputComponent;
	ASSERT_NE(Input, nullptr);
	EXPECT_NE(Input, Old);
	// The old component is still within the pawn, waiting for collection, yet the new one gets the
	// same name. That works only if the dying one gives the name up.
	EXPECT_STREQ(*Input->GetName(), TEXT("PawnInputComponent0"));
	EXPECT_TRUE(Input->IsRegistered());
	EXPECT_EQ(StaticFindObjectFast(nullptr, Pawn, FName(TEXT("PawnInputComponent0"))), Input);

	TArray<UObject*> Within;
	GetObjectsWithOuter(Pawn, Within, false);
	// The two are the old component and its replacement, sharing an outer until the collection.
	ASSERT_EQ(Within.Num(), 2);
	EXPECT_NE(Within[0]->GetFName(), Within[1]->GetFName());

	// The old one still goes at the next collection; the new one stays.
	const TWeakObjectPtr<UInputComponent> WeakOld = Old;
	CollectGarbage();
	EXPECT_TRUE(WeakOld.IsStale());
	EXPECT_EQ(Pawn->InputComponent, Input);
}
