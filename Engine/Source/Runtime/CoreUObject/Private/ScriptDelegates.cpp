/*
 * Checks, removes and broadcasts script bindings, each a pair of object and function name. The
 * function is looked up by name at call time, so a binding can outlive its function.
 */
#include "UObject/ScriptDelegates.h"

#include "UObject/Class.h"

bool FScriptDelegate::IsBound() const
{
	UObject* Bound = Object.Get();
	return Bound && !FunctionName.IsNone() && Bound->FindFunction(FunctionName);
}

void FMulticastScriptDelegate::Remove(const UObject* InObject, FName InFunctionName)
{
	FScriptDelegate Binding;
	Binding.BindUFunction(const_cast<UObject*>(InObject), InFunctionName);
	InvocationList.RemoveSingle(Binding);
}

void FMulticastScriptDelegate::RemoveAll(const UObject* InObject)
{
	// The raw object is compared, so bindings to objects already being destroyed can be removed
	// too.
	InvocationList.RemoveAll([InObject](const FScriptDelegate& Binding) { return Binding.GetUObjectEvenIfUnreachable() == InObject; });
}

void FMulticastScriptDelegate::ProcessMulticastDelegate(void* Parameters) const
{
	const int32 Count = InvocationList.Num();
	if (Count == 0)
	{
		return;
	}

	// Handlers may change the list, so walk a copy; up to eight bindings it lives on the stack.
	constexpr int32 InlineCount = 8;
	FScriptDelegate InlineCopy[InlineCount];
	TArray<FScriptDelegate> HeapCopy;
	const FScriptDelegate* Copy = InlineCopy;
	if (Count <= InlineCount)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			InlineCopy[Index] = InvocationList[Index];
		}
	}
	else
	{
		HeapCopy = InvocationList;
		Copy = HeapCopy.GetData();
	}

	// Count was fixed at the start: a binding that a handler adds waits for the next broadcast,
	// and one it removes still runs in this one.
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const FScriptDelegate& Binding = Copy[Index];
		UObject* Object = Binding.GetUObjectEvenIfUnreachable();
		if (!Object || Binding.GetFunctionName().IsNone())
		{
			// Bindings without an object or name are dropped from the live list; the copy being
			// walked stays intact.
			InvocationList.RemoveSingle(Binding);
			continue;
		}
		if (Object->IsPendingKillOrBeingDestroyed())
		{
			continue;
		}
		if (UFunction* Function = Object->FindFunction(Binding.GetFunctionName()))
		{
			Object->ProcessEvent(Function, Parameters);
		}
	}
}
