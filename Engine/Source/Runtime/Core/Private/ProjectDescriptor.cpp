#include "Misc/ProjectDescriptor.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "Misc/FileHelper.h"

namespace
{
	typedef nlohmann::json FJson;

	FString FromUtf8(const std::string& Text)
	{
		FString Result;
		FFileHelper::BufferToString(Result, reinterpret_cast<const uint8*>(Text.data()), static_cast<int32>(Text.size()));
		return Result;
	}

	// nlohmann prefixes its messages with the exception's id, which says nothing to a reader.
	FString DescribeJsonError(const std::exception& Error)
	{
		const std::string Message = Error.what();
		// Cuts after the first "] ", so "[json.exception.parse_error.101] parse error" becomes
		// "parse error". A message without that mark is kept whole.
		const std::string::size_type IdEnd = Message.find("] ");
		return FromUtf8(IdEnd == std::string::npos ? Message : Message.substr(IdEnd + 2));
	}

	// A missing field leaves Out as it is; a field that is no string is an error.
	bool ReadOptionalString(const FJson& Object, const char* Field, FString& Out, FString& OutError)
	{
		const auto Found = Object.find(Field);
		if (Found == Object.end())
		{
			return true;
		}
		if (!Found->is_string())
		{
			OutError = FString::Printf(TEXT("The field '%s' must be a string."), *FString(Field));
			return false;
		}
		Out = FromUtf8(Found->get<std::string>());
		return true;
	}

	// As the engine's names, which are stored as C strings of at most 1024 characters with the end.
	const int32 MaxNameLength = 1023;

	// The module is looked up by an FName; a name it cannot hold would load some other module.
	bool CheckModuleName(const FString& Name, int32 Index, FString& OutError)
	{
		const std::wstring::size_type Nul = Name.GetStdString().find(L'\0');
		if (Nul != std::wstring::npos)
		{
			OutError = FString::Printf(TEXT("Module entry %d has a 'Name' with a NUL character at position %d, which a name cannot hold."), Index, static_cast<int32>(Nul));
			return false;
		}
		if (Name.Len() > MaxNameLength)
		{
			OutError = FString::Printf(TEXT("Module entry %d has a 'Name' of %d characters, but a name holds at most %d."), Index, Name.Len(), MaxNameLength);
			return false;
		}
		return true;
	}

	bool ReadModule(const FJson& Entry, int32 Index, FModuleDescriptor& OutModule, FString& OutError)
	{
		if (!Entry.is_object())
		{
			OutError = FString::Printf(TEXT("Module entry %d is not a JSON object."), Index);
			return false;
		}
		FString Name;
		if (!ReadOptionalString(Entry, "Name", Name, OutError))
		{
			OutError = FString::Printf(TEXT("Module entry %d: %s"), Index, *OutError);
			return false;
		}
		if (Name.IsEmpty())
		{
			OutError = FString::Printf(TEXT("Module entry %d has no 'Name'."), Index);
			return false;
		}
		if (!CheckModuleName(Name, Index, OutError))
		{
			return false;
		}
		FString Type;
		FString LoadingPhase = ELoadingPhase::ToString(ELoadingPhase::Default);
		if (!ReadOptionalString(Entry, "Type", Type, OutError) || !ReadOptionalString(Entry, "LoadingPhase", LoadingPhase, OutError))
		{
			OutError = FString::Printf(TEXT("Module '%s': %s"), *Name, *OutError);
			return false;
		}
		if (Type.IsEmpty())
		{
			OutError = FString::Printf(TEXT("Module '%s' has no 'Type'."), *Name);
			return false;
		}
		OutModule.Name = FName(Name);
		OutModule.Type = EHostType::FromString(*Type);
		if (OutModule.Type == EHostType::Max)
		{
			OutError = FString::Printf(TEXT("Module '%s' has the unknown Type '%s'."), *Name, *Type);
			return false;
		}
		OutModule.LoadingPhase = ELoadingPhase::FromString(*LoadingPhase);
		if (OutModule.LoadingPhase == ELoadingPhase::Max)
		{
			OutError = FString::Printf(TEXT("Module '%s' has the unknown LoadingPhase '%s'."), *Name, *LoadingPhase);
			return false;
		}
		return true;
	}

	bool ReadDescriptor(const FJson& Root, FProjectDescriptor& Out, FString& OutError)
	{
		if (!Root.is_object())
		{
			OutError = TEXT("The descriptor is not a JSON object.");
			return false;
		}
		const auto Version = Root.find("FileVersion");
		// A number such as 1.0 is stored as floating point and is refused here, as is a quoted
		// "1".
		if (Version == Root.end() || !Version->is_number_integer())
		{
			OutError = TEXT("The descriptor has no whole number 'FileVersion'.");
			return false;
		}
		// Compared as a double so that a huge value cannot wrap into the valid range: 4294967297
		// would become 1 if it were narrowed to 32 bits first.
		const double VersionValue = Version->get<double>();
		if (VersionValue < EProjectDescriptorVersion::Initial || VersionValue > EProjectDescriptorVersion::Latest)
		{
			// dump prints the number as JSON text, so even a value too large for an int32 shows
			// correctly in the message.
			OutError = FString::Printf(TEXT("The descriptor's FileVersion %s is not one this engine reads (%d to %d)."),
				*FromUtf8(Version->dump()), static_cast<int32>(EProjectDescriptorVersion::Initial), static_cast<int32>(EProjectDescriptorVersion::Latest));
			return false;
		}
		// The range check above guarantees that this narrowing keeps the value.
		Out.FileVersion = static_cast<int32>(VersionValue);
		if (!ReadOptionalString(Root, "EngineAssociation", Out.EngineAssociation, OutError)
			|| !ReadOptionalString(Root, "Category", Out.Category, OutError)
			|| !ReadOptionalString(Root, "Description", Out.Description, OutError))
		{
			return false;
		}
		const auto Modules = Root.find("Modules");
		if (Modules == Root.end())
		{
			// A project without a Modules field is valid and has an empty list.
			return true;
		}
		if (!Modules->is_array())
		{
			OutError = TEXT("The field 'Modules' must be an array.");
			return false;
		}
		for (size_t Index = 0; Index < Modules->size(); ++Index)
		{
			FModuleDescriptor Module;
			// The first bad entry ends the whole read. Modules already added stay in Out, which is
			// harmless because Read throws its temporary away.
			if (!ReadModule((*Modules)[Index], static_cast<int32>(Index), Module, OutError))
			{
				return false;
			}
			Out.Modules.Add(Module);
		}
		return true;
	}
}

bool FProjectDescriptor::Load(const FString& FileName, FString& OutError)
{
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *FileName))
	{
		OutError = FString::Printf(TEXT("Could not open the project file '%s'."), *FileName);
		return false;
	}
	// Kept apart from OutError so that the detail can be wrapped in a message that names the file.
	FString ReadError;
	if (!Read(Text, ReadError))
	{
		OutError = FString::Printf(TEXT("Could not read the project file '%s': %s"), *FileName, *ReadError);
		return false;
	}
	return true;
}

bool FProjectDescriptor::Read(const FString& Text, FString& OutError)
{
	// Filled in place of this object and copied over only after everything has passed, so fields
	// from an earlier read do not mix with new ones.
	FProjectDescriptor Parsed;
	try
	{
		// parse throws on malformed text. The catch also covers ReadDescriptor, so an exception
		// from reading a value becomes an error message too.
		const FJson Root = FJson::parse(Text.ToUtf8());
		if (!ReadDescriptor(Root, Parsed, OutError))
		{
			return false;
		}
	}
	catch (const std::exception& Error)
	{
		OutError = FString(TEXT("Invalid JSON: ")) + DescribeJsonError(Error);
		return false;
	}
	*this = Parsed;
	return true;
}
