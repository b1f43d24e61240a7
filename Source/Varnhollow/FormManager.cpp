/*
 * Drives the forms found on the owner: one index picks the active form, which receives the updates
 * and ability events. CycleTransform and SetForm both end in SetFormActual, which ends the old
 * form, starts the new one and opens a transformation during which further switches are refused.
 * TickComponent advances that transformation and closes it once transformTime_ is reached.
 */
#include "FormManager.h"

#include "Components/InputComponent.h"
#include "FormBase.h"
#include "GameFramework/Actor.h"

UFormManager::UFormManager(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, activeFormIndex_(0)
	, inputBound_(false)
	, previousFormName_(NAME_None)
	, ability1Held_(false)
	, ability2Held_(false)
	, transformEnabled_(true)
	, transforming_(false)
	, transformTime_(1.f)
	, transformElapsed_(0.f)
	, activeFormName_(NAME_None)
	, activeForm_(nullptr)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UFormManager::BeginPlay()
{
	Super::BeginPlay();

	BindInputActions();

	forms_.Reset();
	if (AActor* Owner = GetOwner())
	{
		// The order found here is the order of cycling. Entry 0 gets updates and ability events at
		// once, but StartForm runs only when a switch selects a form.
		TArray<UFormBase*> Found;
		Owner->GetComponents<UFormBase>(Found, false);
		for (UFormBase* Form : Found)
		{
			forms_.Add(Form);
		}
	}
}

void UFormManager::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	// The owner may have no input component yet when play begins, so binding is retried each tick
	// until it succeeds.
	if (!inputBound_)
	{
		BindInputActions();
	}

	if (forms_.Num() > 0)
	{
		// Looked up again for each event: a handler may destroy the form.
		if (UFormBase* Form = GetActiveForm())
		{
			Form->UpdateForm(DeltaTime);
		}
		if (ability1Held_)
		{
			RaiseOnActiveForm(&UFormBase::Ability_1_OnHeld);
		}
		if (ability2Held_)
		{
			RaiseOnActiveForm(&UFormBase::Ability_2_OnHeld);
		}
	}

	if (!transforming_)
	{
		return;
	}
	// Also raised on the last tick, just before the end event. With a time of 1 and ticks of 0.25,
	// the fourth tick ends the transformation.
	OnTransformHeld.Broadcast(activeFormName_, previousFormName_);
	transformElapsed_ += DeltaTime;
	if (transformElapsed_ >= transformTime_)
	{
		// Cleared before the broadcast, so a handler of the end event can already start the next
		// switch.
		transformElapsed_ = 0.f;
		transforming_ = false;
		OnTransformEnd.Broadcast(activeFormName_, previousFormName_);
	}
}

void UFormManager::BindInputActions()
{
	AActor* Owner = GetOwner();
	if (!Owner || !Owner->InputComponent)
	{
		return;
	}
	// Guards against a second binding, which would run every handler twice per key press.
	inputBound_ = true;

	UInputComponent* Input = Owner->InputComponent;
	Input->BindAction(FName(TEXT("Transform")), IE_Pressed, this, &UFormManager::CycleTransform);
	Input->BindAction(FName(TEXT("Ability_1")), IE_Pressed, this, &UFormManager::ActiveForm_Ability_1_OnStart);
	Input->BindAction(FName(TEXT("Ability_1")), IE_Released, this, &UFormManager::ActiveForm_Ability_1_OnEnd);
	Input->BindAction(FName(TEXT("Ability_2")), IE_Pressed, this, &UFormManager::ActiveForm_Ability_2_OnStart);
	Input->BindAction(FName(TEXT("Ability_2")), IE_Released, this, &UFormManager::ActiveForm_Ability_2_OnEnd);
}

UFormBase* UFormManager::GetLiveForm(int32 index) const
{
	return forms_.IsValidIndex(index) ? forms_[index].Get() : nullptr;
}

UFormBase* UFormManager::GetActiveForm() const
{
	return GetLiveForm(activeFormIndex_);
}

void UFormManager::SetFormActual(int32 index)
{
	if (forms_.Num() == 0 || index < 0 || index >= forms_.Num() || !transformEnabled_ || transforming_)
	{
		return;
	}
	// Checked before any state changes, so a destroyed target leaves the current form running.
	UFormBase* NewForm = GetLiveForm(index);
	if (!NewForm)
	{
		return;
	}

	previousFormName_ = activeFormName_;
	// The old form must be ended before the index moves, since GetActiveForm goes by the index.
	// Choosing the form that is already active ends and restarts it.
	if (UFormBase* OldForm = GetActiveForm())
	{
		OldForm->EndForm();
	}
	activeFormIndex_ = index;
	activeForm_ = NewForm;
	activeFormName_ = NewForm->GetFormName();
	NewForm->StartForm();
	transforming_ = true;
	OnTransformStart.Broadcast(activeFormName_, previousFormName_);
}

void UFormManager::CycleTransform()
{
	const int32 Count = forms_.Num();
	// With three forms, index 2 wraps to 0. If all the others are destroyed, the loop's Count - 1
	// steps lead back to the current index. An empty list gives 1, which SetFormActual refuses.
	int32 Next = activeFormIndex_ == Count - 1 ? 0 : activeFormIndex_ + 1;
	// Destroyed forms are passed over so that the cycle goes on with the others.
	for (int32 Tries = 1; Tries < Count && !GetLiveForm(Next); ++Tries)
	{
		Next = Next == Count - 1 ? 0 : Next + 1;
	}
	SetFormActual(Next);
}

void UFormManager::SetForm(FName formName)
{
	for (int32 Index = 0; Index < forms_.Num(); ++Index)
	{
		UFormBase* Form = GetLiveForm(Index);
		// When several forms share the name, the first live one wins: its transformation is then
		// running, so SetFormActual refuses the later matches.
		if (Form && Form->GetFormName() == formName)
		{
			SetFormActual(Index);
		}
	}
}

void UFormManager::RaiseOnActiveForm(void (UFormBase::*Event)())
{
	if (UFormBase* Form = GetActiveForm())
	{
		(Form->*Event)();
	}
}

void UFormManager::ActiveForm_Ability_1_OnStart()
{
	if (forms_.Num() == 0)
	{
		return;
	}
	RaiseOnActiveForm(&UFormBase::Ability_1_OnStart);
	// The flag belongs to the manager, not the form: after a switch with the key still down, the
	// new form gets the held events and the release.
	ability1Held_ = true;
}

void UFormManager::ActiveForm_Ability_1_OnHeld()
{
	// Raises the event once and leaves the held flag alone; the repeated calls come from
	// TickComponent.
	RaiseOnActiveForm(&UFormBase::Ability_1_OnHeld);
}

void UFormManager::ActiveForm_Ability_1_OnEnd()
{
	if (forms_.Num() == 0)
	{
		return;
	}
	RaiseOnActiveForm(&UFormBase::Ability_1_OnEnd);
	ability1Held_ = false;
}

void UFormManager::ActiveForm_Ability_2_OnStart()
{
	if (forms_.Num() == 0)
	{
		return;
	}
	RaiseOnActiveForm(&UFormBase::Ability_2_OnStart);
	ability2Held_ = true;
}

void UFormManager::ActiveForm_Ability_2_OnHeld()
{
	RaiseOnActiveForm(&UFormBase::Ability_2_OnHeld);
}

void UFormManager::ActiveForm_Ability_2_OnEnd()
{
	if (forms_.Num() == 0)
	{
		return;
	}
	RaiseOnActiveForm(&UFormBase::Ability_2_OnEnd);
	ability2Held_ = false;
}

bool UFormManager::CanTransform()
{
	// Covers two of SetFormActual's conditions; a bad index or a destroyed form can still make a
	// switch fail.
	return transformEnabled_ && !transforming_;
}

bool UFormManager::IsOnCooldown()
{
	// The cooldown is the running transformation itself; there is no separate timer.
	return transforming_;
}

bool UFormManager::IsTransformEnabled()
{
	return transformEnabled_;
}

void UFormManager::EnableTransform()
{
	transformEnabled_ = true;
}

void UFormManager::DisableTransform()
{
	// Blocks new switches only; a transformation already running still finishes in TickComponent.
	transformEnabled_ = false;
}

void UFormManager::ToggleTransformEnabled()
{
	transformEnabled_ = !transformEnabled_;
}
