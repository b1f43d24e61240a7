#include "DemoContent.h"

#include "DemoHero.h"

#include "Engine/ContentMaps.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

namespace
{
	void LoadDemoMap(UWorld* World)
	{
		DemoContent::SetUpLevel(World);
		int32 Player = 0;
		for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
		{
			APlayerController* Controller = It->Get();
			// Built on the first pass of the loop and then shared by every hero.
			static UClass* HeroClass = FContentClassBuilder(TEXT("BP_Hero"), ADemoHero::StaticClass()).Build();
			APawn* Hero = World->SpawnActor<APawn>(HeroClass);
			DemoContent::SetUpHero(Hero, Player);
			// Possession comes last, so the hero already has its form manager, forms and abilities
			// when the controller takes it over.
			Controller->Possess(Hero);
			UE_LOG(LogDemo, Display, TEXT("P%d plays a %s"), Player, *Hero->GetClass()->GetName());
			++Player;
		}
	}

	void EndDemoMap(UWorld* /*World*/)
	{
		const DemoContent::FSummary& Summary = DemoContent::Summary();
		UE_LOG(LogDemo, Display, TEXT("Summary: %d and %d transformations, %d ability starts, %d puzzle records, %d timers completed"),
			Summary.Transformations[0], Summary.Transformations[1], Summary.AbilityStarts, Summary.PuzzlesRecorded, Summary.TimersCompleted);
	}

	struct FRegisterDemoMap
	{
		FRegisterDemoMap()
		{
			FContentMaps::FMap Map;
			Map.Load = &LoadDemoMap;
			Map.OnEvent = &DemoContent::HandleLevelEvent;
			Map.CheckEvent = &DemoContent::CheckLevelEvent;
			Map.OnEnd = &EndDemoMap;
			FContentMaps::Register(TEXT("/Game/Maps/Demo"), Map);
		}
	};
	// Exists only for its constructor, which does the registration.
	FRegisterDemoMap GRegisterDemoMap;
}
