/*
 * Creates, finds and shuts down modules that are linked into the program, and converts loading
 * phases to and from text. LoadModule looks up the initializer registered under a name, runs it
 * and keeps the result in LoadedModules, which GetModule and UnloadModule then search by name.
 * Load order is kept in that list, and shutdown walks it backwards.
 */
#include "Modules/ModuleManager.h"

#include <cwchar>

ELoadingPhase::Type ELoadingPhase::FromString(const TCHAR* Text)
{
	for (int32 Phase = 0; Phase < Max; ++Phase)
	{
		if (std::wcscmp(Text, ToString(static_cast<Type>(Phase))) == 0)
		{
			return static_cast<Type>(Phase);
		}
	}
	// Max doubles as the "no such phase" result; ReadModule checks for it.
	return Max;
}

const TCHAR* ELoadingPhase::ToString(Type Phase)
{
	switch (Phase)
	{
	case PreDefault: return TEXT("PreDefault");
	case Default: return TEXT("Default");
	case PostDefault: return TEXT("PostDefault");
	default: return TEXT("");
	}
}

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Manager;
	return Manager;
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName)
{
	if (IModuleInterface* Loaded = GetModule(InModuleName))
	{
		return Loaded;
	}
	const FInitializeStaticallyLinkedModule* Initializer = StaticallyLinkedModuleInitializers.Find(InModuleName);
	if (!Initializer || !Initializer->IsBound())
	{
		return nullptr;
	}
	std::shared_ptr<FModuleInfo> Info = std::make_shared<FModuleInfo>();
	Info->Name = InModuleName;
	Info->Module.reset(Initializer->Execute());
	if (!Info->Module)
	{
		return nullptr;
	}
	// Listed before StartupModule runs, so a lookup or a second load of this module during its own
	// startup finds it instead of creating another.
	LoadedModules.Add(Info);
	Info->Module->StartupModule();
	return Info->Module.get();
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName) const
{
	for (const std::shared_ptr<FModuleInfo>& Info : LoadedModules)
	{
		if (Info->Name == InModuleName)
		{
			return Info->Module.get();
		}
	}
	return nullptr;
}

bool FModuleManager::UnloadModule(const FName InModuleName)
{
	for (int32 Index = 0; Index < LoadedModules.Num(); ++Index)
	{
		if (LoadedModules[Index]->Name == InModuleName)
		{
			// This copy keeps the module alive through both callbacks once its list entry is gone;
			// GetModule no longer finds it by then.
			std::shared_ptr<FModuleInfo> Info = LoadedModules[Index];
			LoadedModules.RemoveAt(Index);
			Info->Module->PreUnloadCallback();
			Info->Module->ShutdownModule();
			return true;
		}
	}
	return false;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	while (LoadedModules.Num() > 0)
	{
		// Newest first, so a module is shut down before those that were listed ahead of it.
		UnloadModule(LoadedModules.Last()->Name);
	}
}
