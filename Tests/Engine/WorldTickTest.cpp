/*
 * Checks how a world runs its tick functions in a frame: group order, pausing, enabling, changes
 * made mid-frame and the delta time that components receive. Native tick functions append a record
 * to the fixture's log when they run, and an optional callback lets them alter the world in the
 * middle of a frame. Components are observed through a content class whose ReceiveTick handler
 * writes to two shared lists. A test registers its functions, calls Tick with a chosen delta and
 * compares the records with the expected order.
 */
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/ContentScript.h"

namespace
{
	struct FTickRecord
	{
		int32 Id;
		float DeltaTime;
		ELevelTick TickType;
	};

	// A tick function of native code, outside any actor.
	struct FRecordingTickFunction : public FTickFunction
	{
		// Keeps a reference to the log, so the log must outlive the function. The group is set
		// here, ahead of registration.
		FRecordingTickFunction(TArray<FTickRecord>& InLog, int32 InId, ETickingGroup InGroup)
			: Log(InLog)
			, Id(InId)
		{
			TickGroup = InGroup;
			bCanEverTick = true;
		}

		virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override
		{
			Log.Add(FTickRecord{Id, DeltaTime, TickType});
			// Calling an empty std::function throws, and most of the functions here have no
			// callback.
			if (OnTick)
			{
				OnTick();
			}
		}

		TArray<FTickRecord>& Log;
		int32 Id;
		std::function<void()> OnTick;
	};

	TArray<int32> Ids(const TArray<FTickRecord>& Records)
	{
		TArray<int32> Result;
		for (const FTickRecord& Record : Records)
		{
			Result.Add(Record.Id);
		}
		return Result;
	}

	// Static because the content handler captures nothing and belongs to a class that outlasts a
	// single test.
	TArray<float>& ComponentDeltas()
	{
		static TArray<float> Deltas;
		return Deltas;
	}

	TArray<FString>& Sequence()
	{
		static TArray<FString> Entries;
		return Entries;
	}

	UClass* TickingComponentClass()
	{
		// Built on the first call and shared by the tests that follow, so the class name is used
		// for one build only.
		static UClass* Class = FContentClassBuilder(TEXT("BP_DeltaRecorder"), USceneComponent::StaticClass())
			.Implement(TEXT("ReceiveTick"), [](FContentFrame& Frame)
			{
				ComponentDeltas().Add(Frame.GetParm(TEXT("DeltaSeconds")).GetFloat());
				Sequence().Add(TEXT("Component"));
			})
			.Build();
		return Class;
	}
}

class WorldTickTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		World = NewObject<UWorld>();
		// Both lists outlive the fixture, so entries from an earlier test have to be dropped.
		ComponentDeltas().Reset();
		Sequence().Reset();
	}

	virtual void TearDown() override
	{
		World->DestroyWorld();
		CollectGarbage();
	}

	UWorld* World = nullptr;
	// As a fixture member it outlives the tick functions local to a test body, which refer to it.
	// Those functions are also gone before TearDown destroys the world.
	TArray<FTickRecord> Log;
};

TEST_F(WorldTickTest, GroupsRunInOrderAndRegistrationOrderHoldsWithinAGroup)
{
	// Registered backwards across the groups, two per group, so neither order comes for free.
	TArray<std::unique_ptr<FRecordingTickFunction>> Functions;
	for (int32 Group = TG_MAX - 1; Group >= 0; --Group)
	{
		for (int32 Slot = 0; Slot < 2; ++Slot)
		{
			// The id holds both positions: group 3, slot 1 becomes 31. Sorted ids therefore mean
			// that groups ran in order and that slots kept their registration order.
			Functions.Emplace(std::make_unique<FRecordingTickFunction>(Log, Group * 10 + Slot, static_cast<ETickingGroup>(Group)));
			Functions.Last()->RegisterTickFunction(World);
		}
	}

	World->Tick(LEVELTICK_All, 0.25f);

	const TArray<int32> Expected = {0, 1, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61};
	EXPECT_EQ(Ids(Log), Expected);
	for (const FTickRecord& Record : Log)
	{
		EXPECT_FLOAT_EQ(Record.DeltaTime, 0.25f);
		EXPECT_EQ(Record.TickType, LEVELTICK_All);
	}
	EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.25f);
	// Destroying the functions is enough to take them off the world's list.
	Functions.Reset();
	EXPECT_EQ(World->GetNumTickFunctions(), 0);
}

TEST_F(WorldTickTest, WhilePausedOnlyFunctionsThatTickEvenWhenPausedRun)
{
	FRecordingTickFunction Normal(Log, 1, TG_PrePhysics);
	FRecordingTickFunction EvenWhenPaused(Log, 2, TG_DuringPhysics);
	EvenWhenPaused.bTickEvenWhenPaused = true;
	Normal.RegisterTickFunction(World);
	EvenWhenPaused.RegisterTickFunction(World);

	World->SetPaused(true);
	World->Tick(LEVELTICK_All, 0.5f);
	ASSERT_EQ(Ids(Log), TArray<int32>({2}));
	// A paused world passes on its own tick type in place of the one given to Tick, and its clock
	// stands still.
	EXPECT_EQ(Log[0].TickType, LEVELTICK_PauseTick);
	EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 0.f);

	Log.Reset();
	World->SetPaused(false);
	World->Tick(LEVELTICK_All, 0.5f);
	EXPECT_EQ(Ids(Log), TArray<int32>({1, 2}));
	// Only the second frame counts: 0.5 seconds, not 1.0 for both.
	EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 0.5f);
}

TEST_F(WorldTickTest, PauseIsDecidedOnceAtTheStartOfTheFrame)
{
	FRecordingTickFunction Pauser(Log, 1, TG_PrePhysics);
	FRecordingTickFunction Later(Log, 2, TG_PostPhysics);
	// Pauses the world in the first group, while Later is still waiting in a later one. Later runs
	// in this frame all the same; the next frame starts paused and runs neither.
	Pauser.OnTick = [this]() { World->SetPaused(true); };
	Pauser.RegisterTickFunction(World);
	Later.RegisterTickFunction(World);

	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Ids(Log), TArray<int32>({1, 2}));
	Log.Reset();
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Ids(Log).Num(), 0);
}

TEST_F(WorldTickTest, DisabledFunctionsAndBadDeltasAreHandled)
{
	FRecordingTickFunction Disabled(Log, 1, TG_PrePhysics);
	FRecordingTickFunction Enabled(Log, 2, TG_PrePhysics);
	Disabled.SetTickFunctionEnable(false);
	Disabled.RegisterTickFunction(World);
	Enabled.RegisterTickFunction(World);

	// A negative, NaN or infinite delta becomes 0 for the world and its functions. The frame
	// itself is not skipped, so the enabled function still runs.
	for (const float BadDelta : {-1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
	{
		Log.Reset();
		World->Tick(LEVELTICK_All, BadDelta);
		ASSERT_EQ(Ids(Log), TArray<int32>({2})) << BadDelta;
		EXPECT_EQ(Log[0].DeltaTime, 0.f) << BadDelta;
		EXPECT_EQ(World->GetDeltaSeconds(), 0.f) << BadDelta;
	}
}

TEST_F(WorldTickTest, FunctionsAddedDuringAFrameStartNextFrameAndRemovedOnesStopAtOnce)
{
	FRecordingTickFunction First(Log, 1, TG_PrePhysics);
	FRecordingTickFunction Removed(Log, 2, TG_PostPhysics);
	// Its group comes after that of First, so it would run in the very frame that adds it if new
	// functions were not held back. It is on the heap so that the test can free it while it is
	// registered.
	std::unique_ptr<FRecordingTickFunction> Added = std::make_unique<FRecordingTickFunction>(Log, 3, TG_LastDemotable);
	First.OnTick = [this, &Removed, &Added]()
	{
		Removed.UnRegisterTickFunction();
		Added->RegisterTickFunction(World);
	};
	First.RegisterTickFunction(World);
	Removed.RegisterTickFunction(World);

	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Ids(Log), TArray<int32>({1}));

	Log.Reset();
	// Without this, the second frame would unregister and register the same functions again.
	First.OnTick = nullptr;
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Ids(Log), TArray<int32>({1, 3}));

	// Freed while registered: it leaves the world on its way out.
	Added.reset();
	Log.Reset();
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Ids(Log), TArray<int32>({1}));
}

TEST_F(WorldTickTest, ComponentDeltaIsTheWorldDeltaScaledByTheOwnersTimeDilation)
{
	struct FCase
	{
		float Dilation;
		float Expected;
	};
	// With a world delta of 0.2, a dilation of 3 gives 0.6, while -2 gives 0 and not -0.4.
	const FCase Cases[] = {
		{1.f, 0.2f},
		{0.5f, 0.1f},
		{3.f, 0.6f},
		{0.f, 0.f},
		// Content that sets a nonsensical dilation stops the clock instead of corrupting it.
		{-2.f, 0.f},
		{std::numeric_limits<float>::quiet_NaN(), 0.f},
	};
	World->BeginPlay();
	for (const FCase& Case : Cases)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		ASSERT_NE(Owner->AddComponentByClass(TickingComponentClass()), nullptr);
		Owner->CustomTimeDilation = Case.Dilation;

		ComponentDeltas().Reset();
		World->Tick(LEVELTICK_All, 0.2f);
		ASSERT_EQ(ComponentDeltas().Num(), 1) << Case.Dilation;
		EXPECT_FLOAT_EQ(ComponentDeltas()[0], Case.Expected) << Case.Dilation;
		// Removes the owner so that its component does not tick in the next case, where exactly
		// one delta is expected.
		Owner->Destroy();
	}
}

TEST_F(WorldTickTest, ComponentsTickInDuringPhysicsBetweenPrePhysicsAndPostPhysics)
{
	FRecordingTickFunction PrePhysics(Log, 1, TG_PrePhysics);
	FRecordingTickFunction PostPhysics(Log, 2, TG_PostPhysics);
	PrePhysics.OnTick = [] { Sequence().Add(TEXT("PrePhysics")); };
	PostPhysics.OnTick = [] { Sequence().Add(TEXT("PostPhysics")); };
	// Registered in the reverse of the expected order, PostPhysics first and PrePhysics last, with
	// the component spawned in between. The sequence can then come only from the groups.
	PostPhysics.RegisterTickFunction(World);
	World->BeginPlay();
	AActor* Owner = World->SpawnActor<AActor>();
	UActorComponent* Component = Owner->AddComponentByClass(TickingComponentClass());
	ASSERT_NE(Component, nullptr);
	PrePhysics.RegisterTickFunction(World);
	EXPECT_EQ(Component->PrimaryComponentTick.TickGroup, TG_DuringPhysics);

	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Sequence(), TArray<FString>({TEXT("PrePhysics"), TEXT("Component"), TEXT("PostPhysics")}));
}
