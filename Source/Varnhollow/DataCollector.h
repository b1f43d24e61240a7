#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "DataCollector.generated.h"

// Function library for content; it holds no functions yet.
UCLASS()
class VARNHOLLOW_API UDataCollector : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()
};
