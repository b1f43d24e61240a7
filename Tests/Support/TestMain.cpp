#include <gtest/gtest.h>

#include "UObject/UObjectGlobals.h"

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	// As the engine's pre-initialisation does, before anything uses an object.
	ProcessNewlyLoadedUObjects();
	return RUN_ALL_TESTS();
}
