/*
 * Tests what a multicast broadcast does with its bindings: the order they run in, the value they
 * receive, and what happens when objects are freed, start dying, or are bound or removed while
 * handlers run. Content classes built at run time supply handlers that write to static storage,
 * which the tests read afterwards. In the fixture, Listen binds a new listener, Broadcast clears
 * the log, fires and returns who heard it, and BoundObjects reads who is still bound. Comparing
 * the last two separates a binding that was skipped from one that was dropped.
 */
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "ReflectionTestObject.h"
#include "UObject/ContentScript.h"
#include "UObject/UnrealType.h"

namespace
{
	// Lets a content handler be declared with the same parameters as a delegate. The name must
	// belong to a multicast delegate property of UReflectionTestObject, because the result is
	// dereferenced at once.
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
	// The calls are the check here: with an empty invocation list both forms, with and without a
	// parameter, must simply return.
	Source->OnValue.Broadcast(3);
	Source->OnSignal.Broadcast();
	EXPECT_EQ(Source->OnValue.Num(), 0);
}

TEST(MulticastDelegateTest, BroadcastCallsBindingsInOrderWithTheParameterBlock)
{
	// Static so that the captureless handler can reach it. It outlives the test, hence the Reset
	// before use.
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
	// Second is bound before First although it was created later, so the expected order can only
	// come from binding. The native handler sits between them and gets the same value, 5, through
	// its own function.
	Source->OnValue.Add(MakeBinding(Second, TEXT("OnHeard")));
	Source->OnValue.Add(MakeBinding(Native, TEXT("HandleValue")));
	Source->OnValue.Add(MakeBinding(First, TEXT("OnHeard")));

	Source->OnValue.Broadcast(5);
	const TArray<FString> Expected = {TEXT("Second:5"), TEXT("First:5")};
	EXPECT_EQ(Order, Expected);
	ASSERT_EQ(Native->HandledValues.Num(), 1);
	EXPECT_EQ(Native->HandledValues[0], 5);
}

TEST(MulticastDelegateTest, HandlerBoundDuringBroadcastRunsFromTheNextOne)
{
	// The handler captures nothing and reads these only when it runs, so they can be filled in
	// after the class is built but must be set before the first broadcast.
	static UReflectionTestObject* Source = nullptr;
	static UReflectionTestObject* Late = nullptr;
	UClass* Class = FContentClassBuilder(TEXT("BP_Binder"), UReflectionTestObject::StaticClass())
		.Function(TEXT("BindLate"), nullptr, [](FContentFrame&) {
			FScriptDelegate Binding;
			Binding.BindUFunction(Late, FName(TEXT("HandleSignal")));
			// BindLate runs in both broadcasts; AddUnique keeps the second run from binding the
			// same handler twice.
			Source->OnSignal.AddUnique(Binding);
		})
		.Build();
	ASSERT_NE(Class, nullptr);
	Source = NewObject<UReflectionTestObject>();
	Late = NewObject<UReflectionTestObject>();
	UReflectionTestObject* Binder = NewObject<UReflectionTestObject>(nullptr, Class);
	Source->OnSignal.Add(MakeBinding(Binder, TEXT("BindLate")));

	Source->OnSignal.Broadcast();
	// The binding is in the list by now, but the broadcast that added it did not reach it. The
	// second broadcast does, which gives a count of 1.
	EXPECT_EQ(Late->SignalCount, 0);
	Source->OnSignal.Broadcast();
	EXPECT_EQ(Late->SignalCount, 1);
}

namespace
{
	// Listeners of a content class whose handler records who heard the broadcast, in order, and
	// then runs what the test gives it for that listener.
	class MulticastBroadcastTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			Heard().Reset();
			Reactions().clear();
			Source = NewObject<UReflectionTestObject>();
		}

		virtual void TearDown() override
		{
			// The reactions capture the fixture and raw object pointers, so they must not outlive
			// the test.
			Reactions().clear();
		}

		static TArray<UObject*>& Heard()
		{
			static TArray<UObject*> Objects;
			return Objects;
		}

		static std::map<UObject*, std::function<void()>>& Reactions()
		{
			static std::map<UObject*, std::function<void()>> Map;
			return Map;
		}

		UReflectionTestObject* Listen()
		{
			// Built on the first call and shared by later listeners, across tests too. That is why
			// the log and the reactions are keyed by object and not by class.
			static UClass* Class = FContentClassBuilder(TEXT("BP_BroadcastListener"), UReflectionTestObject::StaticClass())
				.Function(TEXT("OnHeard"), SignatureOf(TEXT("OnValue")), [](FContentFrame& Frame) {
					Heard().Add(Frame.GetSelf());
					// A lookup with find adds no entry; indexing the map would insert an empty
					// function for a listener without a reaction, and calling that throws.
					const auto Reaction = Reactions().find(Frame.GetSelf());
					if (Reaction != Reactions().end())
					{
						Reaction->second();
					}
				})
				.Build();
			UReflectionTestObject* Listener = NewObject<UReflectionTestObject>(nullptr, Class);
			Source->OnValue.Add(MakeBinding(Listener, TEXT("OnHeard")));
			return Listener;
		}

		TArray<UObject*> Broadcast()
		{
			Heard().Reset();
			Source->OnValue.Broadcast(7);
			// Returned by value, so a later Reset of the shared log leaves this result as it was.
			return Heard();
		}

		TArray<UObject*> BoundObjects() const
		{
			TArray<UObject*> Objects;
			for (const FScriptDelegate& Binding : Source->OnValue.GetInvocationList())
			{
				// Dying objects have to show up here, or a binding that was kept but skipped would
				// look like one that was lost.
				Objects.Add(Binding.GetUObjectEvenIfUnreachable());
			}
			return Objects;
		}

		UReflectionTestObject* Source = nullptr;
	};
}

TEST_F(MulticastBroadcastTest, GoneBindingsAreDroppedAndDyingOnesSkippedAndKept)
{
	UReflectionTestObject* Freed = Listen();
	UReflectionTestObject* PendingKill = Listen();
	UReflectionTestObject* BegunDestroy = Listen();
	UReflectionTestObject* Unnamed = NewObject<UReflectionTestObject>();
	Source->OnValue.Add(MakeBinding(Unnamed, TEXT("")));
	UReflectionTestObject* Alive = Listen();
	// Freed has to be collected before the other two are marked; otherwise the same collection
	// would free them as well.
	Freed->MarkPendingKill();
	CollectGarbage();
	PendingKill->MarkPendingKill();
	BegunDestroy->ConditionalBeginDestroy();

	EXPECT_EQ(Broadcast(), TArray<UObject*>({Alive}));
	EXPECT_EQ(BoundObjects(), TArray<UObject*>({PendingKill, BegunDestroy, Alive}));
	// The second round shows that the state is stable: dying objects are passed over again and
	// their bindings stay.
	EXPECT_EQ(Broadcast(), TArray<UObject*>({Alive}));
	EXPECT_EQ(BoundObjects(), TArray<UObject*>({PendingKill, BegunDestroy, Alive}));
}

TEST_F(MulticastBroadcastTest, BindingsRemovedByAHandlerStillRunInThatBroadcastOnly)
{
	UReflectionTestObject* First = Listen();
	UReflectionTestObject* Second = Listen();
	UReflectionTestObject* Third = Listen();
	// First runs ahead of the two listeners it unbinds, one by object and function, the other by
	// object alone.
	Reactions()[First] = [this, Second, Third]() {
		Source->OnValue.Remove(Second, FName(TEXT("OnHeard")));
		Source->OnValue.RemoveAll(Third);
	};

	// Removal changes the list at once but not the broadcast under way: all three are heard, only
	// First stays bound, and the next round reaches First alone.
	EXPECT_EQ(Broadcast(), TArray<UObject*>({First, Second, Third}));
	EXPECT_EQ(BoundObjects(), TArray<UObject*>({First}));
	EXPECT_EQ(Broadcast(), TArray<UObject*>({First}));
}

TEST_F(MulticastBroadcastTest, AnObjectThatStartsDyingDuringTheBroadcastIsSkippedAndKept)
{
	UReflectionTestObject* First = Listen();
	UReflectionTestObject* Killed = Listen();
	UReflectionTestObject* Destroyed = Listen();
	UReflectionTestObject* Last = Listen();
	Reactions()[First] = [Killed, Destroyed]() {
		Killed->MarkPendingKill();
		Destroyed->ConditionalBeginDestroy();
	};

	// Unlike a removal, dying takes effect within the running broadcast, so each object's state
	// matters at its own turn. Both bindings remain because no collection has freed the objects.
	EXPECT_EQ(Broadcast(), TArray<UObject*>({First, Last}));
	EXPECT_EQ(BoundObjects(), TArray<UObject*>({First, Killed, Destroyed, Last}));
}

TEST_F(MulticastBroadcastTest, ANewObjectInTheSlotOfAFreedOneIsNotReached)
{
	UReflectionTestObject* Freed = Listen();
	UReflectionTestObject* Alive = Listen();
	// Read now, since the object's memory is gone after the collection.
	const int32 Slot = Freed->GetUniqueID();
	Freed->MarkPendingKill();
	CollectGarbage();
	// Objects freed by the same collection may take their slots back first.
	UReflectionTestObject* Reuser = nullptr;
	for (int32 Attempt = 0; Attempt < 100000 && !Reuser; ++Attempt)
	{
		// Candidates are of the listener class and so have OnHeard; a binding that matched by slot
		// alone would call the handler and show up in the log.
		UReflectionTestObject* Candidate = NewObject<UReflectionTestObject>(nullptr, Alive->GetClass());
		if (Candidate->GetUniqueID() == Slot)
		{
			Reuser = Candidate;
		}
	}
	ASSERT_NE(Reuser, nullptr);

	EXPECT_EQ(Broadcast(), TArray<UObject*>({Alive}));
	EXPECT_EQ(BoundObjects(), TArray<UObject*>({Alive}));
}

TEST_F(MulticastBroadcastTest, MoreBindingsThanTheInlineCopyHoldsRunInTheirOrder)
{
	TArray<UReflectionTestObject*> Listeners;
	for (int32 Index = 0; Index < 12; ++Index)
	{
		Listeners.Add(Listen());
	}
	Listeners[3]->MarkPendingKill();
	Listeners[10]->MarkPendingKill();
	CollectGarbage();
	UReflectionTestObject* Removed = Listeners[6];
	Reactions()[Listeners[5]] = [this, Removed]() { Source->OnValue.RemoveAll(Removed); };
	TArray<UObject*> Expected;
	// Listeners 3 and 10 are freed beforehand, leaving ten of the twelve. Listener 6 is unbound by
	// 5 just before its turn and still runs, so it leaves the expected list only after the first
	// broadcast, with nine remaining.
	for (const int32 Index : {0, 1, 2, 4, 5, 6, 7, 8, 9, 11})
	{
		Expected.Add(Listeners[Index]);
	}

	EXPECT_EQ(Broadcast(), Expected);
	Expected.Remove(Removed);
	EXPECT_EQ(BoundObjects(), Expected);
	EXPECT_EQ(Broadcast(), Expected);
}
