/*
 * Runs the registered benchmarks from its own main, so that reflected classes are processed before
 * any benchmark creates objects.
 */
#include <benchmark/benchmark.h>

#include "UObject/UObjectGlobals.h"

int main(int argc, char** argv)
{
	ProcessNewlyLoadedUObjects();
	::benchmark::Initialize(&argc, argv);
	if (::benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	::benchmark::RunSpecifiedBenchmarks();
	::benchmark::Shutdown();
	return 0;
}
