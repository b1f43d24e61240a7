#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "Engine/EngineBaseTypes.h"
#include "World.generated.h"

class AActor;
class AController;
class APlayerController;
class UChildActorComponent;
class UGameInstance;

// Walks a world's player controllers in the order they joined it.
class ENGINE_API FConstPlayerControllerIterator
{
public:
	// An iterator over nothing.
	FConstPlayerControllerIterator() = default;

	explicit operator bool() const { return List && Index < List->Num(); }
	const TWeakObjectPtr<APlayerController>& operator*() const { return (*List)[Index]; }
	const TWeakObjectPtr<APlayerController>* operator->() const { return &(*List)[Index]; }
	FConstPlayerControllerIterator& operator++()
	{
		++Index;
		return *this;
	}

private:
	explicit FConstPlayerControllerIterator(const TArray<TWeakObjectPtr<APlayerController>>& InList)
		: List(&InList)
	{
	}

	const TArray<TWeakObjectPtr<APlayerController>>* List = nullptr;
	int32 Index = 0;

	friend class UWorld;
};

// Holds the actors, begins play and runs the frame: every registered tick function in its
// tick group, the groups in the order of ETickingGroup, and within a group in registration
// order. A world is torn down with DestroyWorld, which destroys its actors first.
UCLASS(Transient)
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	virtual UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
	virtual void BeginDestroy() override;

	// Null for a class that is no concrete actor class, or while the world is torn down. An
	// actor spawned after play began begins play at once.
	AActor* SpawnActor(UClass* Class);
	template<class T>
	T* SpawnActor(UClass* Class)
	{
		return Cast<T>(SpawnActor(Class));
	}
	template<class T>
	T* SpawnActor()
	{
		return Cast<T>(SpawnActor(T::StaticClass()));
	}
	bool DestroyActor(AActor* Actor);

	// The actors in spawn order. While the world walks the list, a destroyed actor leaves a
	// null entry behind until the walk ends.
	const TArray<AActor*>& GetActors() const { return Actors; }
	int32 GetActorCount() const;

	void AddController(AController* Controller);
	void RemoveController(AController* Controller);
	FConstPlayerControllerIterator GetPlayerControllerIterator() const { return FConstPlayerControllerIterator(PlayerControllerList); }
	int32 GetNumPlayerControllers() const { return PlayerControllerList.Num(); }
	APlayerController* GetFirstPlayerController() const;

	// Begins play of every actor, once.
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	// Destroys every actor and marks the world pending kill.
	void DestroyWorld();
	bool IsTearingDown() const { return bIsTearingDown; }

	// One frame. A negative or non-finite delta counts as 0. Whether the world is paused is
	// decided once, at the start of the frame.
	void Tick(ELevelTick TickType, float DeltaSeconds);
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	// Game time: advances only while the world is not paused.
	float GetTimeSeconds() const { return TimeSeconds; }
	bool IsPaused() const { return bPaused; }
	void SetPaused(bool bInPaused) { bPaused = bInPaused; }
	int32 GetNumTickFunctions() const;

	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	void SetGameInstance(UGameInstance* NewGameInstance) { OwningGameInstance = NewGameInstance; }

private:
	AActor* SpawnActorInternal(UClass* Class, UChildActorComponent* ParentComponent);
	void AddTickFunction(FTickFunction* TickFunction);
	void RemoveTickFunction(FTickFunction* TickFunction);
	void RemoveActor(AActor* Actor);
	void CompactLists();

	UPROPERTY()
	UGameInstance* OwningGameInstance;

	TArray<AActor*> Actors;
	TArray<TWeakObjectPtr<APlayerController>> PlayerControllerList;
	TArray<FTickFunction*> TickFunctions;
	float DeltaTimeSeconds;
	float TimeSeconds;
	int32 TickDepth;
	int32 ActorIterationDepth;
	bool bBegunPlay;
	bool bPaused;
	bool bIsTearingDown;

	friend struct FTickFunction;
	friend class AActor;
	friend class UChildActorComponent;
};
