/*
 * Checks what happens to actors, their components and their tick functions when an actor or the
 * whole world is destroyed. Content classes add each object that ticks to a shared list, whose
 * order and length the tests compare. Destruction takes effect in two stages: the objects are
 * marked and stop ticking at once, and a later garbage collection frees them.
 */
#include <gtest/gtest.h>

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/ContentScript.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
	TArray<UObject*>& Ticked()
	{
		static TArray<UObject*> Objects;
		return Objects;
	}

	UClass* TickingComponentClass()
	{
		// The static builds the class on the first call only, so later calls return the same class
		// instead of building a second one under its name.
		static UClass* Class = FContentClassBuilder(TEXT("BP_DestroyTicker"), USceneComponent::StaticClass())
			.Implement(TEXT("ReceiveTick"), [](FContentFrame& Frame) { Ticked().Add(Frame.GetSelf()); })
			.Build();
		return Class;
	}

	UClass* TickingActorClass()
	{
		static UClass* Class = FContentClassBuilder(TEXT("BP_DestroyTickingActor"), AActor::StaticClass())
			.Implement(TEXT("ReceiveTick"), [](FContentFrame& Frame) { Ticked().Add(Frame.GetSelf()); })
			.Build();
		return Class;
	}

	// Holds raw and weak pointers to the same objects. After a collection the raw ones may dangle,
	// so from then on only the weak ones may be asked about a destroyed actor.
	struct FTrackedActor
	{
		AActor* Actor;
		TArray<UActorComponent*> Components;
		TWeakObjectPtr<AActor> WeakActor;
		TArray<TWeakObjectPtr<UActorComponent>> WeakComponents;
	};
}

class ActorDestroyTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		World = NewObject<UWorld>();
		World->BeginPlay();
		Ticked().Reset();
	}

	virtual void TearDown() override
	{
		// Null after the test that has its world destroyed and collected itself.
		if (World)
		{
			World->DestroyWorld();
		}
		CollectGarbage();
	}

	FTrackedActor SpawnTicking()
	{
		FTrackedActor Tracked;
		Tracked.Actor = World->SpawnActor<AActor>(TickingActorClass());
		for (int32 Index = 0; Index < 2; ++Index)
		{
			Tracked.Components.Add(Tracked.Actor->AddComponentByClass(TickingComponentClass()));
			Tracked.WeakComponents.Add(Tracked.Components.Last());
		}
		Tracked.WeakActor = Tracked.Actor;
		return Tracked;
	}

	UWorld* World = nullptr;
};

TEST_F(ActorDestroyTest, DestroyMarksTheActorAndItsComponentsAndCollectionFreesThem)
{
	FTrackedActor Doomed = SpawnTicking();
	FTrackedActor Survivor = SpawnTicking();
	World->Tick(LEVELTICK_All, 0.1f);
	// Two actors with two components each give 2 * (1 + 2) = 6 ticks.
	ASSERT_EQ(Ticked().Num(), 6);
	ASSERT_EQ(World->GetNumTickFunctions(), 6);

	EXPECT_TRUE(Doomed.Actor->Destroy());
	EXPECT_TRUE(Doomed.Actor->IsPendingKill());
	EXPECT_FALSE(Doomed.Actor->HasActorBegunPlay());
	for (UActorComponent* Component : Doomed.Components)
	{
		EXPECT_TRUE(Component->IsPendingKill());
		EXPECT_FALSE(Component->IsRegistered());
	}
	EXPECT_EQ(World->GetActorCount(), 1);
	// The tick functions are removed by the destruction itself, before any collection.
	EXPECT_EQ(World->GetNumTickFunctions(), 3);
	// Destroying again changes nothing.
	EXPECT_TRUE(Doomed.Actor->Destroy());

	CollectGarbage();
	EXPECT_TRUE(Doomed.WeakActor.IsStale());
	for (const TWeakObjectPtr<UActorComponent>& Weak : Doomed.WeakComponents)
	{
		EXPECT_TRUE(Weak.IsStale());
	}
	EXPECT_FALSE(Survivor.WeakActor.IsStale());

	Ticked().Reset();
	World->Tick(LEVELTICK_All, 0.1f);
	// The actor comes before its components, because it ticks in an earlier group.
	TArray<UObject*> Expected = {Survivor.Actor};
	for (UActorComponent* Component : Survivor.Components)
	{
		Expected.Add(Component);
	}
	EXPECT_EQ(Ticked(), Expected);
}

TEST_F(ActorDestroyTest, AnActorOnlyMarkedPendingKillLeavesTheWorldWhenCollected)
{
	FTrackedActor Marked = SpawnTicking();
	FTrackedActor Survivor = SpawnTicking();
	// This only sets the mark and bypasses Destroy, so the world has to drop the actor during
	// collection.
	Marked.Actor->MarkPendingKill();

	// Marked objects no longer tick, and collection takes their components along.
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Ticked().Num(), 3);
	CollectGarbage();
	CollectGarbage();
	EXPECT_TRUE(Marked.WeakActor.IsStale());
	for (const TWeakObjectPtr<UActorComponent>& Weak : Marked.WeakComponents)
	{
		EXPECT_TRUE(Weak.IsStale());
	}
	EXPECT_EQ(World->GetActorCount(), 1);
	EXPECT_EQ(World->GetNumTickFunctions(), 3);

	Ticked().Reset();
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Ticked().Num(), 3);
}

TEST_F(ActorDestroyTest, ActorsDestroyedWhileTheWorldTicksStopAtOnce)
{
	FTrackedActor First = SpawnTicking();
	FTrackedActor Second = SpawnTicking();
	// A weak pointer gives null once its actor is pending kill, so the destroyer does nothing on
	// the second tick.
	const TWeakObjectPtr<AActor> Target = Second.Actor;
	UClass* DestroyerClass = FContentClassBuilder(TEXT("BP_Destroyer"), AActor::StaticClass())
		.Implement(TEXT("ReceiveTick"), [Target](FContentFrame&)
		{
			if (AActor* Victim = Target.Get())
			{
				Victim->Destroy();
			}
		})
		.Build();
	// Spawned last, so both tracked actors have already ticked in this frame when it destroys the
	// second one.
	ASSERT_NE(World->SpawnActor(DestroyerClass), nullptr);

	// Actors tick in TG_PrePhysics, so the second one's components, due later, never run.
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Ticked(), TArray<UObject*>({First.Actor, Second.Actor, First.Components[0], First.Components[1]}));
	EXPECT_TRUE(Second.Actor->IsPendingKill());

	CollectGarbage();
	Ticked().Reset();
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Ticked(), TArray<UObject*>({First.Actor, First.Components[0], First.Components[1]}));
}

TEST_F(ActorDestroyTest, DestroyingTheWorldTakesEveryActorAlong)
{
	FTrackedActor Tracked = SpawnTicking();
	World->DestroyWorld();
	EXPECT_TRUE(World->IsPendingKill());
	EXPECT_TRUE(Tracked.Actor->IsPendingKill());
	// A destroyed world takes no new actors, and ticking it runs nothing.
	EXPECT_EQ(World->SpawnActor<AActor>(), nullptr);
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Ticked().Num(), 0);
	// Taken before the collection, since the raw pointer must not be used after it. It is set to
	// null at the end so that the fixture does not destroy a freed world.
	const TWeakObjectPtr<UWorld> WeakWorld = World;
	CollectGarbage();
	EXPECT_TRUE(Tracked.WeakActor.IsStale());
	EXPECT_TRUE(WeakWorld.IsStale());
	World = nullptr;
}
