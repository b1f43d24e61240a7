/*
 * Loads the Varnhollow module through the module manager, unloads it again, and checks the project
 * name and engine directory without setting them first.
 */
#include <cwchar>

#include <gtest/gtest.h>

#include "Misc/App.h"
#include "Modules/ModuleManager.h"

TEST(ModuleFrameTest, RegistersAsThePrimaryGameModule)
{
	FModuleManager& Manager = FModuleManager::Get();
	ASSERT_TRUE(Manager.HasStaticallyLinkedModule(FName(TEXT("Varnhollow"))));

	IModuleInterface* Module = Manager.LoadModule(FName(TEXT("Varnhollow")));
	ASSERT_NE(Module, nullptr);
	EXPECT_TRUE(Module->IsGameModule());
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());
	// Loading twice has to hand back the same object, hence the pointer comparison.
	EXPECT_EQ(Manager.LoadModule(FName(TEXT("Varnhollow"))), Module);

	EXPECT_TRUE(Manager.UnloadModule(FName(TEXT("Varnhollow"))));
	EXPECT_FALSE(Manager.IsModuleLoaded(FName(TEXT("Varnhollow"))));
	// Unloading ends the loaded state only; the static registration outlasts it.
	EXPECT_TRUE(Manager.HasStaticallyLinkedModule(FName(TEXT("Varnhollow"))));
}

TEST(ModuleFrameTest, PresetsTheProjectNameAndEngineDirectory)
{
	EXPECT_STREQ(FApp::GetGameName(), TEXT("Varnhollow"));
	// The sizeof division gives a capacity because the name is an array, not a pointer.
	EXPECT_EQ(sizeof(GInternalGameName) / sizeof(TCHAR), 64u);
	ASSERT_NE(GForeignEngineDir, nullptr);
	EXPECT_STREQ(GForeignEngineDir, TEXT("../../../Engine/"));
}
