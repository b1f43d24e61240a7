#include "GameFramework/PlayerInput.h"

#include "Misc/ConfigCacheIni.h"

namespace
{
	const TCHAR* const InputSettingsSection = TEXT("/Script/Engine.InputSettings");
}

bool UPlayerInput::FActionKeyDetails::MapsKey(const FKey& Key) const
{
	for (const FInputActionKeyMapping& Mapping : Actions)
	{
		if (Mapping.Key == Key)
		{
			return true;
		}
	}
	return false;
}

UPlayerInput::UPlayerInput(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, bProcessingInput(false)
{
}

void UPlayerInput::PostInitProperties()
{
	Super::PostInitProperties();

	// Templates do not load the configured mappings.
	if (!IsTemplate())
	{
		ForceRebuildingKeyMaps(true);
	}
}

void UPlayerInput::AddActionMapping(const FInputActionKeyMapping& KeyMapping)
{
	if (KeyMapping.ActionName.IsNone() || !KeyMapping.Key.IsValid())
	{
		return;
	}
	// The action's details hold exactly the action's mappings, so they tell whether this one is known.
	FActionKeyDetails* Details = FindActionDetails(KeyMapping.ActionName);
	if (Details && Details->MapsKey(KeyMapping.Key))
	{
		return;
	}
	if (!Details)
	{
		ActionKeyMapIndices.Add(KeyMapping.ActionName, ActionKeyMap.Num());
		Details = &ActionKeyMap[ActionKeyMap.AddDefaulted()];
		Details->ActionName = KeyMapping.ActionName;
	}
	ActionMappings.Add(KeyMapping);
	Details->Actions.Add(KeyMapping);
}

void UPlayerInput::RemoveActionMapping(const FInputActionKeyMapping& KeyMapping)
{
	if (ActionMappings.RemoveSingle(KeyMapping) == 0)
	{
		return;
	}
	if (FActionKeyDetails* Details = FindActionDetails(KeyMapping.ActionName))
	{
		Details->Actions.RemoveSingle(KeyMapping);
		// A key that no longer maps to the action cannot end its hold through a release, so the
		// hold ends here.
		if (Details->CapturingKey == KeyMapping.Key)
		{
			Details->CapturingKey = EKeys::Invalid;
		}
	}
}

const TArray<FInputActionKeyMapping>& UPlayerInput::GetKeysForAction(const FName ActionName) const
{
	// Static, so that a reference can be returned for an action without mappings.
	static const TArray<FInputActionKeyMapping> NoMappings;
	const FActionKeyDetails* Details = FindActionDetails(ActionName);
	return Details ? Details->Actions : NoMappings;
}

void UPlayerInput::ForceRebuildingKeyMaps(const bool bRestoreDefaults)
{
	if (bRestoreDefaults)
	{
		LoadConfiguredActionMappings();
	}
	const TArray<FInputActionKeyMapping> Mappings = ActionMappings;
	ActionMappings.Reset();
	ActionKeyMap.Reset();
	ActionKeyMapIndices.Empty();
	for (const FInputActionKeyMapping& Mapping : Mappings)
	{
		AddActionMapping(Mapping);
	}
}

void UPlayerInput::LoadConfiguredActionMappings()
{
	ActionMappings.Reset();
	if (!GConfig || GInputIni.IsEmpty())
	{
		return;
	}
	TArray<FString> Values;
	GConfig->GetArray(InputSettingsSection, TEXT("ActionMappings"), Values, GInputIni);
	for (const FString& Value : Values)
	{
		// A malformed entry, or one naming an unknown key, is skipped.
		TMap<FString, FString> Members;
		if (!FConfigCacheIni::ParseStructValue(Value, Members))
		{
			continue;
		}
		const FString* ActionName = Members.Find(TEXT("ActionName"));
		const FString* KeyName = Members.Find(TEXT("Key"));
		if (!ActionName || !KeyName || ActionName->IsEmpty() || KeyName->IsEmpty())
		{
			continue;
		}
		// Repeated mappings are dropped as the key maps are rebuilt from these.
		ActionMappings.Add(FInputActionKeyMapping{FName(**ActionName), FKey(FName(**KeyName))});
	}
}

bool UPlayerInput::InputKey(FKey Key, EInputEvent Event, float /*AmountDepressed*/, bool /*bGamepad*/)
{
	if (!Key.IsValid() || (Event != IE_Pressed && Event != IE_Released && Event != IE_Repeat && Event != IE_DoubleClick))
	{
		return false;
	}
	if (PendingEvents.Num() >= MaxQueuedEvents)
	{
		return false;
	}
	// PressedKeys follows the newest queued event, so it can be ahead of what the handlers have
	// seen. A repeat leaves it unchanged.
	if (Event == IE_Pressed || Event == IE_DoubleClick)
	{
		PressedKeys.AddUnique(Key);
	}
	else if (Event == IE_Released)
	{
		PressedKeys.RemoveSingle(Key);
	}
	PendingEvents.Add(FKeyEvent{Key, Event});
	return true;
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, const float /*DeltaTime*/, const bool bGamePaused)
{
	// A handler that starts another pass would reorder events; it waits for the next frame.
	if (bProcessingInput)
	{
		return;
	}
	bProcessingInput = true;

	PassEvents.Reset();
	// The queue is moved out first, so keys that arrive while handlers run wait for the next pass.
	PassEvents.Append(PendingEvents);
	PendingEvents.Reset();
	PassDispatches.Reset();
	ReleaseStaleCaptures();
	for (FActionKeyDetails& Details : ActionKeyMap)
	{
		// Event indices restart at 0 in each pass; a decision left from the previous pass would be
		// taken for one of this pass.
		Details.DecidedEventIndex = INDEX_NONE;
	}

	// Every decision is taken before any handler runs, so handlers that change bindings, the
	// stack or the mappings cannot disturb the pass; they see the changes in the next one.
	for (int32 EventIndex = 0; EventIndex < PassEvents.Num(); ++EventIndex)
	{
		const FKeyEvent& KeyEvent = PassEvents[EventIndex];
		// The last component in the stack is the top one and sees the event first.
		for (int32 StackIndex = InputComponentStack.Num() - 1; StackIndex >= 0; --StackIndex)
		{
			const UInputComponent* Component = InputComponentStack[StackIndex];
			if (!Component || Component->IsPendingKillOrBeingDestroyed())
			{
				continue;
			}
			bool bConsumed = false;
			for (int32 BindingIndex = 0; BindingIndex < Component->GetNumActionBindings(); ++BindingIndex)
			{
				const FInputActionBinding& Binding = Component->GetActionBinding(BindingIndex);
				FActionKeyDetails* Details = FindActionDetails(Binding.ActionName);
				if (!Details || !Details->MapsKey(KeyEvent.Key))
				{
					continue;
				}
				// Set before the event type is compared: a consuming binding for the pressed event
				// also keeps the key's release from the components below. It consumes even when
				// the pause stops its handler.
				bConsumed = bConsumed || Binding.bConsumeInput;
				if (Binding.KeyEvent != KeyEvent.Event)
				{
					continue;
				}
				const bool bWillRun = !bGamePaused || Binding.bExecuteWhenPaused;
				// Unpaired bindings skip the hold rules, so two keys mapped to one action can both
				// trigger them.
				if (Binding.IsPaired() && !PassesPairing(*Details, KeyEvent, EventIndex, bWillRun))
				{
					continue;
				}
				PassDispatches.Add(FPendingDispatch{Binding.ActionDelegate, bWillRun});
			}
			// Checked after the component's last binding, so consuming an event does not stop the
			// other bindings of the same component.
			if (bConsumed || Component->bBlockInput)
			{
				break;
			}
		}
	}

	for (int32 Index = 0; Index < PassDispatches.Num(); ++Index)
	{
		if (PassDispatches[Index].bRun)
		{
			PassDispatches[Index].Delegate.Execute();
		}
	}
	PassDispatches.Reset();
	PassEvents.Reset();
	bProcessingInput = false;
}

bool UPlayerInput::PassesPairing(FActionKeyDetails& Details, const FKeyEvent& KeyEvent, int32 EventIndex, bool bWillRun)
{
	// The first paired binding decides for the whole event and later ones reuse the answer.
	// Without this, a release would clear CapturingKey for the first binding and then fail for the
	// second.
	if (Details.DecidedEventIndex != EventIndex)
	{
		Details.DecidedEventIndex = EventIndex;
		if (KeyEvent.Event == IE_Pressed)
		{
			// A press passes if the action is free or this key holds it. Say A and B map to one
			// action: A's press takes the hold, B's press and release are refused, and A's release
			// passes and frees the action.
			Details.bDecidedPass = Details.CapturingKey == EKeys::Invalid || Details.CapturingKey == KeyEvent.Key;
		}
		else
		{
			// The holder's release ends the hold even when its handler cannot run: the key is up.
			Details.bDecidedPass = KeyEvent.Event == IE_Released && Details.CapturingKey == KeyEvent.Key;
			if (Details.bDecidedPass)
			{
				Details.CapturingKey = EKeys::Invalid;
			}
		}
	}
	// Only a press whose handler runs takes the hold, so every released handler that runs
	// follows a pressed handler that ran for the same key.
	if (Details.bDecidedPass && KeyEvent.Event == IE_Pressed && bWillRun)
	{
		Details.CapturingKey = KeyEvent.Key;
	}
	return Details.bDecidedPass;
}

void UPlayerInput::ReleaseStaleCaptures()
{
	// A holder whose release no paired binding saw (it was consumed above, or the component
	// was off the stack) would lock the action for good; once it is up, the hold ends.
	for (FActionKeyDetails& Details : ActionKeyMap)
	{
		if (Details.CapturingKey == EKeys::Invalid || IsPressed(Details.CapturingKey))
		{
			continue;
		}
		// A release that is part of this pass must still find its holder, so that hold is left for
		// PassesPairing to end.
		bool bReleaseQueued = false;
		for (const FKeyEvent& KeyEvent : PassEvents)
		{
			if (KeyEvent.Key == Details.CapturingKey && KeyEvent.Event == IE_Released)
			{
				bReleaseQueued = true;
				break;
			}
		}
		if (!bReleaseQueued)
		{
			Details.CapturingKey = EKeys::Invalid;
		}
	}
}

UPlayerInput::FActionKeyDetails* UPlayerInput::FindActionDetails(const FName ActionName)
{
	const int32* Index = ActionKeyMapIndices.Find(ActionName);
	return Index ? &ActionKeyMap[*Index] : nullptr;
}

const UPlayerInput::FActionKeyDetails* UPlayerInput::FindActionDetails(const FName ActionName) const
{
	// Shares the search above; casting const away is harmless because the search changes nothing.
	return const_cast<UPlayerInput*>(this)->FindActionDetails(ActionName);
}
