/*
 * Checks how actors and their components go through spawning, registration, begin play, lookup and
 * destruction. The fixture gives each test a fresh world. Content classes built by the tests send
 * their events to one recording function, which adds the object's name and the event's name to a
 * shared log, and the tests compare that log with the entries they expect. The log outlives a
 * single test, so it is cleared during set-up.
 */
#include <gtest/gtest.h>

#include "Components/ActorComponent.h"
#include "Components/ChildActorComponent.h"
#include "Components/InputComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/ContentScript.h"

namespace
{
	// Returned by reference, so that the event handler and the tests work on the same array.
	TArray<FString>& Log()
	{
		static TArray<FString> Entries;
		return Entries;
	}

	void RecordEvent(FContentFrame& Frame)
	{
		// Both names come from the frame, so one handler serves different events and classes. The
		// format must stay the same as in Entry, or the comparisons fail.
		Log().Add(Frame.GetSelf()->GetName() + TEXT(".") + Frame.GetFunction()->GetName());
	}

	// A content class that records its begin-play, as a content asset's "Event BeginPlay" would.
	UClass* RecordingClass(const TCHAR* AssetName, UClass* Parent)
	{
		UClass* Class = FContentClassBuilder(AssetName, Parent).Implement(TEXT("ReceiveBeginPlay"), &RecordEvent).Build();
		check(Class);
		return Class;
	}

	FString Entry(const UObject* Object, const TCHAR* Event)
	{
		return Object->GetName() + TEXT(".") + Event;
	}

	// Collects the components of type T and widens the pointers to the base type, so that searches
	// for different types can be compared with the same kind of list.
	template<class T>
	TArray<UActorComponent*> Gather(const AActor* Actor, bool bIncludeFromChildActors)
	{
		TArray<T*> Typed;
		Actor->GetComponents(Typed, bIncludeFromChildActors);
		TArray<UActorComponent*> Result;
		for (T* Component : Typed)
		{
			Result.Add(Component);
		}
		return Result;
	}
}

class ActorComponentTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		World = NewObject<UWorld>();
		Log().Reset();
	}

	virtual void TearDown() override
	{
		// The world goes first, so that the collection after it can free the world's actors before
		// the next test starts.
		World->DestroyWorld();
		CollectGarbage();
	}

	UWorld* World = nullptr;
};

TEST_F(ActorComponentTest, ComponentDefaultsAreTheEngines)
{
	AActor* Actor = World->SpawnActor<AActor>();
	USceneComponent* Component = Cast<USceneComponent>(Actor->AddComponentByClass(USceneComponent::StaticClass()));
	ASSERT_NE(Component, nullptr);
	const FActorComponentTickFunction& Tick = Component->PrimaryComponentTick;
	EXPECT_FALSE(Tick.bCanEverTick);
	EXPECT_TRUE(Tick.bStartWithTickEnabled);
	EXPECT_FALSE(Tick.bTickEvenWhenPaused);
	EXPECT_EQ(Tick.TickGroup, TG_DuringPhysics);
	// Both flags have to be set for this to hold; one of them alone is not enough.
	EXPECT_TRUE(UActorComponent::StaticClass()->HasAllClassFlags(CLASS_Abstract | CLASS_DefaultToInstanced));
	EXPECT_FLOAT_EQ(Actor->CustomTimeDilation, 1.f);
	EXPECT_EQ(Actor->InputComponent, nullptr);
}

TEST_F(ActorComponentTest, PlayBeginsForActorsAndTheirRegisteredComponents)
{
	UClass* ActorClass = RecordingClass(TEXT("BP_PlayingActor"), AActor::StaticClass());
	UClass* ComponentClass = RecordingClass(TEXT("BP_PlayingComponent"), UActorComponent::StaticClass());
	AActor* First = World->SpawnActor<AActor>(ActorClass);
	AActor* Second = World->SpawnActor<AActor>(ActorClass);
	UActorComponent* A = First->AddComponentByClass(ComponentClass);
	UActorComponent* B = First->AddComponentByClass(ComponentClass);
	UActorComponent* C = Second->AddComponentByClass(ComponentClass);
	// Created on the actor but never registered: it does not take part in play.
	UActorComponent* Unregistered = NewObject<UActorComponent>(Second, ComponentClass);
	ASSERT_TRUE(A && B && C && Unregistered);
	// The components are registered by now, but that does not begin play while the world itself
	// has not begun.
	EXPECT_TRUE(Log().Num() == 0);
	EXPECT_FALSE(First->HasActorBegunPlay());

	World->BeginPlay();

	// Each actor's components begin before the actor's own event, in the order they were added.
	const TArray<FString> Expected = {
		Entry(A, TEXT("ReceiveBeginPlay")), Entry(B, TEXT("ReceiveBeginPlay")), Entry(First, TEXT("ReceiveBeginPlay")),
		Entry(C, TEXT("ReceiveBeginPlay")), Entry(Second, TEXT("ReceiveBeginPlay")),
	};
	// The match is exact, so it also shows that the unregistered component logged nothing.
	EXPECT_EQ(Log(), Expected);
	EXPECT_TRUE(First->HasActorBegunPlay() && Second->HasActorBegunPlay());
	EXPECT_TRUE(A->HasBegunPlay() && B->HasBegunPlay() && C->HasBegunPlay());
	EXPECT_FALSE(Unregistered->HasBegunPlay());

	// Only once.
	World->BeginPlay();
	// Play is asked for a second time by both routes, through the world and directly on an actor,
	// and the log must not grow.
	First->DispatchBeginPlay();
	EXPECT_EQ(Log().Num(), Expected.Num());
}

TEST_F(ActorComponentTest, ComponentsJoiningAPlayingActorBeginPlayAtOnce)
{
	UClass* ComponentClass = RecordingClass(TEXT("BP_LateComponent"), USceneComponent::StaticClass());
	// Play begins before anything is spawned, so the events below have to come from the spawning
	// and adding calls themselves.
	World->BeginPlay();
	AActor* Actor = World->SpawnActor<AActor>(RecordingClass(TEXT("BP_LateActor"), AActor::StaticClass()));
	ASSERT_NE(Actor, nullptr);
	EXPECT_TRUE(Actor->HasActorBegunPlay());
	ASSERT_EQ(Log(), TArray<FString>({Entry(Actor, TEXT("ReceiveBeginPlay"))}));

	Log().Reset();
	UActorComponent* Added = Actor->AddComponentByClass(ComponentClass);
	ASSERT_NE(Added, nullptr);
	EXPECT_EQ(Log(), TArray<FString>({Entry(Added, TEXT("ReceiveBeginPlay"))}));
	EXPECT_TRUE(Added->IsRegistered() && Added->HasBegunPlay());

	// The engine's own route: create on the actor, then register.
	Log().Reset();
	UActorComponent* Registered = NewObject<UActorComponent>(Actor, ComponentClass);
	// Creating the component raises no event; the registration that follows does. Registering it
	// again must not raise a second one.
	EXPECT_EQ(Log().Num(), 0);
	Registered->RegisterComponent();
	EXPECT_EQ(Log(), TArray<FString>({Entry(Registered, TEXT("ReceiveBeginPlay"))}));
	Registered->RegisterComponent();
	EXPECT_EQ(Log().Num(), 1);
}

TEST_F(ActorComponentTest, AddComponentByClassRefusesWhatIsNoConcreteComponentClass)
{
	AActor* Actor = World->SpawnActor<AActor>();
	EXPECT_EQ(Actor->AddComponentByClass(nullptr), nullptr);
	EXPECT_EQ(Actor->AddComponentByClass(AActor::StaticClass()), nullptr);
	// UActorComponent is abstract, as the test of the defaults checks, so no instance of it can be
	// made.
	EXPECT_EQ(Actor->AddComponentByClass(UActorComponent::StaticClass()), nullptr);
	TArray<UActorComponent*> Components;
	Actor->GetComponents(Components);
	// The refused calls must not leave a half-added component behind.
	EXPECT_EQ(Components.Num(), 0);
	EXPECT_EQ(World->SpawnActor(USceneComponent::StaticClass()), nullptr);
	EXPECT_EQ(World->SpawnActor(nullptr), nullptr);
}

TEST_F(ActorComponentTest, TheWorldOfAComponent)
{
	// The five components differ in their outer object and in registration: registered on a
	// spawned actor, only created on it, created on an actor outside the world, created directly
	// in the world, and created with no outer given.
	AActor* Actor = World->SpawnActor<AActor>();
	UActorComponent* Registered = Actor->AddComponentByClass(USceneComponent::StaticClass());
	UActorComponent* OnActorOnly = NewObject<USceneComponent>(Actor);
	AActor* Loose = NewObject<AActor>();
	UActorComponent* OnLooseActor = NewObject<USceneComponent>(Loose);
	UActorComponent* InWorld = NewObject<USceneComponent>(World);
	UActorComponent* Nowhere = NewObject<USceneComponent>();

	EXPECT_EQ(Registered->GetWorld(), World);
	EXPECT_TRUE(Registered->IsRegistered());
	// A component finds its world through its owner even when it is not registered.
	EXPECT_EQ(OnActorOnly->GetWorld(), World);
	EXPECT_FALSE(OnActorOnly->IsRegistered());
	EXPECT_EQ(OnLooseActor->GetWorld(), nullptr);
	EXPECT_EQ(InWorld->GetWorld(), World);
	EXPECT_EQ(Nowhere->GetWorld(), nullptr);
	// Components without an owner in a world cannot register.
	InWorld->RegisterComponent();
	OnLooseActor->RegisterComponent();
	EXPECT_FALSE(InWorld->IsRegistered() || OnLooseActor->IsRegistered());
	EXPECT_EQ(Registered->GetOwner(), Actor);
	// Its outer is a world and not an actor, so it has a world but no owner.
	EXPECT_EQ(InWorld->GetOwner(), nullptr);
	// This actor was not spawned into the world, so it is destroyed here by hand.
	Loose->Destroy();
}

TEST_F(ActorComponentTest, GetComponentsKeepsInsertionOrderAndReachesChildActorsOnlyWhenAsked)
{
	// The finished tree is three levels deep. Parent holds First, Holder, Plain and Second;
	// Holder's child actor holds InChild and GrandHolder; GrandHolder's child actor holds
	// InGrandChild.
	UClass* ChildClass = FContentClassBuilder(TEXT("BP_ChildActor"), AActor::StaticClass()).Build();
	AActor* Parent = World->SpawnActor<AActor>();
	UActorComponent* First = Parent->AddComponentByClass(UInputComponent::StaticClass());
	UChildActorComponent* Holder = Cast<UChildActorComponent>(Parent->AddComponentByClass(UChildActorComponent::StaticClass()));
	UActorComponent* Plain = Parent->AddComponentByClass(USceneComponent::StaticClass());
	UActorComponent* Second = Parent->AddComponentByClass(UInputComponent::StaticClass());
	ASSERT_TRUE(First && Holder && Plain && Second);

	// Setting the class creates the child actor at once, although the world has not begun play, so
	// components can be added to it right away.
	Holder->SetChildActorClass(ChildClass);
	AActor* Child = Holder->GetChildActor();
	ASSERT_NE(Child, nullptr);
	EXPECT_EQ(Child->GetParentComponent(), Holder);
	EXPECT_EQ(Child->GetParentActor(), Parent);
	UActorComponent* InChild = Child->AddComponentByClass(UInputComponent::StaticClass());
	UChildActorComponent* GrandHolder = Cast<UChildActorComponent>(Child->AddComponentByClass(UChildActorComponent::StaticClass()));
	ASSERT_NE(GrandHolder, nullptr);
	GrandHolder->SetChildActorClass(ChildClass);
	ASSERT_NE(GrandHolder->GetChildActor(), nullptr);
	UActorComponent* InGrandChild = GrandHolder->GetChildActor()->AddComponentByClass(UInputComponent::StaticClass());

	// The list is cleared first.
	TArray<UActorComponent*> All = {Plain, Plain};
	Parent->GetComponents(All);
	EXPECT_EQ(All, TArray<UActorComponent*>({First, Holder, Plain, Second}));

	EXPECT_EQ(Gather<UInputComponent>(Parent, false), TArray<UActorComponent*>({First, Second}));
	// The owner's own components first, then each child actor's, depth first.
	EXPECT_EQ(Gather<UInputComponent>(Parent, true), TArray<UActorComponent*>({First, Second, InChild, InGrandChild}));
	EXPECT_EQ(Gather<UChildActorComponent>(Parent, true), TArray<UActorComponent*>({Holder, GrandHolder}));
	// Holder is found as well because a child actor component is a scene component; the two input
	// components are not.
	EXPECT_EQ(Gather<USceneComponent>(Parent, false), TArray<UActorComponent*>({Holder, Plain}));

	// The first match in insertion order wins. First is an input component and is passed over,
	// which leaves Holder.
	EXPECT_EQ(Parent->GetComponentByClass(USceneComponent::StaticClass()), Holder);
	EXPECT_EQ(Parent->FindComponentByClass<UInputComponent>(), First);
	EXPECT_EQ(Parent->GetComponentByClass(nullptr), nullptr);

	// The child actors go with their parent.
	AActor* GrandChild = GrandHolder->GetChildActor();
	Parent->Destroy();
	EXPECT_TRUE(Child->IsPendingKill() && GrandChild->IsPendingKill());
	EXPECT_EQ(World->GetActorCount(), 0);
}

TEST_F(ActorComponentTest, ForwardVectorFollowsTheRootComponent)
{
	AActor* Actor = World->SpawnActor<AActor>();
	EXPECT_EQ(Actor->GetRootComponent(), nullptr);
	// Without a root component there is no rotation to follow, and the actor faces along +X.
	EXPECT_TRUE(Actor->GetActorForwardVector().Equals(FVector(1.f, 0.f, 0.f)));

	// The first scene component added becomes the root.
	USceneComponent* Root = Cast<USceneComponent>(Actor->AddComponentByClass(USceneComponent::StaticClass()));
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Actor->GetRootComponent(), Root);
	// FRotator takes pitch, yaw and roll in degrees. A yaw of 90 turns +X to +Y, and the pitch of
	// 90 further down turns it to +Z. Equals allows the small rounding error of the trigonometry.
	Root->SetWorldRotation(FRotator(0.f, 90.f, 0.f));
	EXPECT_TRUE(Actor->GetActorForwardVector().Equals(FVector(0.f, 1.f, 0.f)));
	Root->SetWorldRotation(FRotator(90.f, 0.f, 0.f));
	EXPECT_TRUE(Root->GetForwardVector().Equals(FVector(0.f, 0.f, 1.f)));

	AActor* Other = World->SpawnActor<AActor>();
	// The component belongs to the first actor, so another actor refuses it as its root and stays
	// without one.
	EXPECT_FALSE(Other->SetRootComponent(Root));
	EXPECT_EQ(Other->GetRootComponent(), nullptr);
}

TEST_F(ActorComponentTest, DestroyedComponentsLeaveTheirOwnerAndStopTicking)
{
	UClass* Ticking = FContentClassBuilder(TEXT("BP_TickingPart"), USceneComponent::StaticClass())
		.Implement(TEXT("ReceiveTick"), &RecordEvent)
		.Build();
	World->BeginPlay();
	AActor* Actor = World->SpawnActor<AActor>();
	UActorComponent* Kept = Actor->AddComponentByClass(Ticking);
	UActorComponent* Dropped = Actor->AddComponentByClass(Ticking);
	ASSERT_TRUE(Kept && Dropped);
	// Ticking is off by default for a component; a content class that implements ReceiveTick has
	// it switched on.
	EXPECT_TRUE(Kept->PrimaryComponentTick.bCanEverTick);
	// Kept was added first, so it is the root, and destroying Dropped does not touch the root.
	EXPECT_EQ(Actor->GetRootComponent(), Kept);

	Dropped->DestroyComponent();
	EXPECT_TRUE(Dropped->IsPendingKill());
	EXPECT_FALSE(Dropped->IsRegistered() || Dropped->HasBegunPlay());
	TArray<UActorComponent*> Components;
	Actor->GetComponents(Components);
	EXPECT_EQ(Components, TArray<UActorComponent*>({Kept}));

	// The last component is also the root, so the actor must let go of it too.
	Kept->DestroyComponent();
	EXPECT_EQ(Actor->GetRootComponent(), nullptr);
	// Ticked once before and once after the collection: a destroyed component must be silent while
	// it still waits to be freed and after it is gone.
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Log().Num(), 0);
	CollectGarbage();
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Log().Num(), 0);
}
