#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ViewportOptions.generated.h"

// One player's numbers of the two-player split screen, on that player's pawn: the inputs that
// content sets, the floor of the two weights, and the layout that the viewport client computed
// from them. Each tick brings the inputs back into range.
UCLASS(ClassGroup = (Custom), Blueprintable, meta = (BlueprintSpawnableComponent))
class VARNHOLLOW_API UViewportOptions : public UActorComponent
{
	GENERATED_BODY()

public:
	UViewportOptions();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Back to even weights and the top edge; the offset, the floor and the outputs stay.
	void ResetWeights();

	// true switches the split screen of this world's game viewport off, false back on.
	UFUNCTION(BlueprintCallable, Category = "Viewport")
	void SetSplitscreenState(bool option);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Viewport")
	float SplitDimensionWeightX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Viewport")
	float SplitDimensionWeightY;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Viewport")
	float SplitOriginWeight;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Viewport")
	float OriginXOffset;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Viewport")
	float MinWeight;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Viewport")
	float SplitDimX;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Viewport")
	float SplitDimY;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Viewport")
	float OriginX;
};
