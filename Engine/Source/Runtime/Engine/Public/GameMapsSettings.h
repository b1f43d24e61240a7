#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameMapsSettings.generated.h"

namespace ETwoPlayerSplitScreenType
{
	enum Type
	{
		Horizontal,
		Vertical,
	};
}

// The project's split-screen settings, from [/Script/EngineSettings.GameMapsSettings] of the
// engine config. The layout of the local players reads them from the class default object.
UCLASS(Config = Engine, DefaultConfig)
class ENGINE_API UGameMapsSettings : public UObject
{
	GENERATED_BODY()

public:
	UGameMapsSettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Back to the engine's defaults, then every value that GEngineIni sets and that reads as
	// one; others keep their defaults.
	void LoadConfig();

	bool bUseSplitscreen;

	// Read as "Horizontal" or "Vertical", with or without the "ETwoPlayerSplitScreenType::" scope.
	ETwoPlayerSplitScreenType::Type TwoPlayerSplitscreenLayout;
};
