#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/ModuleDescriptor.h"

namespace EProjectDescriptorVersion
{
	enum Type
	{
		Invalid = 0,
		Initial = 1,
		NameHash = 2,
		ProjectPluginUnification = 3,
		Latest = ProjectPluginUnification,
	};
}

// The contents of a .uproject file. Fields that this engine does not use are ignored, so
// descriptors written by other versions still load.
struct CORE_API FProjectDescriptor
{
	int32 FileVersion = EProjectDescriptorVersion::Invalid;
	FString EngineAssociation;
	FString Category;
	FString Description;
	TArray<FModuleDescriptor> Modules;

	// On failure OutError says why, naming the file, and the descriptor keeps what it held.
	bool Load(const FString& FileName, FString& OutError);
	// Reads the descriptor from JSON text.
	bool Read(const FString& Text, FString& OutError);
};
