/*
 * Checks which bindings a multicast script delegate calls, in what order, and which it drops from
 * its list. Bindings pair an object with a function name, and Broadcast passes its arguments to
 * each. Some tests build a class at run time with FContentClassBuilder, so that a script function
 * can record the call or change the delegate during a broadcast.
 */
#include <gtest/gtest.h>

#include "ReflectionTestObject.h"
#include "UObject/ContentScript.h"
#include "UObject/UnrealType.h"

namespace
{
	// Finds the parameter layout of a delegate by its property name, so that a built function can
	// take the same parameters. The name must belong to a multicast delegate property of
	// UReflectionTestObject.
	UFunction* SignatureOf(const TCHAR* DelegateName)
	{
		return CastChecked<UMulticastDelegateProperty>(FindField(UReflectionTestObject::StaticClass(), FName(DelegateName)))->SignatureFunction;
	}

	FScriptDelegate MakeBinding(UObject* Object, const TCHAR* Function)
	{
		FScriptDelegate Binding;
		Binding.BindUFunction(Object, FName(Function));
		return Binding;
	}
}

TEST(MulticastDelegateTest, BroadcastWithoutBindingsDoesNothing)
{
	UReflectionTestObject* Source = NewObject<UReflectionTestObject>();
	Source->OnValue.Broadcast(3);
	Source->OnSignal.Broadcast();
	EXPECT_EQ(Source->OnValue.Num(), 0);
}

TEST(MulticastDelegateTest, BroadcastCallsBindingsInOrderWithTheParameterBlock)
{
	// Static, so the lambda below can use it without a capture. It is reset because it would
	// survive a repeated run in the same process.
	static TArray<FString> Order;
	Order.Reset();
	UClass* Class = FContentClassBuilder(TEXT("BP_Listener"), UReflectionTestObject::StaticClass())
		.Function(TEXT("OnHeard"), SignatureOf(TEXT("OnValue")), [](FContentFrame& Frame) { Order.Add(FString::Printf(TEXT("%s:%d"), *Frame.GetSelf()->GetName(), Frame.GetParm(TEXT("Value")).GetInt())); })
		.Build();
	ASSERT_NE(Class, nullptr);
	UReflectionTestObject* Source = NewObject<UReflectionTestObject>();
	UReflectionTestObject* First = NewObject<UReflectionTestObject>(nullptr, Class, FName(TEXT("First")));
	UReflectionTestObject* Second = NewObject<UReflectionTestObject>(nullptr, Class, FName(TEXT("Second")));
	UReflectionTestObject* Native = NewObject<UReflectionTestObject>(nullptr, UReflectionTestObject::StaticClass(), FName(TEXT("Native")));
	// Second is bound before First, so the result shows the order of binding and not of creation.
	// Native sits between them and records its value in HandledValues instead of Order.
	Source->OnValue.Add(MakeBinding(Second, TEXT("OnHeard")));
	Source->OnValue.Add(MakeBinding(Native, TEXT("HandleValue")));
	Source->OnValue.Add(MakeBinding(First, TEXT("OnHeard")));

	Source->OnValue.Broadcast(5);
	const TArray<FString> Expected = {TEXT("Second:5"), TEXT("First:5")};
	EXPECT_EQ(Order, Expected);
	ASSERT_EQ(Native->HandledValues.Num(), 1);
	EXPECT_EQ(Native->HandledValues[0], 5);
}

TEST(MulticastDelegateTest, FreedBindingsAreDroppedAndBeingDestroyedOnesSkippedAndKept)
{
	UReflectionTestObject* Source = NewObject<UReflectionTestObject>();
	UReflectionTestObject* Freed = NewObject<UReflectionTestObject>();
	UReflectionTestObject* Dying = NewObject<UReflectionTestObject>();
	UReflectionTestObject* Alive = NewObject<UReflectionTestObject>();
	Source->OnValue.Add(MakeBinding(Freed, TEXT("HandleValue")));
	Source->OnValue.Add(MakeBinding(Dying, TEXT("HandleValue")));
	// A binding without a function name cannot be called. It is dropped like the freed one, so
	// four bindings shrink to two.
	Source->OnValue.Add(MakeBinding(Alive, TEXT("")));
	Source->OnValue.Add(MakeBinding(Alive, TEXT("HandleValue")));
	Freed->MarkPendingKill();
	CollectGarbage();
	// Marked after the collection, so Dying is being destroyed but not yet freed. Its binding is
	// skipped but stays in the list.
	Dying->MarkPendingKill();

	Source->OnValue.Broadcast(2);

	EXPECT_EQ(Alive->HandledValues.Num(), 1);
	EXPECT_EQ(Dying->HandledValues.Num(), 0);
	ASSERT_EQ(Source->OnValue.Num(), 2);
	EXPECT_EQ(Source->OnValue.GetInvocationList()[0].GetUObjectEvenIfUnreachable(), Dying);
	EXPECT_EQ(Source->OnValue.GetInvocationList()[1].GetUObjectEvenIfUnreachable(), Alive);
}

TEST(MulticastDelegateTest, HandlerBoundDuringBroadcastRunsFromTheNextOne)
{
	// Static for the same reason as in the order test: the lambda captures nothing.
	static UReflectionTestObject* Source = nullptr;
	static UReflectionTestObject* Late = nullptr;
	UClass* Class = FContentClassBuilder(TEXT("BP_Binder"), UReflectionTestObject::StaticClass())
		.Function(TEXT("BindLate"), nullptr, [](FContentFrame&) {
			FScriptDelegate Binding;
			Binding.BindUFunction(Late, FName(TEXT("HandleSignal")));
			// BindLate runs again in the second broadcast, and AddUnique keeps it from adding Late
			// twice.
			Source->OnSignal.AddUnique(Binding);
		})
		.Build();
	ASSERT_NE(Class, nullptr);
	Source = NewObject<UReflectionTestObject>();
	Late = NewObject<UReflectionTestObject>();
	UReflectionTestObject* Binder = NewObject<UReflectionTestObject>(nullptr, Class);
	Source->OnSignal.Add(MakeBinding(Binder, TEXT("BindLate")));

	Source->OnSignal.Broadcast();
	// Late joined while the first broadcast was under way, so that one does not reach it.
	EXPECT_EQ(Late->SignalCount, 0);
	Source->OnSignal.Broadcast();
	EXPECT_EQ(Late->SignalCount, 1);
}

TEST(MulticastDelegateTest, MoreBindingsThanTheInlineCopyHolds)
{
	UReflectionTestObject* Source = NewObject<UReflectionTestObject>();
	TArray<UReflectionTestObject*> Listeners;
	for (int32 Index = 0; Index < 12; ++Index)
	{
		Listeners.Add(NewObject<UReflectionTestObject>());
		Source->OnValue.Add(MakeBinding(Listeners.Last(), TEXT("HandleValue")));
	}
	// Freeing listeners 3 and 10 leaves 10 of the 12 bindings. Listener 11 comes after both gaps
	// and must still be called exactly once.
	Listeners[3]->MarkPendingKill();
	Listeners[10]->MarkPendingKill();
	CollectGarbage();
	Source->OnValue.Broadcast(1);
	EXPECT_EQ(Source->OnValue.Num(), 10);
	EXPECT_EQ(Listeners[11]->HandledValues.Num(), 1);
}
