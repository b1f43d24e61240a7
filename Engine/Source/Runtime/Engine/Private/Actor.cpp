/*
 * Carries an actor from construction through play to destruction, and keeps the list of components
 * that live and die with it. DispatchBeginPlay enters play once: BeginPlay registers the actor's
 * tick, starts the registered components and then raises the content event, while RouteEndPlay
 * undoes this. The flags bActorBeginningPlay, bActorHasBegunPlay and bActorIsBeingDestroyed are
 * shared state that components also consult when they register. The loops that begin or end play
 * work on a copied array, because a callback can change OwnedComponents.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"
#include "Components/ChildActorComponent.h"
#include "Components/InputComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "TickHelpers.h"

namespace
{
	const FName NAME_ActorReceiveTick(TEXT("ReceiveTick"));
}

// Scales the step by the actor's own dilation before handing it on: if GetSafeTimeDilation yields
// 0.5, a step of 0.02 reaches TickActor as 0.01. A target that is null or on its way out gets no
// call.
void FActorTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (!Target || Target->IsPendingKillOrBeingDestroyed())
	{
		return;
	}
	Target->TickActor(DeltaTime * TickHelpers::GetSafeTimeDilation(Target->CustomTimeDilation), TickType, *this);
}

AActor::AActor(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, CustomTimeDilation(1.f)
	, InputComponent(nullptr)
	, Role(ROLE_Authority)
	, RootComponent(nullptr)
	, bActorHasBegunPlay(false)
	, bActorBeginningPlay(false)
	, bActorIsBeingDestroyed(false)
{
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	// Without a content ReceiveTick event the tick is not registered; a native subclass that needs
	// one sets this in its own constructor, which runs later, as AController does.
	PrimaryActorTick.bCanEverTick = TickHelpers::IsEventImplementedByContent(GetClass(), NAME_ActorReceiveTick);
	PrimaryActorTick.bStartWithTickEnabled = true;
	// FTickFunction starts out enabled, and registration enables the tick if it is already on or
	// bStartWithTickEnabled is set. Turning it off here lets a class with bStartWithTickEnabled
	// false stay off until SetActorTickEnabled(true).
	PrimaryActorTick.SetTickFunctionEnable(false);
	PrimaryActorTick.Target = this;
}

UWorld* AActor::GetWorld() const
{
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (UWorld* World = Cast<UWorld>(Outer))
		{
			return World;
		}
	}
	return nullptr;
}

void AActor::BeginDestroy()
{
	Super::BeginDestroy();

	// Destroy has cut every link already; an actor that was only marked pending kill still
	// sits in its world's lists and takes its components along here.
	if (bActorIsBeingDestroyed)
	{
		return;
	}
	bActorIsBeingDestroyed = true;
	// Components are left out because UnregisterComponent below drops their ticks.
	RegisterAllActorTickFunctions(false, false);
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component)
		{
			Component->UnregisterComponent();
			Component->MarkPendingKill();
		}
	}
	if (UWorld* World = GetWorld())
	{
		World->RemoveActor(this);
	}
}

void AActor::DispatchBeginPlay()
{
	if (bActorHasBegunPlay || bActorBeginningPlay || bActorIsBeingDestroyed || IsPendingKillOrBeingDestroyed() || !GetWorld())
	{
		return;
	}
	// While this is set, a component registered from inside BeginPlay starts play at once in
	// RegisterComponent; the loop in AActor::BeginPlay works on a copy that may not hold it.
	bActorBeginningPlay = true;
	BeginPlay();
	bActorBeginningPlay = false;
	// An override that skips the base still leaves the actor playing, unless it was destroyed.
	bActorHasBegunPlay = !bActorIsBeingDestroyed;
}

void AActor::BeginPlay()
{
	RegisterAllActorTickFunctions(true, false);

	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		// HasBegunPlay skips a component that RegisterComponent already started during an earlier
		// component's BeginPlay.
		if (Component->IsRegistered() && !Component->HasBegunPlay() && !Component->IsPendingKillOrBeingDestroyed())
		{
			Component->RegisterAllComponentTickFunctions(true);
			Component->BeginPlay();
		}
	}

	// Comes after the loop so that the content event finds the components already playing.
	ReceiveBeginPlay();
	bActorHasBegunPlay = !bActorIsBeingDestroyed;
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bActorHasBegunPlay = false;

	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		if (Component->HasBegunPlay())
		{
			Component->EndPlay(EndPlayReason);
		}
	}
}

// Ends play for an actor that has begun or is still inside BeginPlay, then drops the ticks of the
// actor and its components in either case.
void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (bActorHasBegunPlay || bActorBeginningPlay)
	{
		EndPlay(EndPlayReason);
	}
	RegisterAllActorTickFunctions(false, true);
}

void AActor::PostInitializeComponents()
{
}

void AActor::TickActor(float DeltaTime, ELevelTick /*TickType*/, FActorTickFunction& /*ThisTickFunction*/)
{
	if (IsPendingKillOrBeingDestroyed() || !GetWorld())
	{
		return;
	}
	Tick(DeltaTime);
}

void AActor::Tick(float DeltaSeconds)
{
	ReceiveTick(DeltaSeconds);
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
	if (PrimaryActorTick.bCanEverTick && !IsTemplate())
	{
		PrimaryActorTick.SetTickFunctionEnable(bEnabled);
	}
}

bool AActor::IsActorTickEnabled() const
{
	return PrimaryActorTick.IsTickFunctionEnabled();
}

// Unregistering ignores bCanEverTick and the template test, so a tick registered earlier goes even
// if bCanEverTick was cleared since. Registering a second time changes nothing for the actor's own
// tick.
void AActor::RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents)
{
	if (!bRegister)
	{
		PrimaryActorTick.UnRegisterTickFunction();
	}
	else if (PrimaryActorTick.bCanEverTick && !IsTemplate() && !PrimaryActorTick.IsTickFunctionRegistered())
	{
		if (UWorld* World = GetWorld())
		{
			PrimaryActorTick.Target = this;
			PrimaryActorTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled || PrimaryActorTick.IsTickFunctionEnabled());
			PrimaryActorTick.RegisterTickFunction(World);
		}
	}
	if (!bDoComponents)
	{
		return;
	}
	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		Component->RegisterAllComponentTickFunctions(bRegister);
	}
}

bool AActor::Destroy()
{
	if (UWorld* World = GetWorld())
	{
		return World->DestroyActor(this);
	}
	// Not in a world: nothing to leave, but it and its components still go at the next collection.
	if (!bActorIsBeingDestroyed && !IsPendingKill())
	{
		// Set before Destroyed so that a nested Destroy from the hook does no more work, and
		// AddOwnedComponent marks whatever the hook adds.
		bActorIsBeingDestroyed = true;
		Destroyed();
		MarkComponentsAsPendingKill();
		MarkPendingKill();
	}
	return true;
}

void AActor::Destroyed()
{
}

// Accepts only a component this actor owns, or null, which DestroyComponent passes to clear a root
// that is going away.
bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	if (NewRootComponent && NewRootComponent->GetOwner() != this)
	{
		return false;
	}
	RootComponent = NewRootComponent;
	return true;
}

FVector AActor::GetActorForwardVector() const
{
	return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (!Component || Component->GetOwner() != this)
	{
		return;
	}
	// PostInitProperties and RegisterComponent both add the component; AddUnique keeps a single
	// entry, so one RemoveSingle is enough to forget it.
	OwnedComponents.AddUnique(Component);
	// A dying actor's components were marked already; a late one must not outlive it.
	if (bActorIsBeingDestroyed || IsPendingKill())
	{
		Component->MarkPendingKill();
	}
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.RemoveSingle(Component);
}

UActorComponent* AActor::AddComponentByClass(UClass* ComponentClass)
{
	if (bActorIsBeingDestroyed || IsPendingKillOrBeingDestroyed() || IsTemplate()
		|| !ComponentClass || !ComponentClass->IsChildOf(UActorComponent::StaticClass()))
	{
		return nullptr;
	}
	// Construction lists the component in OwnedComponents through PostInitProperties, so it is
	// owned and returned even if RegisterComponent below declines, for instance because the actor
	// has no world.
	UActorComponent* Component = NewObject<UActorComponent>(this, ComponentClass);
	if (!Component)
	{
		return nullptr;
	}
	// The first scene component added becomes the root, as content's "Add Component" makes it.
	USceneComponent* SceneComponent = Cast<USceneComponent>(Component);
	if (SceneComponent && !RootComponent)
	{
		SetRootComponent(SceneComponent);
	}
	// Registered after the root is set, so that OnRegister sees it in place; in an actor at play
	// this also begins play for the component.
	Component->RegisterComponent();
	return Component;
}

void AActor::RegisterAllComponents()
{
	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		Component->RegisterComponent();
	}
}

void AActor::UnregisterAllComponents()
{
	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		Component->UnregisterComponent();
	}
}

UActorComponent* AActor::GetComponentByClass(UClass* ComponentClass) const
{
	if (!ComponentClass)
	{
		return nullptr;
	}
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && Component->IsA(ComponentClass))
		{
			return Component;
		}
	}
	return nullptr;
}

void AActor::EnableInput(APlayerController* PlayerController)
{
	if (!PlayerController || IsPendingKillOrBeingDestroyed())
	{
		return;
	}
	if (!InputComponent)
	{
		// Created on first use and kept after DisableInput, so a later EnableInput pushes the same
		// component.
		InputComponent = NewObject<UInputComponent>(this, UInputComponent::StaticClass());
		InputComponent->RegisterComponent();
	}
	else
	{
		// Pushed again so that it lands on top of its priority.
		PlayerController->PopInputComponent(InputComponent);
	}
	PlayerController->PushInputComponent(InputComponent);
}

void AActor::DisableInput(APlayerController* PlayerController)
{
	if (!InputComponent)
	{
		return;
	}
	if (PlayerController)
	{
		PlayerController->PopInputComponent(InputComponent);
		return;
	}
	// Without a controller the component leaves every controller's stack.
	UWorld* World = GetWorld();
	for (FConstPlayerControllerIterator Iterator = World ? World->GetPlayerControllerIterator() : FConstPlayerControllerIterator(); Iterator; ++Iterator)
	{
		if (APlayerController* Controller = Iterator->Get())
		{
			Controller->PopInputComponent(InputComponent);
		}
	}
}

UChildActorComponent* AActor::GetParentComponent() const
{
	return ParentComponent.Get();
}

AActor* AActor::GetParentActor() const
{
	UChildActorComponent* Parent = ParentComponent.Get();
	return Parent ? Parent->GetOwner() : nullptr;
}

AActor* AActor::GetChildActorOf(const UActorComponent* Component)
{
	const UChildActorComponent* ChildActorComponent = Cast<UChildActorComponent>(Component);
	return ChildActorComponent ? ChildActorComponent->GetChildActor() : nullptr;
}

void AActor::MarkComponentsAsPendingKill()
{
	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		if (!Component->IsPendingKill())
		{
			// Set before the hook so that a child actor component cannot spawn again while it
			// goes; CreateChildActor tests this state. The components stay in OwnedComponents,
			// unlike after DestroyComponent.
			Component->bIsBeingDestroyed = true;
			Component->OnComponentDestroyed(true);
			Component->MarkPendingKill();
		}
	}
}
