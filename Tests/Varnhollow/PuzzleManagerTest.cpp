/*
 * Drives puzzle clocks through the reflected BeginPuzzle and EndPuzzle calls and checks the text
 * record that an end writes below the project directory. The fixture points the game directory at
 * a temporary folder, puts a manager on a spawned character and starts play, so that game ticks
 * advance the clocks by their delta. Tests then begin, tick and end puzzles by number and read the
 * record back from disk. One test instead uses a content subclass whose own events begin and end a
 * puzzle, with a counter shared between its tick handler and the test.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "FormGame.h"
#include "GameFramework/Pawn.h"
#include "Misc/Paths.h"
#include "PuzzleManager.h"
#include "ReflectionExpectations.h"
#include "TempDirectoryTest.h"
#include "TestPrinters.h"
#include "UObject/ContentScript.h"

using namespace ReflectionExpectations;

namespace
{
	// Ticks seen by the watched manager's content.
	int32 GContentTicks = 0;

	// A content puzzle manager that begins puzzle 1 at its begin-play and ends it from its own
	// tick, the third one.
	UClass* WatchedPuzzleManagerClass()
	{
		// Built on first use and kept, so later calls return the same class instead of registering
		// the name again.
		static UClass* Class = nullptr;
		if (!Class)
		{
			Class = FContentClassBuilder(TEXT("BP_WatchedPuzzleManager"), UPuzzleManager::StaticClass())
				.Implement(TEXT("ReceiveBeginPlay"), [](FContentFrame& Frame) {
					verify(FContent::Call(Frame.GetSelf(), Frame.GetSelf(), FName(TEXT("BeginPuzzle")), {1}));
				})
				.Implement(TEXT("ReceiveTick"), [](FContentFrame& Frame) {
					// The equality lets the end happen on one tick: at counts 4 and 5 the handler
					// just counts. The counter has to be 0 before a manager of this class starts
					// ticking.
					if (++GContentTicks == 3)
					{
						verify(FContent::Call(Frame.GetSelf(), Frame.GetSelf(), FName(TEXT("EndPuzzle")), {1}));
					}
				})
				.Build();
			check(Class);
		}
		return Class;
	}

	// A puzzle manager on an actor of a playing world, with the project directory in a
	// folder of the test's own.
	class PuzzleManagerTest : public TempDirectoryTest
	{
	protected:
		virtual void SetUp() override
		{
			TempDirectoryTest::SetUp();
			// The game directory is static state, so the old value is kept here for TearDown to
			// put back.
			PreviousGameDir = FPaths::GameDir();
			FPaths::SetGameDir(PathOf("Project") + TEXT("/"));
			Holder = Game.SpawnCharacter(nullptr, false);
			// Added before Game.BeginPlay(), so this component begins play together with its
			// world.
			Manager = Cast<UPuzzleManager>(Holder->AddComponentByClass(UPuzzleManager::StaticClass()));
			// A fatal failure in SetUp makes gtest skip the test body, so the tests can use
			// Manager without a null check.
			ASSERT_NE(Manager, nullptr);
			Game.BeginPlay();
		}

		virtual void TearDown() override
		{
			FPaths::SetGameDir(PreviousGameDir);
			TempDirectoryTest::TearDown();
		}

		void Begin(int32 Number)
		{
			// Called by name through reflection, as content would; a fatal failure leaves this
			// helper but not the test that called it.
			ASSERT_TRUE(FContent::Call(nullptr, Manager, FName(TEXT("BeginPuzzle")), {Number}));
		}

		void End(int32 Number)
		{
			ASSERT_TRUE(FContent::Call(nullptr, Manager, FName(TEXT("EndPuzzle")), {Number}));
		}

		bool RecordExists() const
		{
			return std::filesystem::exists(Root / "Project" / "MyTestStrings" / "Test1.txt");
		}

		std::string Record() const
		{
			// Binary mode keeps the bytes as they are on disk, which the byte order mark and line
			// end checks rely on. A missing file reads as an empty string.
			std::ifstream Stream(Root / "Project" / "MyTestStrings" / "Test1.txt", std::ios::binary);
			return std::string((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
		}

		FFormGame Game;
		FString PreviousGameDir;
		APawn* Holder = nullptr;
		UPuzzleManager* Manager = nullptr;
	};
}

TEST(PuzzleManagerReflectionTest, InterfaceMatchesTheClassTable)
{
	UClass* Class = FindPackageClass(TEXT("PuzzleManager"));
	ASSERT_EQ(Class, UPuzzleManager::StaticClass());
	EXPECT_EQ(Class->GetSuperClass()->GetName(), FString(TEXT("ActorComponent")));
	ExpectProperties(Class, {});
	ExpectFunctions(Class, {
		{TEXT("BeginPuzzle"), EKind::Callable, EAccess::Public, {{TEXT("puzzleNum"), UIntProperty::StaticClass()}}},
		{TEXT("EndPuzzle"), EKind::Callable, EAccess::Public, {{TEXT("puzzleNum"), UIntProperty::StaticClass()}}},
	});
	const UPuzzleManager* Default = GetDefault<UPuzzleManager>();
	EXPECT_TRUE(Default->PrimaryComponentTick.bCanEverTick);
	EXPECT_EQ(Default->PrimaryComponentTick.TickGroup, TG_DuringPhysics);
	EXPECT_TRUE(Default->PrimaryComponentTick.bStartWithTickEnabled);
	EXPECT_FALSE(Default->PrimaryComponentTick.bTickEvenWhenPaused);
}

TEST_F(PuzzleManagerTest, EndingAPuzzleThatNeverBeganWritesNothing)
{
	End(7);
	EXPECT_FALSE(RecordExists());
	// With puzzle 1 running, ending 7 must still write nothing: the number has to match a begun
	// puzzle.
	Begin(1);
	End(7);
	EXPECT_FALSE(RecordExists());
}

TEST_F(PuzzleManagerTest, RecordsTheTimeOfTheTicksSinceTheLastBegin)
{
	struct FCase
	{
		int32 Number;
		TArray<float> TicksBeforeRestart;
		TArray<float> TicksAfterRestart;
		const char* Expected;
	};
	// The third case ticks 3 * 0.5 s, restarts and ticks 0.25 s, so the first 1.5 s are dropped.
	// The last shows single precision: the float nearest 65.3 prints as 65.300003.
	const FCase Cases[] = {
		{1, {}, {}, "Puzzle 1: Took 0.000000 seconds"},
		{-3, {}, {}, "Puzzle -3: Took 0.000000 seconds"},
		{2, {0.5f, 0.5f, 0.5f}, {0.25f}, "Puzzle 2: Took 0.250000 seconds"},
		{3, {}, {65.3f}, "Puzzle 3: Took 65.300003 seconds"},
	};
	for (const FCase& Case : Cases)
	{
		Begin(Case.Number);
		for (const float Delta : Case.TicksBeforeRestart)
		{
			Game.Tick(1, Delta);
		}
		// The second begin comes without an end in between and must set the running clock back to
		// zero.
		Begin(Case.Number);
		for (const float Delta : Case.TicksAfterRestart)
		{
			Game.Tick(1, Delta);
		}
		End(Case.Number);
		EXPECT_EQ(Record(), Case.Expected) << Case.Number;
	}
}

TEST_F(PuzzleManagerTest, PuzzlesRunSideBySideAndEachEndReplacesTheRecord)
{
	Begin(4);
	Game.Tick(1, 0.5f);
	// Puzzle 5 starts half a second later: 4 has 0.5 + 0.25 = 0.75 at its end, while 5 reaches
	// 0.25 + 2 * 0.25 = 0.75.
	Begin(5);
	Game.Tick(1, 0.25f);
	End(4);
	EXPECT_EQ(Record(), "Puzzle 4: Took 0.750000 seconds");
	Game.Tick(2, 0.25f);
	End(5);
	EXPECT_EQ(Record(), "Puzzle 5: Took 0.750000 seconds");

	// An ended puzzle keeps its time: ending it again writes the same time.
	End(4);
	EXPECT_EQ(Record(), "Puzzle 4: Took 0.750000 seconds");
}

TEST_F(PuzzleManagerTest, RecordIsPlainTextWithoutByteOrderMarkOrLineEnd)
{
	// Nothing has created the folder yet, so the write has to create it as well as the file.
	EXPECT_FALSE(std::filesystem::exists(Root / "Project" / "MyTestStrings"));
	Begin(9);
	Game.Tick(1, 0.1f);
	End(9);
	const std::string Bytes = Record();
	// Fatal because Bytes[0] and Bytes.back() below need at least one byte.
	ASSERT_FALSE(Bytes.empty());
	EXPECT_EQ(Bytes, "Puzzle 9: Took 0.100000 seconds");
	EXPECT_NE(static_cast<unsigned char>(Bytes[0]), 0xEF);
	EXPECT_NE(Bytes.back(), '\n');
	EXPECT_EQ(std::filesystem::file_size(Root / "Project" / "MyTestStrings" / "Test1.txt"), Bytes.size());
}

TEST_F(PuzzleManagerTest, OwnerTimeDilationScalesTheRecordedTime)
{
	Holder->CustomTimeDilation = 2.f;
	Begin(6);
	// Four ticks of 0.25 s at dilation 2 make 4 * 0.25 * 2 = 2 s.
	Game.Tick(4, 0.25f);
	End(6);
	EXPECT_EQ(Record(), "Puzzle 6: Took 2.000000 seconds");
}

TEST_F(PuzzleManagerTest, AFailedWriteStillEndsThePuzzle)
{
	// A file where the folder should be: the record cannot be written.
	std::filesystem::create_directories(Root / "Project");
	std::ofstream(Root / "Project" / "MyTestStrings") << "in the way";
	Begin(8);
	Game.Tick(1, 0.5f);
	End(8);
	// This tick would bring the clock to 1 s if the failed write had left the puzzle running.
	Game.Tick(1, 0.5f);
	// With the obstacle gone the second end can write, which reveals the time kept from the first.
	std::filesystem::remove(Root / "Project" / "MyTestStrings");
	End(8);
	EXPECT_EQ(Record(), "Puzzle 8: Took 0.500000 seconds");
}

TEST_F(PuzzleManagerTest, ContentBeginPlayStartsAClockThatContentTickReadsBeforeItAdvances)
{
	GContentTicks = 0;
	UPuzzleManager* Watched = Cast<UPuzzleManager>(Holder->AddComponentByClass(WatchedPuzzleManagerClass()));
	ASSERT_NE(Watched, nullptr);
	// The world is already playing, so adding the component runs its begin-play at once, and that
	// starts puzzle 1.
	EXPECT_TRUE(Watched->HasBegunPlay());

	Game.Tick(1, 0.25f);
	// A paused game neither ticks the content nor advances the clock.
	Game.SetPaused(true);
	Game.Tick(3, 0.25f);
	Game.SetPaused(false);
	EXPECT_EQ(GContentTicks, 1);
	// The clock now holds 0.25 + 0.5 = 0.75 s after two content ticks, and no end has been called.
	Game.Tick(1, 0.5f);
	EXPECT_FALSE(RecordExists());
	// The third content tick ends the puzzle before that tick's own second is added.
	Game.Tick(1, 1.f);
	EXPECT_EQ(GContentTicks, 3);
	EXPECT_EQ(Record(), "Puzzle 1: Took 0.750000 seconds");
	// Two more seconds pass after the end; the repeated end below must still write 0.75.
	Game.Tick(2, 1.f);
	ASSERT_TRUE(FContent::Call(nullptr, Watched, FName(TEXT("EndPuzzle")), {1}));
	EXPECT_EQ(Record(), "Puzzle 1: Took 0.750000 seconds");
	GContentTicks = 0;
}
