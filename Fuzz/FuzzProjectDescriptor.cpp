// Feeds arbitrary bytes to the project-descriptor reader as the text of a .uproject file.
#include "CoreMinimal.h"
#include "Misc/FileHelper.h"
#include "Misc/ProjectDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	FString Text;
	FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));

	FProjectDescriptor Descriptor;
	Descriptor.FileVersion = EProjectDescriptorVersion::NameHash;
	Descriptor.Category = TEXT("Kept");
	Descriptor.Modules.Add(FModuleDescriptor(FName(TEXT("KeptModule")), EHostType::Editor, ELoadingPhase::PostDefault));
	FString Error;
	if (!Descriptor.Read(Text, Error))
	{
		// A descriptor that fails to read keeps what it held, and says why.
		check(!Error.IsEmpty());
		check(Descriptor.FileVersion == EProjectDescriptorVersion::NameHash);
		check(Descriptor.Category.Equals(TEXT("Kept"), ESearchCase::CaseSensitive));
		check(Descriptor.EngineAssociation.IsEmpty() && Descriptor.Description.IsEmpty());
		check(Descriptor.Modules.Num() == 1 && Descriptor.Modules[0].Name == FName(TEXT("KeptModule")));
		check(Descriptor.Modules[0].Type == EHostType::Editor && Descriptor.Modules[0].LoadingPhase == ELoadingPhase::PostDefault);
		return 0;
	}
	check(Descriptor.FileVersion >= EProjectDescriptorVersion::Initial && Descriptor.FileVersion <= EProjectDescriptorVersion::Latest);
	for (const FModuleDescriptor& Module : Descriptor.Modules)
	{
		check(Module.Type != EHostType::Max && Module.LoadingPhase != ELoadingPhase::Max);
	}
	return 0;
}
