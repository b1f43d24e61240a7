#include "Misc/ModuleDescriptor.h"

#include <cwchar>

EHostType::Type EHostType::FromString(const TCHAR* Text)
{
	if (!Text)
	{
		return Max;
	}
	// Relies on the enumerators running from 0 to Max without gaps. The match is case-sensitive,
	// so "editor" gives Max, which ReadModule reports as an unknown type.
	for (int32 Value = 0; Value < Max; ++Value)
	{
		if (std::wcscmp(Text, ToString(static_cast<Type>(Value))) == 0)
		{
			return static_cast<Type>(Value);
		}
	}
	return Max;
}

const TCHAR* EHostType::ToString(Type Value)
{
	switch (Value)
	{
	case Runtime: return TEXT("Runtime");
	case RuntimeNoCommandlet: return TEXT("RuntimeNoCommandlet");
	case RuntimeAndProgram: return TEXT("RuntimeAndProgram");
	case CookedOnly: return TEXT("CookedOnly");
	case Developer: return TEXT("Developer");
	case Editor: return TEXT("Editor");
	case EditorNoCommandlet: return TEXT("EditorNoCommandlet");
	case Program: return TEXT("Program");
	case ServerOnly: return TEXT("ServerOnly");
	case ClientOnly: return TEXT("ClientOnly");
	default: return TEXT("");
	}
}

bool FModuleDescriptor::IsLoadedInCurrentConfiguration() const
{
	// Host types not listed here do load, so a new enumerator is loaded unless it joins the false
	// cases.
	switch (Type)
	{
	case EHostType::Editor:
	case EHostType::EditorNoCommandlet:
	case EHostType::Program:
	case EHostType::Max:
		return false;
	default:
		return true;
	}
}

void FModuleDescriptor::LoadModulesForPhase(ELoadingPhase::Type LoadingPhase, const TArray<FModuleDescriptor>& Modules, TMap<FName, EModuleLoadResult>& ModuleLoadErrors)
{
	FModuleManager& ModuleManager = FModuleManager::Get();
	for (const FModuleDescriptor& Module : Modules)
	{
		if (Module.LoadingPhase != LoadingPhase || !Module.IsLoadedInCurrentConfiguration())
		{
			continue;
		}
		// A module that is already loaded is returned as it is, so repeating a phase does not
		// start it twice.
		if (ModuleManager.LoadModule(Module.Name))
		{
			continue;
		}
		// LoadModule returns null both when no initializer is linked and when the initializer made
		// nothing; this check tells the two apart. One failure does not stop the modules after it.
		ModuleLoadErrors.Add(Module.Name, ModuleManager.HasStaticallyLinkedModule(Module.Name) ? EModuleLoadResult::FailedToInitialize : EModuleLoadResult::FileNotFound);
	}
}

bool FModuleDescriptor::LoadModulesForPhases(const TArray<ELoadingPhase::Type>& LoadingPhases, const TArray<FModuleDescriptor>& Modules, TMap<FName, EModuleLoadResult>& ModuleLoadErrors)
{
	FModuleManager& ModuleManager = FModuleManager::Get();
	TArray<FName> Started;
	for (const ELoadingPhase::Type LoadingPhase : LoadingPhases)
	{
		TArray<FName> NotYetLoaded;
		for (const FModuleDescriptor& Module : Modules)
		{
			if (Module.LoadingPhase == LoadingPhase && !ModuleManager.IsModuleLoaded(Module.Name))
			{
				NotYetLoaded.AddUnique(Module.Name);
			}
		}
		LoadModulesForPhase(LoadingPhase, Modules, ModuleLoadErrors);
		for (const FName& Name : NotYetLoaded)
		{
			if (ModuleManager.IsModuleLoaded(Name))
			{
				Started.Add(Name);
			}
		}
		if (ModuleLoadErrors.Num() > 0)
		{
			for (int32 Index = Started.Num() - 1; Index >= 0; --Index)
			{
				ModuleManager.UnloadModule(Started[Index]);
			}
			return false;
		}
	}
	return true;
}

FString FModuleDescriptor::GetLoadFailureMessage(FName ModuleName, EModuleLoadResult Result)
{
	const FString Name = ModuleName.ToString();
	switch (Result)
	{
	case EModuleLoadResult::Success:
		return FString();
	case EModuleLoadResult::FileNotFound:
		return FString::Printf(TEXT("The game module '%s' could not be found. Please ensure that this module exists and that it is compiled."), *Name);
	default:
		return FString::Printf(TEXT("The game module '%s' was found, but its initializer made no module."), *Name);
	}
}
