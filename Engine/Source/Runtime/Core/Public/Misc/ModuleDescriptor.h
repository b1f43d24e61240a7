#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Modules/ModuleManager.h"
#include "UObject/NameTypes.h"

// Which kinds of process load a module.
namespace EHostType
{
	enum Type
	{
		Runtime,
		RuntimeNoCommandlet,
		RuntimeAndProgram,
		CookedOnly,
		Developer,
		Editor,
		EditorNoCommandlet,
		Program,
		ServerOnly,
		ClientOnly,
		Max,
	};

	// The enumerator of that name, spelled as here; Max for any other text.
	CORE_API Type FromString(const TCHAR* Text);
	CORE_API const TCHAR* ToString(Type Value);
}

enum class EModuleLoadResult
{
	Success,
	// No initializer is registered under the module's name.
	FileNotFound,
	// The initializer made no module.
	FailedToInitialize,
};

// One entry of a descriptor's "Modules" list.
struct CORE_API FModuleDescriptor
{
	FName Name;
	EHostType::Type Type = EHostType::Runtime;
	ELoadingPhase::Type LoadingPhase = ELoadingPhase::Default;

	FModuleDescriptor() = default;
	explicit FModuleDescriptor(FName InName, EHostType::Type InType = EHostType::Runtime, ELoadingPhase::Type InLoadingPhase = ELoadingPhase::Default)
		: Name(InName)
		, Type(InType)
		, LoadingPhase(InLoadingPhase)
	{
	}

	// This process runs as a development game: editor modules and programs stay out.
	bool IsLoadedInCurrentConfiguration() const;

	// Loads, in list order, the modules of the phase that this process runs, and adds the ones
	// that fail to ModuleLoadErrors.
	static void LoadModulesForPhase(ELoadingPhase::Type LoadingPhase, const TArray<FModuleDescriptor>& Modules, TMap<FName, EModuleLoadResult>& ModuleLoadErrors);
	// Loads the phases one after the other, as LoadModulesForPhase does, and stops after the first
	// phase with a failure. Then it shuts down, in reverse order, the modules it started, so that
	// a failed start-up leaves none of them running. False on a failure.
	static bool LoadModulesForPhases(const TArray<ELoadingPhase::Type>& LoadingPhases, const TArray<FModuleDescriptor>& Modules, TMap<FName, EModuleLoadResult>& ModuleLoadErrors);
	// What start-up reports for a module of the project that failed to load.
	static FString GetLoadFailureMessage(FName ModuleName, EModuleLoadResult Result);
};
