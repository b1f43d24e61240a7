/*
 * Owns the life of a world: it spawns and destroys actors, lists player controllers, and ticks
 * registered functions group by group. Handlers called along the way may spawn, destroy or
 * unregister, so while a list is being walked, removal only empties its slot. TickDepth and
 * ActorIterationDepth record running walks, and CompactLists drops the empty slots once the
 * matching counter is back at 0. Teardown is final: after it begins, spawning, begin play and
 * ticking are refused.
 */
#include "Engine/World.h"

#include "Components/ChildActorComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Class.h"

UWorld::UWorld(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, OwningGameInstance(nullptr)
	, DeltaTimeSeconds(0.f)
	, TimeSeconds(0.f)
	, TickDepth(0)
	, ActorIterationDepth(0)
	, bBegunPlay(false)
	, bPaused(false)
	, bIsTearingDown(false)
{
}

void UWorld::BeginDestroy()
{
	Super::BeginDestroy();

	// Collection frees memory only after every doomed object began destroying, so this is the
	// last moment at which the actors and tick functions that point here can be cut loose.
	DestroyWorld();
	// Tick functions still registered lose their pointer to this world, as their owners may
	// outlive it.
	for (FTickFunction* TickFunction : TickFunctions)
	{
		if (TickFunction)
		{
			TickFunction->RegisteredWorld = nullptr;
		}
	}
	TickFunctions.Reset();
}

AActor* UWorld::SpawnActor(UClass* Class)
{
	return SpawnActorInternal(Class, nullptr);
}

AActor* UWorld::SpawnActorInternal(UClass* Class, UChildActorComponent* ParentComponent)
{
	if (bIsTearingDown || IsTemplate() || !Class || !Class->IsChildOf(AActor::StaticClass()))
	{
		return nullptr;
	}
	AActor* Actor = NewObject<AActor>(this, Class);
	if (!Actor)
	{
		return nullptr;
	}
	Actors.Add(Actor);
	Actor->ParentComponent = ParentComponent;
	Actor->RegisterAllComponents();
	Actor->PostInitializeComponents();
	// In a world not yet playing, the actor waits for UWorld::BeginPlay.
	if (bBegunPlay)
	{
		Actor->DispatchBeginPlay();
	}
	// The calls above can destroy the actor, in which case the caller gets null.
	return Actor->IsPendingKillOrBeingDestroyed() ? nullptr : Actor;
}

bool UWorld::DestroyActor(AActor* Actor)
{
	if (!Actor || Actor->GetWorld() != this)
	{
		return false;
	}
	// A repeated request, such as one from a handler called below, counts as success but does not
	// run the steps twice.
	if (Actor->bActorIsBeingDestroyed || Actor->IsPendingKill())
	{
		return true;
	}
	// Set before the callbacks, so a nested DestroyActor on the same actor returns at the check
	// above.
	Actor->bActorIsBeingDestroyed = true;
	Actor->Destroyed();
	Actor->RouteEndPlay(EEndPlayReason::Destroyed);
	RemoveActor(Actor);
	Actor->UnregisterAllComponents();
	Actor->MarkComponentsAsPendingKill();
	Actor->MarkPendingKill();
	return true;
}

int32 UWorld::GetActorCount() const
{
	int32 Count = 0;
	for (const AActor* Actor : Actors)
	{
		Count += Actor ? 1 : 0;
	}
	return Count;
}

void UWorld::RemoveActor(AActor* Actor)
{
	const int32 Index = Actors.Find(Actor);
	if (Index != INDEX_NONE)
	{
		// Removing index 1 of three during a walk would slide index 2 into its place, and the walk
		// would skip that actor.
		if (ActorIterationDepth > 0)
		{
			Actors[Index] = nullptr;
		}
		else
		{
			Actors.RemoveAt(Index);
		}
	}
	// The cast gives null for an actor that is no controller, and RemoveController ignores null.
	RemoveController(Cast<AController>(Actor));
}

void UWorld::AddController(AController* Controller)
{
	APlayerController* PlayerController = Cast<APlayerController>(Controller);
	if (!PlayerController || bIsTearingDown)
	{
		return;
	}
	PlayerControllerList.AddUnique(PlayerController);
}

void UWorld::RemoveController(AController* Controller)
{
	if (!Controller)
	{
		return;
	}
	PlayerControllerList.RemoveAll([Controller](const TWeakObjectPtr<APlayerController>& Entry)
	{
		// Get(true) also resolves a controller that is already pending kill.
		return static_cast<UObject*>(Entry.Get(true)) == Controller;
	});
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (const TWeakObjectPtr<APlayerController>& Entry : PlayerControllerList)
	{
		if (APlayerController* PlayerController = Entry.Get())
		{
			return PlayerController;
		}
	}
	return nullptr;
}

void UWorld::BeginPlay()
{
	if (bBegunPlay || bIsTearingDown)
	{
		return;
	}
	// Set first: actors spawned by begin-play handlers then begin play as they spawn.
	bBegunPlay = true;
	++ActorIterationDepth;
	// Num() is read on each step, so actors appended by handlers are reached too.
	for (int32 Index = 0; Index < Actors.Num(); ++Index)
	{
		if (AActor* Actor = Actors[Index])
		{
			Actor->DispatchBeginPlay();
		}
	}
	--ActorIterationDepth;
	CompactLists();
}

void UWorld::DestroyWorld()
{
	if (bIsTearingDown)
	{
		return;
	}
	// Set before the loop so that handlers cannot spawn actors into the list being emptied.
	bIsTearingDown = true;
	++ActorIterationDepth;
	for (int32 Index = 0; Index < Actors.Num(); ++Index)
	{
		if (AActor* Actor = Actors[Index])
		{
			DestroyActor(Actor);
		}
	}
	--ActorIterationDepth;
	CompactLists();
	PlayerControllerList.Reset();
	MarkPendingKill();
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	if (bIsTearingDown)
	{
		return;
	}
	// An infinite, NaN or negative delta counts as 0; adding a NaN would spoil TimeSeconds for
	// good.
	if (!FMath::IsFinite(DeltaSeconds) || DeltaSeconds < 0.f)
	{
		DeltaSeconds = 0.f;
	}
	// Read once, so a handler that pauses or unpauses the world affects the next frame, not the
	// rest of this one.
	const bool bPausedThisFrame = bPaused;
	// Stored even while paused, whereas TimeSeconds stands still: a paused frame of 0.5 gives a
	// delta of 0.5 and adds nothing to the time.
	DeltaTimeSeconds = DeltaSeconds;
	if (!bPausedThisFrame)
	{
		TimeSeconds += DeltaSeconds;
	}
	const ELevelTick FunctionTickType = bPausedThisFrame ? LEVELTICK_PauseTick : TickType;

	++TickDepth;
	// Functions registered during the frame first tick in the next one.
	const int32 NumAtFrameStart = TickFunctions.Num();
	for (int32 Group = 0; Group < TG_MAX; ++Group)
	{
		// The whole list is walked once per group, so lower groups finish first whatever the
		// registration order. The count stays valid because slots are not removed while TickDepth
		// is above 0.
		for (int32 Index = 0; Index < NumAtFrameStart; ++Index)
		{
			FTickFunction* TickFunction = TickFunctions[Index];
			if (!TickFunction || static_cast<int32>(TickFunction->TickGroup) != Group || !TickFunction->IsTickFunctionEnabled())
			{
				continue;
			}
			if (bPausedThisFrame && !TickFunction->bTickEvenWhenPaused)
			{
				continue;
			}
			TickFunction->ExecuteTick(DeltaSeconds, FunctionTickType);
		}
	}
	--TickDepth;
	CompactLists();
}

int32 UWorld::GetNumTickFunctions() const
{
	int32 Count = 0;
	for (const FTickFunction* TickFunction : TickFunctions)
	{
		Count += TickFunction ? 1 : 0;
	}
	return Count;
}

void UWorld::AddTickFunction(FTickFunction* TickFunction)
{
	TickFunctions.Add(TickFunction);
}

void UWorld::RemoveTickFunction(FTickFunction* TickFunction)
{
	const int32 Index = TickFunctions.Find(TickFunction);
	if (Index == INDEX_NONE)
	{
		return;
	}
	// The running frame walks the list by index, so a slot is only emptied then.
	if (TickDepth > 0)
	{
		TickFunctions[Index] = nullptr;
	}
	else
	{
		TickFunctions.RemoveAt(Index);
	}
}

void UWorld::CompactLists()
{
	// The depths are counters, not flags, so a walk nested in another leaves the compacting to the
	// outer one.
	if (TickDepth == 0)
	{
		TickFunctions.RemoveAll([](const FTickFunction* TickFunction) { return TickFunction == nullptr; });
	}
	if (ActorIterationDepth == 0)
	{
		Actors.RemoveAll([](const AActor* Actor) { return Actor == nullptr; });
	}
}
