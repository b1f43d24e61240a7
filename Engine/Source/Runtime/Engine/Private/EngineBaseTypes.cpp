/*
 * Links a tick function to at most one world at a time; registering with another world leaves the
 * first, and destruction unregisters so that the world keeps no pointer to a dead function.
 */
#include "Engine/EngineBaseTypes.h"

#include "Engine/World.h"

FTickFunction::FTickFunction()
	: TickGroup(TG_PrePhysics)
	, bTickEvenWhenPaused(false)
	, bCanEverTick(false)
	, bStartWithTickEnabled(true)
	, RegisteredWorld(nullptr)
	, bTickEnabled(true)
{
}

FTickFunction::~FTickFunction()
{
	UnRegisterTickFunction();
}

void FTickFunction::RegisterTickFunction(UWorld* World)
{
	if (RegisteredWorld == World)
	{
		return;
	}
	UnRegisterTickFunction();
	if (!World || World->IsTearingDown())
	{
		return;
	}
	World->AddTickFunction(this);
	RegisteredWorld = World;
}

void FTickFunction::UnRegisterTickFunction()
{
	if (!RegisteredWorld)
	{
		return;
	}
	RegisteredWorld->RemoveTickFunction(this);
	RegisteredWorld = nullptr;
}
