/*
 * Measures four ways of reaching a function: a plain virtual call, a reflected event without a
 * content override, the same event with one, and a multicast broadcast to 1 or 8 listeners.
 * Objects and bindings are created before the timed loops, so their cost stays out of the results.
 */
#include <benchmark/benchmark.h>

#include "ReflectionTestObject.h"
#include "UObject/ContentScript.h"

namespace
{
	struct FVirtualBase
	{
		virtual ~FVirtualBase() = default;
		virtual void NativeEvent(int32 Value) = 0;
	};

	struct FVirtualDerived : FVirtualBase
	{
		int32 Sum = 0;
		virtual void NativeEvent(int32 Value) override { Sum += Value; }
	};

	UClass* ContentClassImplementingTheEvent()
	{
		// Built once and kept in a static, so repeated runs of the benchmark function share one
		// class instead of building the same name again.
		static UClass* Class = FContentClassBuilder(TEXT("BP_BenchmarkEvent"), UReflectionTestObject::StaticClass())
			.Implement(TEXT("NativeEvent"), [](FContentFrame& Frame) { benchmark::DoNotOptimize(Frame.GetParms()); })
			.Build();
		return Class;
	}

	FScriptDelegate Binding(UObject* Object)
	{
		FScriptDelegate Result;
		Result.BindUFunction(Object, FName(TEXT("HandleSignal")));
		return Result;
	}
}

static void BM_DirectVirtualCall(benchmark::State& State)
{
	FVirtualDerived Derived;
	// Read through a volatile so the call cannot be devirtualized away.
	FVirtualBase* volatile Target = &Derived;
	for (auto _ : State)
	{
		Target->NativeEvent(1);
	}
	// Uses the sum, so that the additions in the loop cannot be discarded as dead work.
	benchmark::DoNotOptimize(Derived.Sum);
}
BENCHMARK(BM_DirectVirtualCall);

static void BM_NativeEventWithoutContent(benchmark::State& State)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	for (auto _ : State)
	{
		Object->NativeEvent(1);
		// Emptied on each pass so that recorded values cannot pile up with the iteration count;
		// the reset is part of the measured time.
		Object->NativeEventValues.Reset();
	}
}
BENCHMARK(BM_NativeEventWithoutContent);

static void BM_NativeEventWithContent(benchmark::State& State)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, ContentClassImplementingTheEvent());
	for (auto _ : State)
	{
		Object->NativeEvent(1);
	}
}
BENCHMARK(BM_NativeEventWithContent);

static void BM_Broadcast(benchmark::State& State)
{
	UReflectionTestObject* Source = NewObject<UReflectionTestObject>();
	// One listener object per binding. range(0) is the Arg value, so the two runs broadcast to 1
	// and to 8 bindings.
	for (int64 Index = 0; Index < State.range(0); ++Index)
	{
		Source->OnSignal.Add(Binding(NewObject<UReflectionTestObject>()));
	}
	for (auto _ : State)
	{
		Source->OnSignal.Broadcast();
	}
}
BENCHMARK(BM_Broadcast)->Arg(1)->Arg(8);
