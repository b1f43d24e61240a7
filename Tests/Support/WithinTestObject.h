#pragma once

#include "CoreMinimal.h"
#include "UObject/NoExportTypes.h"
#include "UObject/Package.h"
#include "WithinTestObject.generated.h"

// Objects of this class must lie within a package.
UCLASS(Within = Package)
class UWithinTestObject : public UObject
{
	GENERATED_BODY()
};
