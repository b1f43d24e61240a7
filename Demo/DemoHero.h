#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "DemoHero.generated.h"

// The demo game's character class: it moves with the module's form movement component, as a
// game's own character class would declare it.
UCLASS()
class ADemoHero : public ACharacter
{
	GENERATED_BODY()

public:
	ADemoHero(const FObjectInitializer& ObjectInitializer);
};
