#include <benchmark/benchmark.h>

#include "ReflectionTestObject.h"
#include "UObject/ContentScript.h"

namespace
{
	// A content class of NumFunctions functions whose last one implements the native event, so
	// a lookup that walked them would pass every other one first. Built once per count, as the
	// benchmark runs its body several times.
	UClass* ContentClassWithFunctions(int32 NumFunctions)
	{
		static TMap<int32, UClass*> Classes;
		if (UClass* const* Built = Classes.Find(NumFunctions))
		{
			return *Built;
		}
		const FString ClassName = FString::Printf(TEXT("BP_EventRaise%d"), NumFunctions);
		FContentClassBuilder Builder(*ClassName, UReflectionTestObject::StaticClass());
		for (int32 Index = 1; Index < NumFunctions; ++Index)
		{
			Builder.Function(*FString::Printf(TEXT("Helper%d"), Index), nullptr, [](FContentFrame&) {});
		}
		Builder.Implement(TEXT("NativeEvent"), [](FContentFrame& Frame) { benchmark::DoNotOptimize(Frame.GetParms()); });
		return Classes.Add(NumFunctions, Builder.Build());
	}
}

static void BM_EventRaiseByFunctionCount(benchmark::State& State)
{
	UClass* Class = ContentClassWithFunctions(static_cast<int32>(State.range(0)));
	if (!Class)
	{
		State.SkipWithError(FContent::GetLastError().ToUtf8().c_str());
		return;
	}
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, Class);
	for (auto _ : State)
	{
		Object->NativeEvent(1);
	}
	Object->MarkPendingKill();
}
BENCHMARK(BM_EventRaiseByFunctionCount)->Arg(2)->Arg(200);
