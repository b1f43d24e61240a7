/*
 * Checks how FProjectDescriptor takes in a project's JSON, from text through Read and from disk
 * through Load. Both return success as a bool and explain a refusal in the Error argument, so the
 * tests look at the flag, the message and the fields left in the descriptor. One test loads the
 * real project file from the source tree; the other reads use literals or temporary files written
 * here. Refused input must leave the descriptor as it was, while a successful read must replace
 * its former contents.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CoreMinimal.h"
#include "Misc/Paths.h"
#include "Misc/ProjectDescriptor.h"

namespace
{
	// Each GetPath drops the last part of this source file's path:
	// Tests/Engine/ProjectDescriptorTest.cpp becomes Tests/Engine, then Tests, then the folder
	// that holds Tests. Moving this file to another depth means changing the number of calls.
	FString ProjectFile()
	{
		// The tests run from the build folder; the project's descriptor sits beside the Tests folder.
		return FPaths::GetPath(FPaths::GetPath(FPaths::GetPath(TEXT(__FILE__)))) / FString(TEXT("Varnhollow.uproject"));
	}

	// Reads into a fresh descriptor, so no case sees the result of an earlier one. EXPECT_FALSE
	// lets the helper go on, so the caller still gets the text to compare if a flawed input is
	// accepted.
	FString ReadError(const char* Json)
	{
		FProjectDescriptor Descriptor;
		FString Error;
		EXPECT_FALSE(Descriptor.Read(FString(Json), Error)) << Json;
		return Error;
	}
}

TEST(ProjectDescriptorTest, ProjectFileListsTheGameModuleInTheDefaultPhase)
{
	FProjectDescriptor Descriptor;
	FString Error;
	ASSERT_TRUE(Descriptor.Load(ProjectFile(), Error)) << Error.ToUtf8();
	EXPECT_EQ(Descriptor.FileVersion, 3);
	EXPECT_EQ(Descriptor.EngineAssociation, FString(TEXT("4.17")));
	EXPECT_TRUE(Descriptor.Category.IsEmpty());
	EXPECT_TRUE(Descriptor.Description.IsEmpty());
	// Must stop the test on a mismatch, because the lines below index entry 0.
	ASSERT_EQ(Descriptor.Modules.Num(), 1);
	// Name equality ignores case, so the spelling is compared as a case-sensitive string.
	EXPECT_TRUE(Descriptor.Modules[0].Name.ToString().Equals(TEXT("Varnhollow"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Descriptor.Modules[0].Type, EHostType::Runtime);
	EXPECT_EQ(Descriptor.Modules[0].LoadingPhase, ELoadingPhase::Default);
}

TEST(ProjectDescriptorTest, ReadsEveryTypeAndPhaseAndIgnoresFieldsItDoesNotUse)
{
	FProjectDescriptor Descriptor;
	FString Error;
	ASSERT_TRUE(Descriptor.Read(FString(R"({
		"FileVersion": 1,
		"Description": "Two players, one screen \u00e9",
		"Plugins": [{"Name": "Wwise", "Enabled": true}],
		"Modules": [
			{"Name": "First", "Type": "Runtime"},
			{"Name": "Early", "Type": "RuntimeNoCommandlet", "LoadingPhase": "PreDefault"},
			{"Name": "Late", "Type": "Developer", "LoadingPhase": "PostDefault", "AdditionalDependencies": ["Engine"]},
			{"Name": "Tools", "Type": "Editor", "LoadingPhase": "Default"}
		]
	})"), Error)) << Error.ToUtf8();
	EXPECT_EQ(Descriptor.FileVersion, 1);
	EXPECT_TRUE(Descriptor.EngineAssociation.IsEmpty());
	EXPECT_TRUE(Descriptor.Description.Equals(FString(L"Two players, one screen \u00e9"), ESearchCase::CaseSensitive));
	// The module First gives no LoadingPhase in the JSON, so its row also pins Default as the
	// phase for a missing field.
	const FModuleDescriptor Expected[] = {
		FModuleDescriptor(FName(TEXT("First")), EHostType::Runtime, ELoadingPhase::Default),
		FModuleDescriptor(FName(TEXT("Early")), EHostType::RuntimeNoCommandlet, ELoadingPhase::PreDefault),
		FModuleDescriptor(FName(TEXT("Late")), EHostType::Developer, ELoadingPhase::PostDefault),
		FModuleDescriptor(FName(TEXT("Tools")), EHostType::Editor, ELoadingPhase::Default),
	};
	ASSERT_EQ(Descriptor.Modules.Num(), 4);
	for (int32 Index = 0; Index < Descriptor.Modules.Num(); ++Index)
	{
		EXPECT_EQ(Descriptor.Modules[Index].Name, Expected[Index].Name) << Index;
		EXPECT_EQ(Descriptor.Modules[Index].Type, Expected[Index].Type) << Index;
		EXPECT_EQ(Descriptor.Modules[Index].LoadingPhase, Expected[Index].LoadingPhase) << Index;
	}

	// The same descriptor still holds four modules here. A document without 'Modules' must empty
	// the list, not leave the old entries or append to them.
	ASSERT_TRUE(Descriptor.Read(TEXT("{\"FileVersion\": 3}"), Error));
	EXPECT_EQ(Descriptor.Modules.Num(), 0);
}

TEST(ProjectDescriptorTest, HostTypeNamesReadBackAsTheirTypes)
{
	// Max is left out of the round trip because it is the answer for a name that is no host type,
	// as the checks after the loop show for an unknown, an empty and a null name.
	for (int32 Value = 0; Value < EHostType::Max; ++Value)
	{
		const EHostType::Type Type = static_cast<EHostType::Type>(Value);
		EXPECT_EQ(EHostType::FromString(EHostType::ToString(Type)), Type) << Value;
	}
	EXPECT_EQ(EHostType::FromString(TEXT("Game")), EHostType::Max);
	EXPECT_EQ(EHostType::FromString(TEXT("")), EHostType::Max);
	EXPECT_EQ(EHostType::FromString(nullptr), EHostType::Max);
}

TEST(ProjectDescriptorTest, EachFlawGetsAnErrorThatNamesIt)
{
	// ErrorPart is a fragment that must occur in the message, so the wording around it may change
	// without breaking the table.
	struct FCase
	{
		const char* Json;
		const TCHAR* ErrorPart;
	};
	// The rows go from broken syntax through the root object and its fields to the module entries.
	// Versions 0 and 4 lie just outside what is accepted. 18446744073709551615 is the largest
	// unsigned 64-bit value: cut to 32 bits it would read as -1, and a double would round it up,
	// so the message must keep the digits as written. Entries count from 0, hence "Module entry 1"
	// for the second one.
	const FCase Cases[] = {
		{"", TEXT("Invalid JSON")},
		{"{\"FileVersion\": 3,}", TEXT("Invalid JSON")},
		{"{\"FileVersion\": 3} trailing", TEXT("Invalid JSON")},
		{"[3]", TEXT("not a JSON object")},
		{"{}", TEXT("'FileVersion'")},
		{"{\"FileVersion\": \"3\"}", TEXT("'FileVersion'")},
		{"{\"FileVersion\": 3.5}", TEXT("'FileVersion'")},
		{"{\"FileVersion\": 0}", TEXT("FileVersion 0")},
		{"{\"FileVersion\": 4}", TEXT("FileVersion 4")},
		{"{\"FileVersion\": 18446744073709551615}", TEXT("FileVersion 18446744073709551615")},
		{"{\"FileVersion\": 3, \"EngineAssociation\": 4.17}", TEXT("'EngineAssociation' must be a string")},
		{"{\"FileVersion\": 3, \"Category\": null}", TEXT("'Category' must be a string")},
		{"{\"FileVersion\": 3, \"Modules\": {\"Name\": \"Varnhollow\"}}", TEXT("'Modules' must be an array")},
		{"{\"FileVersion\": 3, \"Modules\": [\"Varnhollow\"]}", TEXT("Module entry 0 is not a JSON object")},
		{"{\"FileVersion\": 3, \"Modules\": [{\"Name\": \"A\", \"Type\": \"Runtime\"}, {\"Type\": \"Runtime\"}]}", TEXT("Module entry 1 has no 'Name'")},
		{"{\"FileVersion\": 3, \"Modules\": [{\"Name\": \"\", \"Type\": \"Runtime\"}]}", TEXT("Module entry 0 has no 'Name'")},
		{"{\"FileVersion\": 3, \"Modules\": [{\"Name\": 7, \"Type\": \"Runtime\"}]}", TEXT("Module entry 0: The field 'Name' must be a string")},
		{"{\"FileVersion\": 3, \"Modules\": [{\"Name\": \"Varnhollow\"}]}", TEXT("Module 'Varnhollow' has no 'Type'")},
		{"{\"FileVersion\": 3, \"Modules\": [{\"Name\": \"Varnhollow\", \"Type\": \"Game\"}]}", TEXT("Module 'Varnhollow' has the unknown Type 'Game'")},
		{"{\"FileVersion\": 3, \"Modules\": [{\"Name\": \"Varnhollow\", \"Type\": \"Runtime\", \"LoadingPhase\": \"Later\"}]}", TEXT("Module 'Varnhollow' has the unknown LoadingPhase 'Later'")},
		{"{\"FileVersion\": 3, \"Modules\": [{\"Name\": \"Varnhollow\", \"Type\": \"Runtime\", \"LoadingPhase\": 1}]}", TEXT("Module 'Varnhollow': The field 'LoadingPhase' must be a string")},
	};
	for (const FCase& Case : Cases)
	{
		const FString Error = ReadError(Case.Json);
		EXPECT_TRUE(Error.Contains(Case.ErrorPart)) << Case.Json << " gave: " << Error.ToUtf8();
	}
}

TEST(ProjectDescriptorTest, FailedReadKeepsWhatTheDescriptorHeld)
{
	FProjectDescriptor Descriptor;
	FString Error;
	ASSERT_TRUE(Descriptor.Read(TEXT("{\"FileVersion\": 3, \"EngineAssociation\": \"4.17\", \"Modules\": [{\"Name\": \"Varnhollow\", \"Type\": \"Runtime\"}]}"), Error));
	// The flaw comes last: version, association and the module Other are all valid, and then the
	// entry 1 is no object. A reader that stored fields as it went would already have overwritten
	// 3 and 4.17.
	EXPECT_FALSE(Descriptor.Read(TEXT("{\"FileVersion\": 2, \"EngineAssociation\": \"5.0\", \"Modules\": [{\"Name\": \"Other\", \"Type\": \"Runtime\"}, 1]}"), Error));
	EXPECT_EQ(Descriptor.FileVersion, 3);
	EXPECT_EQ(Descriptor.EngineAssociation, FString(TEXT("4.17")));
	ASSERT_EQ(Descriptor.Modules.Num(), 1);
	EXPECT_EQ(Descriptor.Modules[0].Name, FName(TEXT("Varnhollow")));
}

TEST(ProjectDescriptorTest, LoadNamesTheFileItCouldNotUse)
{
	// The process id keeps test processes that run side by side out of each other's folder.
	const std::filesystem::path Folder = std::filesystem::temp_directory_path() / ("Varnhollow_ProjectDescriptorTest_" + std::to_string(getpid()));
	std::filesystem::create_directories(Folder);
	const std::filesystem::path Broken = Folder / "Broken.uproject";
	// The unnamed stream is destroyed at the end of the statement, which flushes and closes the
	// file before Load opens it.
	std::ofstream(Broken) << "{\"FileVersion\": 3, \"Modules\": [";
	const std::filesystem::path WithMark = Folder / "WithMark.uproject";
	// The three leading bytes are the UTF-8 byte order mark, which Load must skip, since it is not
	// part of the JSON.
	std::ofstream(WithMark, std::ios::binary) << "\xEF\xBB\xBF{\"FileVersion\": 3}";
	const FString Missing = FString((Folder / "Missing.uproject").string().c_str());

	FProjectDescriptor Descriptor;
	FString Error;
	EXPECT_FALSE(Descriptor.Load(Missing, Error));
	EXPECT_TRUE(Error.Contains(FString(TEXT("Could not open the project file '")) + Missing + TEXT("'"))) << Error.ToUtf8();
	EXPECT_FALSE(Descriptor.Load(FString(Broken.string().c_str()), Error));
	EXPECT_TRUE(Error.Contains(TEXT("Broken.uproject")) && Error.Contains(TEXT("Invalid JSON"))) << Error.ToUtf8();
	// A folder has a path that exists but no text to read; just the refusal is checked, not its
	// wording.
	EXPECT_FALSE(Descriptor.Load(FString(Folder.string().c_str()), Error));
	EXPECT_TRUE(Descriptor.Load(FString(WithMark.string().c_str()), Error)) << Error.ToUtf8();
	EXPECT_EQ(Descriptor.FileVersion, 3);

	// The checks above are all EXPECT, so a failed one still reaches this cleanup.
	std::filesystem::remove_all(Folder);
}

TEST(ProjectDescriptorTest, RefusesModuleNamesThatANameCannotHold)
{
	// 1023 characters is the most a name holds, so this one must pass and the same name with one
	// more M must fail.
	const std::string LongestName(1023, 'M');
	struct FCase
	{
		std::string Name;
		// Null means that the name must be accepted.
		const TCHAR* Error;
	};
	const FCase Cases[] = {
		// Cut at the NUL, this name would load the module Varnhollow.
		{"Varnhollow\\u0000Extra", TEXT("Module entry 0 has a 'Name' with a NUL character at position 10, which a name cannot hold.")},
		{"\\u0000", TEXT("Module entry 0 has a 'Name' with a NUL character at position 0, which a name cannot hold.")},
		{LongestName + "M", TEXT("Module entry 0 has a 'Name' of 1024 characters, but a name holds at most 1023.")},
		{LongestName, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		const std::string Json = "{\"FileVersion\": 3, \"Modules\": [{\"Name\": \"" + Case.Name + "\", \"Type\": \"Runtime\"}]}";
		FProjectDescriptor Descriptor;
		FString Error;
		EXPECT_EQ(Descriptor.Read(FString(Json.c_str()), Error), Case.Error == nullptr) << Case.Name;
		// The whole message is compared, with its case, and an accepted name must leave Error
		// empty.
		EXPECT_EQ(Error.GetStdString(), std::wstring(Case.Error ? Case.Error : TEXT(""))) << Case.Name;
		EXPECT_EQ(Descriptor.Modules.Num(), Case.Error ? 0 : 1) << Case.Name;
	}
}
