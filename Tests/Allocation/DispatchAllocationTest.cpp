/*
 * Checks that raising events and broadcasting to one or eight bindings make no heap allocations.
 * Objects and bindings are made before the counter opens, so that only the dispatch is counted.
 * The last test shows that the counter does notice an allocation, without which the zeros would
 * prove little.
 */
#include <gtest/gtest.h>

#include "CountingAllocator.h"
#include "ReflectionTestObject.h"
#include "UObject/ContentScript.h"

namespace
{
	FScriptDelegate SignalBinding(UObject* Object)
	{
		FScriptDelegate Binding;
		Binding.BindUFunction(Object, FName(TEXT("HandleSignal")));
		return Binding;
	}
}

TEST(DispatchAllocationTest, RaisingEventsAllocatesNothing)
{
	UClass* Class = FContentClassBuilder(TEXT("BP_AllocationEvent"), UReflectionTestObject::StaticClass())
		.Implement(TEXT("ImplementableEvent"), [](FContentFrame& Frame) { static_cast<void>(Frame.GetParms()); })
		.Build();
	ASSERT_NE(Class, nullptr);
	UReflectionTestObject* Native = NewObject<UReflectionTestObject>();
	UReflectionTestObject* Content = NewObject<UReflectionTestObject>(nullptr, Class);
	// Room for 16 values is taken before counting, so that storing one per round would not grow
	// the array in the loop.
	Native->NativeEventValues.Reserve(16);

	FAllocationCounter Counter;
	for (int32 Round = 0; Round < 8; ++Round)
	{
		Native->NativeEvent(Round);
		Native->ImplementableEvent(0.5f);
		Content->ImplementableEvent(0.5f);
	}
	EXPECT_EQ(Counter.GetCount(), 0);
}

TEST(DispatchAllocationTest, BroadcastToUpToEightBindingsAllocatesNothing)
{
	for (const int32 Count : {1, 8})
	{
		UReflectionTestObject* Source = NewObject<UReflectionTestObject>();
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Source->OnSignal.Add(SignalBinding(NewObject<UReflectionTestObject>()));
		}
		// Declared inside the loop, so each count starts after that pass has made its own
		// bindings.
		FAllocationCounter Counter;
		Source->OnSignal.Broadcast();
		Source->OnSignal.Broadcast();
		EXPECT_EQ(Counter.GetCount(), 0) << Count << " bindings";
	}
}

TEST(DispatchAllocationTest, CounterSeesAllocations)
{
	FAllocationCounter Counter;
	TArray<int32> Values;
	Values.Add(1);
	EXPECT_GE(Counter.GetCount(), 1);
}
