/*
 * Declares a class whose members differ in specifier, access and kind, so that tests can check
 * what reflection records and what content may call, read, write or bind. Two delegate types, one
 * with a parameter and one without, pair with HandleValue and HandleSignal. Changing a specifier
 * changes what the tests see, even when the native code behaves the same.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/NoExportTypes.h"
#include "ReflectionTestObject.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FReflectionTestEvent, int32, Value);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FReflectionTestSignal);

// Exercises every reflected member kind the engine supports, for the object-model tests.
UCLASS(BlueprintType, Blueprintable)
class UReflectionTestObject : public UObject
{
	GENERATED_BODY()

public:
	UReflectionTestObject(const FObjectInitializer& ObjectInitializer);

	UFUNCTION(BlueprintCallable, Category = "Test")
	int32 Add(int32 A, int32 B);

	UFUNCTION(BlueprintPure, Category = "Test")
	float GetScale() const;

	UFUNCTION(BlueprintCallable, Category = "Test")
	static int32 CountCalls();

	// The generated function runs a content override if there is one, and otherwise
	// NativeEvent_Implementation, which records the value.
	UFUNCTION(BlueprintNativeEvent, Category = "Test")
	void NativeEvent(int32 Value);

	// Has no native body, so a call does nothing unless content implements it.
	UFUNCTION(BlueprintImplementableEvent, Category = "Test")
	void ImplementableEvent(float dt);

	UFUNCTION(BlueprintCallable, Category = "Test")
	void HandleValue(int32 Value);

	UFUNCTION(BlueprintCallable, Category = "Test")
	void HandleSignal();

	// Not reflected: content cannot call it.
	void NativeOnly();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Test")
	float Scale;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Test")
	int32 Counter;

	UPROPERTY(BlueprintAssignable, Category = "Test")
	FReflectionTestEvent OnValue;

	UPROPERTY(BlueprintAssignable, Category = "Test")
	FReflectionTestSignal OnSignal;

	// Reflected like OnValue but without BlueprintAssignable, so content is not offered it for
	// binding.
	UPROPERTY()
	FReflectionTestEvent NotAssignable;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Test")
	UReflectionTestObject* Other;

	// These carry no UPROPERTY, so reflection does not list them and only native code can read
	// them.
	TArray<int32> NativeEventValues;
	TArray<int32> HandledValues;
	int32 SignalCount;

	static int32 StaticCalls;
	static int32 ConstructedCount;
	static int32 DefaultObjectConstructions;

protected:
	// Protected for C++ but still callable from content, which shows that the two kinds of access
	// are separate.
	UFUNCTION(BlueprintCallable, Category = "Test")
	void ProtectedCall();

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Test")
	FName Label;

	UPROPERTY(BlueprintReadWrite, Category = "Test")
	bool bFlag;
};
