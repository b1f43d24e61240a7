#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "CoreMinimal.h"

// A fixture with a folder of its own per test, as the tests run in parallel processes.
class TempDirectoryTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
		Root = std::filesystem::temp_directory_path() / (std::string("Varnhollow_") + Info->test_suite_name() + "_" + Info->name() + "_" + std::to_string(getpid()));
		std::filesystem::remove_all(Root);
		std::filesystem::create_directories(Root);
	}

	virtual void TearDown() override
	{
		std::error_code Error;
		std::filesystem::remove_all(Root, Error);
	}

	FString PathOf(const std::string& Relative) const
	{
		return FString((Root / Relative).string().c_str());
	}

	std::filesystem::path Root;
};
