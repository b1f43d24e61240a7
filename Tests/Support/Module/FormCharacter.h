#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "FormCharacter.generated.h"

// A character that moves with the module's form movement component, as a game's own
// character class would declare it.
UCLASS()
class AFormCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	AFormCharacter(const FObjectInitializer& ObjectInitializer);
};
