/*
 * Registers small modules with FModuleManager and loads them by phase through FModuleDescriptor,
 * then checks the order of start and shutdown and the failures reported. Each FRecordingModule
 * writes its name to one of two shared logs when it starts or shuts down, and the tests compare
 * those logs with expected lists. Register only makes a module available; its object is made when
 * a phase or LoadModule asks for it.
 */
#include <gtest/gtest.h>

#include "CoreMinimal.h"
#include "Misc/ModuleDescriptor.h"
#include "Modules/ModuleManager.h"

namespace
{
	// The list lives for the whole process and is made on first use. Modules and tests share it,
	// and ShutdownLog works alike, so TearDown has to clear both.
	TArray<FString>& StartupLog()
	{
		static TArray<FString> Log;
		return Log;
	}

	TArray<FString>& ShutdownLog()
	{
		static TArray<FString> Log;
		return Log;
	}

	class FRecordingModule : public FDefaultModuleImpl
	{
	public:
		explicit FRecordingModule(const FString& InName) : Name(InName) {}

		void StartupModule() override
		{
			StartupLog().Add(Name);
		}

		void ShutdownModule() override
		{
			ShutdownLog().Add(Name);
		}

	private:
		FString Name;
	};

	// Module names are process-wide, so each test registers names of its own and unloads them.
	class ModuleLoadingTest : public ::testing::Test
	{
	protected:
		void TearDown() override
		{
			// Unloading comes before the resets, because a module that is still loaded writes to
			// ShutdownLog as it goes.
			for (const FName& Name : Registered)
			{
				FModuleManager::Get().UnloadModule(Name);
			}
			StartupLog().Reset();
			ShutdownLog().Reset();
		}

		// Ties the name to a lambda that makes a new FRecordingModule. The lambda holds its own
		// copy of the text, since it runs later than this call. The name is returned so that a
		// descriptor can be built in the same expression.
		FName Register(const TCHAR* Name)
		{
			const FString Text(Name);
			FModuleManager::Get().RegisterStaticallyLinkedModule(FName(Name),
				FModuleManager::FInitializeStaticallyLinkedModule::CreateLambda([Text]() -> IModuleInterface* { return new FRecordingModule(Text); }));
			Registered.Add(FName(Name));
			return FName(Name);
		}

		TArray<FName> Registered;
	};
}

TEST_F(ModuleLoadingTest, LoadsOnlyTheAskedPhaseInListOrder)
{
	// The list starts with the PostDefault module, so list order alone would start it first;
	// within the Default phase, GameA precedes GameB as listed.
	const TArray<FModuleDescriptor> Modules = {
		FModuleDescriptor(Register(TEXT("PhaseTest_Late")), EHostType::Runtime, ELoadingPhase::PostDefault),
		FModuleDescriptor(Register(TEXT("PhaseTest_GameA")), EHostType::Runtime, ELoadingPhase::Default),
		FModuleDescriptor(Register(TEXT("PhaseTest_Early")), EHostType::Runtime, ELoadingPhase::PreDefault),
		FModuleDescriptor(Register(TEXT("PhaseTest_GameB")), EHostType::Runtime, ELoadingPhase::Default),
	};
	struct FStep
	{
		ELoadingPhase::Type Phase;
		TArray<FString> StartedSoFar;
	};
	// StartedSoFar is cumulative: the log is not cleared between steps, so the repeated Default
	// phase at the end must leave the four names as they were.
	const FStep Steps[] = {
		{ELoadingPhase::PreDefault, {TEXT("PhaseTest_Early")}},
		{ELoadingPhase::Default, {TEXT("PhaseTest_Early"), TEXT("PhaseTest_GameA"), TEXT("PhaseTest_GameB")}},
		{ELoadingPhase::PostDefault, {TEXT("PhaseTest_Early"), TEXT("PhaseTest_GameA"), TEXT("PhaseTest_GameB"), TEXT("PhaseTest_Late")}},
		// A phase that already ran starts nothing again.
		{ELoadingPhase::Default, {TEXT("PhaseTest_Early"), TEXT("PhaseTest_GameA"), TEXT("PhaseTest_GameB"), TEXT("PhaseTest_Late")}},
	};
	for (const FStep& Step : Steps)
	{
		TMap<FName, EModuleLoadResult> Failures;
		FModuleDescriptor::LoadModulesForPhase(Step.Phase, Modules, Failures);
		EXPECT_EQ(Failures.Num(), 0);
		EXPECT_EQ(StartupLog(), Step.StartedSoFar) << ELoadingPhase::ToString(Step.Phase);
	}
}

TEST_F(ModuleLoadingTest, GameProcessLeavesEditorAndProgramModulesOut)
{
	struct FCase
	{
		const TCHAR* Name;
		EHostType::Type Type;
		bool bLoaded;
	};
	const FCase Cases[] = {
		{TEXT("HostTest_Runtime"), EHostType::Runtime, true},
		{TEXT("HostTest_RuntimeNoCommandlet"), EHostType::RuntimeNoCommandlet, true},
		{TEXT("HostTest_RuntimeAndProgram"), EHostType::RuntimeAndProgram, true},
		{TEXT("HostTest_CookedOnly"), EHostType::CookedOnly, true},
		{TEXT("HostTest_Developer"), EHostType::Developer, true},
		{TEXT("HostTest_Editor"), EHostType::Editor, false},
		{TEXT("HostTest_EditorNoCommandlet"), EHostType::EditorNoCommandlet, false},
		{TEXT("HostTest_Program"), EHostType::Program, false},
		{TEXT("HostTest_ServerOnly"), EHostType::ServerOnly, true},
		{TEXT("HostTest_ClientOnly"), EHostType::ClientOnly, true},
	};
	TArray<FModuleDescriptor> Modules;
	for (const FCase& Case : Cases)
	{
		Modules.Add(FModuleDescriptor(Register(Case.Name), Case.Type, ELoadingPhase::Default));
	}
	TMap<FName, EModuleLoadResult> Failures;
	FModuleDescriptor::LoadModulesForPhase(ELoadingPhase::Default, Modules, Failures);
	// Modules of the wrong host type are passed over, not counted as failures, although three of
	// the ten stay unloaded.
	EXPECT_EQ(Failures.Num(), 0);
	for (const FCase& Case : Cases)
	{
		// Checks both the descriptor's own answer and what the manager really did, which must
		// agree.
		EXPECT_EQ(FModuleDescriptor(FName(Case.Name), Case.Type).IsLoadedInCurrentConfiguration(), Case.bLoaded) << FString(Case.Name).ToUtf8();
		EXPECT_EQ(FModuleManager::Get().IsModuleLoaded(FName(Case.Name)), Case.bLoaded) << FString(Case.Name).ToUtf8();
	}
}

TEST_F(ModuleLoadingTest, ModuleWithoutInitializerFailsWithTheEngineMessage)
{
	// The missing module comes first, so the other one being loaded shows that a failure does not
	// end the phase. Both descriptors are built without naming a phase and still belong to
	// Default.
	const TArray<FModuleDescriptor> Modules = {
		FModuleDescriptor(FName(TEXT("NoSuchModule"))),
		FModuleDescriptor(Register(TEXT("MissingTest_Present"))),
	};
	TMap<FName, EModuleLoadResult> Failures;
	FModuleDescriptor::LoadModulesForPhase(ELoadingPhase::Default, Modules, Failures);

	ASSERT_EQ(Failures.Num(), 1);
	const EModuleLoadResult* Result = Failures.Find(FName(TEXT("NoSuchModule")));
	ASSERT_NE(Result, nullptr);
	EXPECT_EQ(*Result, EModuleLoadResult::FileNotFound);
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(FName(TEXT("MissingTest_Present"))));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(FName(TEXT("NoSuchModule"))));
	EXPECT_TRUE(FModuleDescriptor::GetLoadFailureMessage(FName(TEXT("NoSuchModule")), *Result).Equals(
		TEXT("The game module 'NoSuchModule' could not be found. Please ensure that this module exists and that it is compiled."), ESearchCase::CaseSensitive));
}

TEST_F(ModuleLoadingTest, InitializerThatMakesNoModuleFailsToInitialize)
{
	// Registered without the fixture's helper, whose initializer makes a real module. Here an
	// initializer exists but returns null, which gives FailedToInitialize, whereas a name with no
	// initializer gives FileNotFound.
	const FName Name(TEXT("NullTest_Empty"));
	FModuleManager::Get().RegisterStaticallyLinkedModule(Name,
		FModuleManager::FInitializeStaticallyLinkedModule::CreateLambda([]() -> IModuleInterface* { return nullptr; }));
	TMap<FName, EModuleLoadResult> Failures;
	FModuleDescriptor::LoadModulesForPhase(ELoadingPhase::Default, {FModuleDescriptor(Name)}, Failures);

	ASSERT_EQ(Failures.Num(), 1);
	EXPECT_EQ(Failures[Name], EModuleLoadResult::FailedToInitialize);
	const FString Message = FModuleDescriptor::GetLoadFailureMessage(Name, EModuleLoadResult::FailedToInitialize);
	EXPECT_TRUE(Message.Contains(TEXT("'NullTest_Empty'"))) << Message.ToUtf8();
	// A successful result has no failure text.
	EXPECT_TRUE(FModuleDescriptor::GetLoadFailureMessage(Name, EModuleLoadResult::Success).IsEmpty());
}

TEST_F(ModuleLoadingTest, FailedPhaseShutsDownWhatStartUpStartedInReverseOrder)
{
	const FName Earlier = Register(TEXT("UnwindTest_Earlier"));
	// Earlier is loaded ahead of the phases and its start is wiped from the log, so the log holds
	// only what the phases start.
	FModuleManager::Get().LoadModule(Earlier);
	StartupLog().Reset();
	const TArray<FModuleDescriptor> Modules = {
		FModuleDescriptor(Earlier, EHostType::Runtime, ELoadingPhase::PreDefault),
		FModuleDescriptor(Register(TEXT("UnwindTest_Early")), EHostType::Runtime, ELoadingPhase::PreDefault),
		FModuleDescriptor(Register(TEXT("UnwindTest_GameA")), EHostType::Runtime, ELoadingPhase::Default),
		FModuleDescriptor(FName(TEXT("UnwindTest_Missing")), EHostType::Runtime, ELoadingPhase::Default),
		FModuleDescriptor(Register(TEXT("UnwindTest_GameB")), EHostType::Runtime, ELoadingPhase::Default),
		FModuleDescriptor(Register(TEXT("UnwindTest_Late")), EHostType::Runtime, ELoadingPhase::PostDefault),
	};
	TMap<FName, EModuleLoadResult> Failures;
	// PreDefault runs in full. In Default, UnwindTest_Missing fails but GameB after it still
	// starts; then PostDefault is not begun, and the three modules started here are shut down,
	// last one first. UnwindTest_Late therefore appears in neither log.
	EXPECT_FALSE(FModuleDescriptor::LoadModulesForPhases({ELoadingPhase::PreDefault, ELoadingPhase::Default, ELoadingPhase::PostDefault}, Modules, Failures));

	ASSERT_EQ(Failures.Num(), 1);
	EXPECT_EQ(Failures[FName(TEXT("UnwindTest_Missing"))], EModuleLoadResult::FileNotFound);
	EXPECT_EQ(StartupLog(), TArray<FString>({TEXT("UnwindTest_Early"), TEXT("UnwindTest_GameA"), TEXT("UnwindTest_GameB")}));
	EXPECT_EQ(ShutdownLog(), TArray<FString>({TEXT("UnwindTest_GameB"), TEXT("UnwindTest_GameA"), TEXT("UnwindTest_Early")}));
	// Loaded before start-up, so not start-up's to shut down.
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(Earlier));
	for (const FModuleDescriptor& Module : Modules)
	{
		EXPECT_EQ(FModuleManager::Get().IsModuleLoaded(Module.Name), Module.Name == Earlier) << Module.Name.ToString().ToUtf8();
	}
}

TEST_F(ModuleLoadingTest, StartUpWithoutFailureKeepsEveryPhaseLoaded)
{
	// The list order is Late, Early, Game, while the modules start in the order of the phases
	// given to LoadModulesForPhases. With no failure nothing is unwound, so ShutdownLog stays
	// empty until TearDown.
	const TArray<FModuleDescriptor> Modules = {
		FModuleDescriptor(Register(TEXT("AllPhasesTest_Late")), EHostType::Runtime, ELoadingPhase::PostDefault),
		FModuleDescriptor(Register(TEXT("AllPhasesTest_Early")), EHostType::Runtime, ELoadingPhase::PreDefault),
		FModuleDescriptor(Register(TEXT("AllPhasesTest_Game")), EHostType::Runtime, ELoadingPhase::Default),
	};
	TMap<FName, EModuleLoadResult> Failures;
	EXPECT_TRUE(FModuleDescriptor::LoadModulesForPhases({ELoadingPhase::PreDefault, ELoadingPhase::Default, ELoadingPhase::PostDefault}, Modules, Failures));
	EXPECT_EQ(Failures.Num(), 0);
	EXPECT_EQ(StartupLog(), TArray<FString>({TEXT("AllPhasesTest_Early"), TEXT("AllPhasesTest_Game"), TEXT("AllPhasesTest_Late")}));
	EXPECT_EQ(ShutdownLog().Num(), 0);
}
