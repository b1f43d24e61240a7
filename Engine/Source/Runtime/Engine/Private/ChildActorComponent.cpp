/*
 * Keeps one actor of a chosen class alongside the component: registration spawns it, a class
 * change on a registered component replaces it, and destroying the component destroys it.
 */
#include "Components/ChildActorComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Class.h"

UChildActorComponent::UChildActorComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, ChildActorClass(nullptr)
	, ChildActor(nullptr)
{
}

void UChildActorComponent::SetChildActorClass(UClass* InClass)
{
	// A class that is not an actor class counts as none, so a registered component loses its old
	// child and gets no new one.
	ChildActorClass = InClass && InClass->IsChildOf(AActor::StaticClass()) ? InClass : nullptr;
	if (IsRegistered())
	{
		CreateChildActor();
	}
}

void UChildActorComponent::CreateChildActor()
{
	DestroyChildActor();
	if (!ChildActorClass || !IsRegistered() || IsBeingDestroyed() || IsPendingKillOrBeingDestroyed())
	{
		return;
	}
	if (UWorld* World = GetWorld())
	{
		ChildActor = World->SpawnActorInternal(ChildActorClass, this);
	}
}

void UChildActorComponent::DestroyChildActor()
{
	AActor* OldChild = ChildActor;
	// Cleared before Destroy so that a nested call finds no child.
	ChildActor = nullptr;
	if (OldChild && !OldChild->IsActorBeingDestroyed())
	{
		OldChild->Destroy();
	}
}

void UChildActorComponent::OnRegister()
{
	Super::OnRegister();

	// A component registered again keeps the child it has.
	if (ChildActorClass && !ChildActor)
	{
		CreateChildActor();
	}
}

void UChildActorComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	Super::OnComponentDestroyed(bDestroyingHierarchy);

	DestroyChildActor();
}
