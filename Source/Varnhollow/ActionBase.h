#pragma once

#include "CoreMinimal.h"
#include "UObject/NoExportTypes.h"
#include "ActionBase.generated.h"

// Base of the actions; content can name the class but nothing drives it.
UCLASS(BlueprintType, Blueprintable)
class VARNHOLLOW_API UActionBase : public UObject
{
	GENERATED_BODY()

public:
	virtual void StartAction();
	virtual void UpdateAction(float progress);
};
