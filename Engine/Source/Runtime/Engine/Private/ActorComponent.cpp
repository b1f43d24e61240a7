/*
 * Ties a component to the actor found among its outers and carries it through registration, play,
 * ticking and destruction. RegisterComponent fixes the world, calls OnRegister and, if the owner
 * is already in play, registers the tick and begins play; otherwise AActor::BeginPlay does that
 * later. DestroyComponent walks back in the reverse order, and BeginDestroy repeats the unlinking
 * for a component collected without it.
 */
#include "Components/ActorComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "TickHelpers.h"

namespace
{
	const FName NAME_ComponentReceiveTick(TEXT("ReceiveTick"));

	AActor* FindOwningActor(const UObject* Object)
	{
		// Walks the whole chain of outers, so a component created inside another component still
		// belongs to the actor around both.
		for (UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			if (AActor* Actor = Cast<AActor>(Outer))
			{
				return Actor;
			}
		}
		return nullptr;
	}
}

void FActorComponentTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (!Target || Target->IsPendingKillOrBeingDestroyed() || !Target->IsRegistered())
	{
		return;
	}
	AActor* Owner = Target->GetOwner();
	if (Owner && Owner->IsPendingKillOrBeingDestroyed())
	{
		return;
	}
	// The component follows its owner's dilation; without an owner the step passes unscaled.
	const float Dilation = Owner ? TickHelpers::GetSafeTimeDilation(Owner->CustomTimeDilation) : 1.f;
	Target->TickComponent(DeltaTime * Dilation, TickType, this);
}

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, bIsActive(false)
	, bRegistered(false)
	, bHasBegunPlay(false)
	, bIsBeingDestroyed(false)
{
	OwnerPrivate = FindOwningActor(this);
	PrimaryComponentTick.TickGroup = TG_DuringPhysics;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.bTickEvenWhenPaused = false;
	PrimaryComponentTick.bCanEverTick = TickHelpers::IsEventImplementedByContent(GetClass(), NAME_ComponentReceiveTick);
	PrimaryComponentTick.SetTickFunctionEnable(false);
	PrimaryComponentTick.Target = this;
}

void UActorComponent::PostInitProperties()
{
	Super::PostInitProperties();

	if (IsTemplate())
	{
		return;
	}
	if (AActor* Owner = GetOwner())
	{
		Owner->AddOwnedComponent(this);
	}
}

void UActorComponent::BeginDestroy()
{
	Super::BeginDestroy();

	// Also reached without DestroyComponent: whatever still lists this component forgets it.
	UnregisterComponent();
	RegisterAllComponentTickFunctions(false);
	if (AActor* Owner = GetOwner())
	{
		Owner->RemoveOwnedComponent(this);
	}
}

UWorld* UActorComponent::GetWorld() const
{
	// Tried in order: the world kept since registration, the owner's world, and last a world that
	// is the direct outer.
	if (UWorld* World = WorldPrivate.Get(true))
	{
		return World;
	}
	AActor* Owner = GetOwner();
	if (Owner && !Owner->IsTemplate())
	{
		if (UWorld* World = Owner->GetWorld())
		{
			return World;
		}
	}
	return Cast<UWorld>(GetOuter());
}

AActor* UActorComponent::GetOwner() const
{
	return OwnerPrivate.Get(true);
}

void UActorComponent::RegisterComponent()
{
	if (bRegistered || bIsBeingDestroyed || IsPendingKillOrBeingDestroyed() || IsTemplate())
	{
		return;
	}
	AActor* Owner = GetOwner();
	if (!Owner || Owner->IsActorBeingDestroyed() || Owner->IsPendingKillOrBeingDestroyed())
	{
		return;
	}
	UWorld* World = Owner->GetWorld();
	if (!World || World->IsTearingDown())
	{
		return;
	}
	Owner->AddOwnedComponent(this);
	// World and flag are set before OnRegister because overrides depend on them:
	// UChildActorComponent spawns its child there, and CreateChildActor requires a registered
	// component.
	WorldPrivate = World;
	bRegistered = true;
	OnRegister();
	// Registration may have destroyed it.
	if (!bRegistered)
	{
		return;
	}
	if (Owner->HasActorBegunPlay() || Owner->IsActorBeginningPlay())
	{
		RegisterAllComponentTickFunctions(true);
		if (!bHasBegunPlay)
		{
			BeginPlay();
		}
	}
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	// Called while the flag and the world still stand, so an override can use GetWorld and
	// IsRegistered.
	OnUnregister();
	RegisterAllComponentTickFunctions(false);
	bRegistered = false;
	WorldPrivate.Reset();
}

void UActorComponent::RegisterAllComponentTickFunctions(bool bRegister)
{
	if (!bRegister)
	{
		PrimaryComponentTick.UnRegisterTickFunction();
		return;
	}
	if (!PrimaryComponentTick.bCanEverTick || IsTemplate() || !bRegistered || PrimaryComponentTick.IsTickFunctionRegistered())
	{
		return;
	}
	if (UWorld* World = GetWorld())
	{
		PrimaryComponentTick.Target = this;
		PrimaryComponentTick.SetTickFunctionEnable(PrimaryComponentTick.bStartWithTickEnabled || PrimaryComponentTick.IsTickFunctionEnabled());
		PrimaryComponentTick.RegisterTickFunction(World);
	}
}

void UActorComponent::DestroyComponent(bool /*bPromoteChildren*/)
{
	if (bIsBeingDestroyed || IsPendingKill())
	{
		return;
	}
	// Set first so that a nested call returns at once and RegisterComponent refuses the component
	// from EndPlay onwards.
	bIsBeingDestroyed = true;
	if (bHasBegunPlay)
	{
		EndPlay(EEndPlayReason::Destroyed);
	}
	UnregisterComponent();
	if (AActor* Owner = GetOwner())
	{
		Owner->RemoveOwnedComponent(this);
		if (Owner->GetRootComponent() == this)
		{
			Owner->SetRootComponent(nullptr);
		}
	}
	// False marks a component destroyed on its own; MarkComponentsAsPendingKill passes true when
	// the whole actor goes.
	OnComponentDestroyed(false);
	MarkPendingKill();
}

void UActorComponent::BeginPlay()
{
	ReceiveBeginPlay();
	bHasBegunPlay = true;
}

void UActorComponent::EndPlay(const EEndPlayReason::Type /*EndPlayReason*/)
{
	bHasBegunPlay = false;
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick /*TickType*/, FActorComponentTickFunction* /*ThisTickFunction*/)
{
	ReceiveTick(DeltaTime);
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	if (PrimaryComponentTick.bCanEverTick && !IsTemplate())
	{
		PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
	}
}

bool UActorComponent::IsComponentTickEnabled() const
{
	return PrimaryComponentTick.IsTickFunctionEnabled();
}

// bReset repeats the enabling for a component that is already active, which brings back a tick
// switched off by SetComponentTickEnabled. A component that cannot tick still becomes active.
void UActorComponent::Activate(bool bReset)
{
	if (bReset || !bIsActive)
	{
		SetComponentTickEnabled(true);
		bIsActive = true;
	}
}

void UActorComponent::Deactivate()
{
	SetComponentTickEnabled(false);
	bIsActive = false;
}

void UActorComponent::OnRegister()
{
}

void UActorComponent::OnUnregister()
{
}

void UActorComponent::OnComponentDestroyed(bool /*bDestroyingHierarchy*/)
{
}
