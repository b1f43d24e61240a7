#pragma once

#include <cstring>

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "UObject/WeakObjectPtr.h"
#include "InputComponent.generated.h"

// A handler bound to an object's member function. The object is held weakly: once it is
// destroyed the binding runs nothing. Copying it never allocates.
struct ENGINE_API FInputActionUnifiedDelegate
{
	template<class UserClass>
	void BindDelegate(UserClass* Object, void (UserClass::*Func)())
	{
		typedef void (UserClass::*FMethodPtr)();
		static_assert(sizeof(FMethodPtr) <= sizeof(MethodStorage), "member function pointer does not fit");
		Unbind();
		if (!Object || !Func)
		{
			return;
		}
		BoundObject = Object;
		std::memcpy(MethodStorage, &Func, sizeof(FMethodPtr));
		Invoker = [](UObject* Target, const void* Storage)
		{
			FMethodPtr Method;
			std::memcpy(&Method, Storage, sizeof(FMethodPtr));
			(static_cast<UserClass*>(Target)->*Method)();
		};
	}

	void Unbind();
	bool IsBound() const;
	UObject* GetUObject() const { return BoundObject.Get(); }
	// Runs the handler when the object is still alive; false when nothing ran.
	bool Execute() const;

private:
	typedef void (*FInvoker)(UObject* Target, const void* Storage);

	FWeakObjectPtr BoundObject;
	FInvoker Invoker = nullptr;
	alignas(void*) unsigned char MethodStorage[2 * sizeof(void*)] = {};
};

struct ENGINE_API FInputBinding
{
	uint8 bConsumeInput : 1;
	uint8 bExecuteWhenPaused : 1;

	FInputBinding()
		: bConsumeInput(true)
		, bExecuteWhenPaused(false)
	{
	}
};

struct ENGINE_API FInputActionBinding : public FInputBinding
{
	FName ActionName;
	EInputEvent KeyEvent;
	FInputActionUnifiedDelegate ActionDelegate;

	FInputActionBinding()
		: KeyEvent(IE_Pressed)
		, bPaired(false)
	{
	}

	FInputActionBinding(const FName InActionName, const EInputEvent InKeyEvent)
		: ActionName(InActionName)
		, KeyEvent(InKeyEvent)
		, bPaired(false)
	{
	}

	// A pressed and a released binding of one action on one component are paired.
	bool IsPaired() const { return bPaired; }

private:
	bool bPaired;

	friend class UInputComponent;
};

// Action bindings of an actor. A player controller's input pass offers it the key events of
// the keys mapped to each bound action.
UCLASS(Transient, BlueprintType)
class ENGINE_API UInputComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UInputComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Components below this one on an input stack receive nothing.
	uint8 bBlockInput : 1;
	// Place on a player controller's stack of pushed components: higher is nearer the top.
	int32 Priority;

	FInputActionBinding& AddActionBinding(const FInputActionBinding& Binding);

	template<class UserClass>
	FInputActionBinding& BindAction(const FName ActionName, const EInputEvent KeyEvent, UserClass* Object, void (UserClass::*Func)())
	{
		FInputActionBinding Binding(ActionName, KeyEvent);
		Binding.ActionDelegate.BindDelegate(Object, Func);
		return AddActionBinding(Binding);
	}

	void ClearActionBindings();
	void RemoveActionBinding(const int32 BindingIndex);
	int32 GetNumActionBindings() const { return ActionBindings.Num(); }
	FInputActionBinding& GetActionBinding(const int32 BindingIndex) { return ActionBindings[BindingIndex]; }
	const FInputActionBinding& GetActionBinding(const int32 BindingIndex) const { return ActionBindings[BindingIndex]; }

private:
	TArray<FInputActionBinding> ActionBindings;
};
