#pragma once

#include "UObject/ContentClass.h"
#include "UObject/ContentValue.h"

// What content code can do with the module's objects, through reflection only. Caller is the
// object whose content code runs (null for level content): protected members are reachable
// only from content of the declaring class or of classes derived from it.
class COREUOBJECT_API FContent
{
public:
	static bool Call(UObject* Caller, UObject* Target, FName FunctionName, const TArray<FContentValue>& Args = {}, FContentValue* OutResult = nullptr);
	static bool CallStatic(UObject* Caller, UClass* Class, FName FunctionName, const TArray<FContentValue>& Args = {}, FContentValue* OutResult = nullptr);
	static bool Get(UObject* Caller, UObject* Target, FName PropertyName, FContentValue& OutValue);
	static bool Set(UObject* Caller, UObject* Target, FName PropertyName, const FContentValue& Value);
	static bool Bind(UObject* Caller, UObject* Target, FName DelegateName, UObject* Handler, FName HandlerFunction);
	static bool Unbind(UObject* Caller, UObject* Target, FName DelegateName, UObject* Handler, FName HandlerFunction);

	// The message of the last refusal, naming the class and the member.
	static const FString& GetLastError();
	static void ClearLastError();
	static bool Refuse(const FString& Message);

	// Parameters of a function in order, the return value included; a content function takes
	// those of the function it implements.
	static void GetParameters(const UFunction* Function, TArray<UProperty*>& OutParameters);
};
