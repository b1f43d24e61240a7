/*
 * Passes a form's start, end and update calls on to the matching content events and supplies empty
 * defaults for the six ability events.
 */
#include "FormBase.h"

UFormBase::UFormBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, formName_(TEXT("UNITIALIZED"))
{
	// Forms are driven by their manager and never tick themselves.
	PrimaryComponentTick.bCanEverTick = false;
}

void UFormBase::BeginPlay()
{
	Super::BeginPlay();
}

void UFormBase::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void UFormBase::StartForm()
{
	OnFormStart();
}

void UFormBase::EndForm()
{
	OnFormEnd();
}

void UFormBase::UpdateForm(float dt)
{
	OnFormUpdate(dt);
}

// UFormManager::SetForm compares against this name, and the transform events report it.
FName UFormBase::GetFormName() const
{
	return formName_;
}

// This and the five bodies below are native fallbacks, run when content does not override the
// event.
void UFormBase::Ability_1_OnEnd_Implementation()
{
}

void UFormBase::Ability_1_OnHeld_Implementation()
{
}

void UFormBase::Ability_1_OnStart_Implementation()
{
}

void UFormBase::Ability_2_OnEnd_Implementation()
{
}

void UFormBase::Ability_2_OnHeld_Implementation()
{
}

void UFormBase::Ability_2_OnStart_Implementation()
{
}

void UFormBase::AddAbility(UAbility* /*ability*/)
{
}
