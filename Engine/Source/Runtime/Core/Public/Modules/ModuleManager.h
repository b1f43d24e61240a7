/*
 * Keeps a table of functions that create modules, keyed by name, and a list of the modules created
 * from it. Registrant objects fill the table during static initialisation, before main runs, and
 * LoadModule later turns an entry into a running module. The macros at the end are what a module's
 * source uses to declare such a registrant.
 */
#pragma once

#include <memory>

#include "Containers/Map.h"
#include "Delegates/Delegate.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

namespace ELoadingPhase
{
	enum Type
	{
		PreDefault,
		Default,
		PostDefault,
		Max,
	};

	// "PreDefault", "Default" or "PostDefault"; Max for any other text.
	CORE_API Type FromString(const TCHAR* Text);
	CORE_API const TCHAR* ToString(Type Phase);
}

class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	virtual bool IsGameModule() const override { return true; }
};

class CORE_API FModuleManager
{
public:
	DECLARE_DELEGATE_RetVal(IModuleInterface*, FInitializeStaticallyLinkedModule)

	static FModuleManager& Get();

	void RegisterStaticallyLinkedModule(const FName InModuleName, const FInitializeStaticallyLinkedModule& InInitializerDelegate)
	{
		StaticallyLinkedModuleInitializers.Add(InModuleName, InInitializerDelegate);
	}
	bool HasStaticallyLinkedModule(const FName InModuleName) const { return StaticallyLinkedModuleInitializers.Contains(InModuleName); }

	// Creates and starts the module once; null when no initializer is registered under the name.
	IModuleInterface* LoadModule(const FName InModuleName);
	IModuleInterface* GetModule(const FName InModuleName) const;
	bool IsModuleLoaded(const FName InModuleName) const { return GetModule(InModuleName) != nullptr; }
	// Shuts the module down and releases it.
	bool UnloadModule(const FName InModuleName);
	// Unloads every module in the reverse order of loading.
	void UnloadModulesAtShutdown();

private:
	FModuleManager() = default;

	// Owns its module: releasing the last shared reference to the record deletes the module too.
	struct FModuleInfo
	{
		FName Name;
		std::unique_ptr<IModuleInterface> Module;
	};

	TMap<FName, FInitializeStaticallyLinkedModule> StaticallyLinkedModuleInitializers;
	// Kept in loading order, which the shutdown in reverse relies on.
	TArray<std::shared_ptr<FModuleInfo>> LoadedModules;
};

// Registers a module's initializer at static initialisation, as a monolithic build does.
template<typename ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const ANSICHAR* InModuleName)
	{
		// Binds this object by raw pointer, so the registrant must live as long as the manager may
		// call it; the macro below gives it static storage for that reason.
		FModuleManager::FInitializeStaticallyLinkedModule InitializerDelegate =
			FModuleManager::FInitializeStaticallyLinkedModule::CreateRaw(this, &FStaticallyLinkedModuleRegistrant<ModuleClass>::InitializeModule);
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), InitializerDelegate);
	}

	IModuleInterface* InitializeModule()
	{
		// Made with new, so whoever receives the pointer must take ownership.
		return new ModuleClass();
	}
};

// The name is used twice, pasted into the variable's identifier and as the registered string, so
// it must be a plain identifier without quotes.
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(#ModuleName);

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

// Defines two global variables, so a program can use it only once. GameName is a string literal of
// at most 63 characters, as the array also holds the terminator.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) \
	TCHAR GInternalGameName[64] = TEXT(GameName); \
	const TCHAR* GForeignEngineDir = TEXT("../../../Engine/"); \
	IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName)
