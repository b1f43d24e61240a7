#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Components/InputComponent.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "PlayerInput.generated.h"

// One key that triggers an action; several keys may map to the same action.
struct ENGINE_API FInputActionKeyMapping
{
	FName ActionName;
	FKey Key;

	FInputActionKeyMapping(const FName InActionName = NAME_None, const FKey InKey = EKeys::Invalid)
		: ActionName(InActionName)
		, Key(InKey)
	{
	}

	bool operator==(const FInputActionKeyMapping& Other) const { return ActionName == Other.ActionName && Key == Other.Key; }
};

// A player controller's key state and action mappings. Key events queue up between passes;
// each pass offers every queued event, oldest first, to the input stack from the top.
UCLASS(Transient, Config = Input)
class ENGINE_API UPlayerInput : public UObject
{
	GENERATED_BODY()

public:
	UPlayerInput(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	virtual void PostInitProperties() override;

	// A mapping with no action name or with a key that EKeys does not declare is ignored.
	void AddActionMapping(const FInputActionKeyMapping& KeyMapping);
	void RemoveActionMapping(const FInputActionKeyMapping& KeyMapping);
	const TArray<FInputActionKeyMapping>& GetActionMappings() const { return ActionMappings; }
	// The mappings of one action, in the order they were added.
	const TArray<FInputActionKeyMapping>& GetKeysForAction(const FName ActionName) const;
	// Rebuilds the action lookup; with bRestoreDefaults the mappings are first reloaded from
	// the input config ([/Script/Engine.InputSettings] ActionMappings).
	void ForceRebuildingKeyMaps(const bool bRestoreDefaults = false);

	// Queues a press, release, repeat or double click of a declared key; false for anything else.
	virtual bool InputKey(FKey Key, EInputEvent Event, float AmountDepressed, bool bGamepad);
	bool IsPressed(FKey InKey) const { return PressedKeys.Contains(InKey); }
	int32 GetNumQueuedEvents() const { return PendingEvents.Num(); }

	// The player-input pass: each queued event, oldest first, goes down the stack from the top.
	// A component runs every binding of that key event whose action maps the key, once per
	// event, unless the game is paused and the binding does not execute when paused. Below a
	// component that binds the key's action with bConsumeInput, or that blocks input, the event
	// goes no further, paused or not. When one component binds both the press and the release
	// of an action, the key whose press ran the pressed handler holds the action: the action's
	// other keys run neither handler until the holder's release ends the hold.
	void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, const float DeltaTime, const bool bGamePaused);

	// Bounds the events kept between two passes, so a controller that never runs a pass cannot
	// grow without limit; later events are dropped.
	static constexpr int32 MaxQueuedEvents = 1024;

private:
	struct FKeyEvent
	{
		FKey Key;
		EInputEvent Event;
	};

	struct FActionKeyDetails
	{
		FName ActionName;
		TArray<FInputActionKeyMapping> Actions;
		// The key whose press ran the paired pressed handler; invalid while nothing holds.
		FKey CapturingKey;
		// The pairing decision taken for one event is shared by every binding that sees it.
		int32 DecidedEventIndex = INDEX_NONE;
		bool bDecidedPass = false;

		bool MapsKey(const FKey& Key) const;
	};

	struct FPendingDispatch
	{
		FInputActionUnifiedDelegate Delegate;
		bool bRun;
	};

	FActionKeyDetails* FindActionDetails(const FName ActionName);
	const FActionKeyDetails* FindActionDetails(const FName ActionName) const;
	bool PassesPairing(FActionKeyDetails& Details, const FKeyEvent& KeyEvent, int32 EventIndex, bool bWillRun);
	void ReleaseStaleCaptures();
	void LoadConfiguredActionMappings();

	TArray<FInputActionKeyMapping> ActionMappings;
	TArray<FActionKeyDetails> ActionKeyMap;
	// Where each action's details sit in ActionKeyMap.
	TMap<FName, int32> ActionKeyMapIndices;
	TArray<FKey> PressedKeys;
	TArray<FKeyEvent> PendingEvents;
	// Storage of the running pass, reused so that a pass allocates nothing.
	TArray<FKeyEvent> PassEvents;
	TArray<FPendingDispatch> PassDispatches;
	bool bProcessingInput;
};
