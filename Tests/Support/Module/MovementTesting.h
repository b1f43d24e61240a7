#pragma once

#include <string>

#include <gtest/gtest.h>

#include "CoreMinimal.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/UnrealType.h"

// Reads what the engine keeps protected, through the reflected property as a debugger of
// content would, and compares vectors with readable failures.
namespace MovementTesting
{
	inline FVector PendingForceOf(const UCharacterMovementComponent* Movement)
	{
		const UProperty* Property = FindField(UCharacterMovementComponent::StaticClass(), FName(TEXT("PendingForceToApply")));
		return *Property->ContainerPtrToValuePtr<FVector>(Movement);
	}

	inline std::string Describe(const FVector& V)
	{
		return "(" + std::to_string(V.X) + ", " + std::to_string(V.Y) + ", " + std::to_string(V.Z) + ")";
	}

	inline ::testing::AssertionResult VectorNear(const FVector& Actual, const FVector& Expected, float Tolerance = 1e-6f)
	{
		if (Actual.Equals(Expected, Tolerance))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << Describe(Actual) << " is not " << Describe(Expected);
	}
}
