#pragma once

#include "CoreMinimal.h"
#include "UObject/NoExportTypes.h"
#include "ConstMovementForce.generated.h"

// One constant force of a movement ability: a direction, a strength and a speed scale.
USTRUCT(BlueprintType)
struct VARNHOLLOW_API FConstMovementForce
{
	GENERATED_BODY()

	// Made a unit vector, or the zero vector, by the ability's InitAbility.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	FVector force;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float magnitude;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float speedScale;

	FConstMovementForce()
		: force(0.f, 0.f, 0.f)
		, magnitude(1.f)
		, speedScale(0.f)
	{
	}
};
