/*
 * Reads the split screen options from the engine ini when the settings object is constructed,
 * falling back to split screen on and a horizontal layout for two players.
 */
#include "GameMapsSettings.h"

#include "Misc/ConfigCacheIni.h"

namespace
{
	const TCHAR* const GameMapsSettingsSection = TEXT("/Script/EngineSettings.GameMapsSettings");

	// Takes the bare name or the scoped one, in upper or lower case:
	// "ETwoPlayerSplitScreenType::vertical" is cut to "vertical" and matches. Other text leaves
	// OutLayout untouched, so LoadConfig keeps Horizontal.
	bool ParseTwoPlayerLayout(FString Text, ETwoPlayerSplitScreenType::Type& OutLayout)
	{
		const FString Scope(TEXT("ETwoPlayerSplitScreenType::"));
		if (Text.StartsWith(Scope))
		{
			Text = Text.Mid(Scope.Len());
		}
		if (Text.Equals(TEXT("Horizontal"), ESearchCase::IgnoreCase))
		{
			OutLayout = ETwoPlayerSplitScreenType::Horizontal;
			return true;
		}
		if (Text.Equals(TEXT("Vertical"), ESearchCase::IgnoreCase))
		{
			OutLayout = ETwoPlayerSplitScreenType::Vertical;
			return true;
		}
		return false;
	}
}

UGameMapsSettings::UGameMapsSettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, bUseSplitscreen(true)
	, TwoPlayerSplitscreenLayout(ETwoPlayerSplitScreenType::Horizontal)
{
	LoadConfig();
}

void UGameMapsSettings::LoadConfig()
{
	// Reset first so that a reload does not keep a value since removed from the ini.
	bUseSplitscreen = true;
	TwoPlayerSplitscreenLayout = ETwoPlayerSplitScreenType::Horizontal;
	if (!GConfig || GEngineIni.IsEmpty())
	{
		return;
	}
	GConfig->GetBool(GameMapsSettingsSection, TEXT("bUseSplitscreen"), bUseSplitscreen, GEngineIni);
	FString Layout;
	if (GConfig->GetString(GameMapsSettingsSection, TEXT("TwoPlayerSplitscreenLayout"), Layout, GEngineIni))
	{
		ParseTwoPlayerLayout(Layout, TwoPlayerSplitscreenLayout);
	}
}
