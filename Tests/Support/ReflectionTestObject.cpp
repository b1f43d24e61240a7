/*
 * Gives the reflection tests known starting values and simple traces of each call. Handlers append
 * their argument or raise a counter, so a test can tell which function ran, how often and with
 * what. The static counters span all instances and are not reset here, so tests should compare
 * differences.
 */
#include "ReflectionTestObject.h"

int32 UReflectionTestObject::StaticCalls = 0;
int32 UReflectionTestObject::ConstructedCount = 0;
int32 UReflectionTestObject::DefaultObjectConstructions = 0;

UReflectionTestObject::UReflectionTestObject(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, Scale(1.5f)
	, Counter(7)
	, Other(nullptr)
	, SignalCount(0)
	, Label(TEXT("Unlabelled"))
	, bFlag(false)
{
	++ConstructedCount;
	// The default object of a derived class also runs this constructor with the flag set. The
	// class comparison leaves it out and counts only this class's own default object.
	if (HasAnyFlags(RF_ClassDefaultObject) && GetClass() == StaticClass())
	{
		++DefaultObjectConstructions;
	}
}

int32 UReflectionTestObject::Add(int32 A, int32 B)
{
	return A + B;
}

float UReflectionTestObject::GetScale() const
{
	return Scale;
}

int32 UReflectionTestObject::CountCalls()
{
	return ++StaticCalls;
}

void UReflectionTestObject::NativeEvent_Implementation(int32 Value)
{
	NativeEventValues.Add(Value);
}

void UReflectionTestObject::HandleValue(int32 Value)
{
	HandledValues.Add(Value);
}

void UReflectionTestObject::HandleSignal()
{
	++SignalCount;
}

void UReflectionTestObject::NativeOnly()
{
}

void UReflectionTestObject::ProtectedCall()
{
	++Counter;
}
