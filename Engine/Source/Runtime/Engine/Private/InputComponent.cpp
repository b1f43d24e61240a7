/*
 * Holds the action bindings of one input component and the delegate that a binding runs. Adding
 * and removing bindings keeps the bPaired flags in step: a binding is paired while its action has
 * both a pressed and a released binding here. The player input reads that flag to let one key at a
 * time hold the action.
 */
#include "Components/InputComponent.h"

void FInputActionUnifiedDelegate::Unbind()
{
	BoundObject.Reset();
	Invoker = nullptr;
	std::memset(MethodStorage, 0, sizeof(MethodStorage));
}

bool FInputActionUnifiedDelegate::IsBound() const
{
	return Invoker && BoundObject.IsValid();
}

bool FInputActionUnifiedDelegate::Execute() const
{
	UObject* Object = BoundObject.Get();
	// The object is looked up once and then used, so a delegate whose object is gone reports false
	// without calling Invoker.
	if (!Object || !Invoker)
	{
		return false;
	}
	Invoker(Object, MethodStorage);
	return true;
}

UInputComponent::UInputComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, bBlockInput(false)
	, Priority(0)
{
}

FInputActionBinding& UInputComponent::AddActionBinding(const FInputActionBinding& Binding)
{
	ActionBindings.Add(Binding);
	FInputActionBinding& Added = ActionBindings.Last();
	Added.bPaired = false;
	if (Binding.KeyEvent != IE_Pressed && Binding.KeyEvent != IE_Released)
	{
		return Added;
	}
	const EInputEvent PairedEvent = Binding.KeyEvent == IE_Pressed ? IE_Released : IE_Pressed;
	// Starting at Num() - 2 skips the binding just added. Adding a released binding after a
	// pressed one of the same action starts at index 0, finds the opposite event and marks both.
	for (int32 BindingIndex = ActionBindings.Num() - 2; BindingIndex >= 0; --BindingIndex)
	{
		FInputActionBinding& Existing = ActionBindings[BindingIndex];
		if (Existing.ActionName != Binding.ActionName)
		{
			continue;
		}
		// A binding of the action that is paired already means the action is paired.
		if (Existing.bPaired)
		{
			Added.bPaired = true;
			break;
		}
		// No break: two bindings of the opposite event may wait for a partner.
		if (Existing.KeyEvent == PairedEvent)
		{
			Existing.bPaired = true;
			Added.bPaired = true;
		}
	}
	return Added;
}

void UInputComponent::ClearActionBindings()
{
	ActionBindings.Reset();
}

void UInputComponent::RemoveActionBinding(const int32 BindingIndex)
{
	if (!ActionBindings.IsValidIndex(BindingIndex))
	{
		return;
	}
	// A copy, because RemoveAt destroys the element while its name, event and flag are still
	// needed below.
	const FInputActionBinding Removed = ActionBindings[BindingIndex];
	ActionBindings.RemoveAt(BindingIndex);
	if (!Removed.bPaired)
	{
		return;
	}
	// The partners lose their pairing unless another binding of the removed event remains.
	const EInputEvent PairedEvent = Removed.KeyEvent == IE_Pressed ? IE_Released : IE_Pressed;
	for (const FInputActionBinding& Binding : ActionBindings)
	{
		if (Binding.ActionName == Removed.ActionName && Binding.KeyEvent == Removed.KeyEvent)
		{
			return;
		}
	}
	for (FInputActionBinding& Binding : ActionBindings)
	{
		if (Binding.ActionName == Removed.ActionName && Binding.KeyEvent == PairedEvent)
		{
			Binding.bPaired = false;
		}
	}
}
