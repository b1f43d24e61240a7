#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"

class APawn;
class APlayerController;
class UFormBase;
class UFormManager;
class UGameInstance;
class UWorld;

// A game as content would set it up: local players whose controllers possess content
// characters, each with a content form manager and content forms whose events record
// themselves in one log ("Bird.OnFormStart", "Mgr.Start Bird<-None", ...).
class FFormGame
{
public:
	FFormGame();
	~FFormGame();

	APlayerController* AddPlayer();
	// A content character; with bPossess the player controller takes it at once.
	APawn* SpawnCharacter(APlayerController* Controller, bool bPossess = true);
	UFormManager* AddManager(APawn* Character);
	UFormBase* AddForm(APawn* Character, const TCHAR* FormName);

	void BeginPlay();
	void Press(APlayerController* Controller, FKey Key);
	void Release(APlayerController* Controller, FKey Key);
	void Tap(APlayerController* Controller, FKey Key);
	void Tick(int32 Frames = 1, float DeltaSeconds = 0.25f);
	void SetPaused(bool bPaused);

	// Calls a reflected function of the manager as its own content would.
	bool Call(UFormManager* Manager, const TCHAR* Function, const TArray<struct FContentValue>& Args = {});
	bool Query(UFormManager* Manager, const TCHAR* Function);
	FName ActiveFormName(UFormManager* Manager);
	UObject* ActiveForm(UFormManager* Manager);

	// The log since the last call, which empties it.
	TArray<FString> TakeLog();
	static TArray<FString>& Log();
	// Off for measurements: the content handlers then run without writing anything.
	static bool bRecording;

	UWorld* GetWorld() const { return World; }

private:
	UGameInstance* GameInstance;
	UWorld* World;
};
