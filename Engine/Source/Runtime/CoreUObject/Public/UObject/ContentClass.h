#pragma once

#include "UObject/Class.h"
#include "UObject/ContentValue.h"

// A class made at run time by content, as a content asset's generated class is: it derives
// from a native or content class, overrides editable class defaults and implements events.
class COREUOBJECT_API UContentClass : public UClass
{
	DECLARE_INTRINSIC_CLASS(UContentClass, UClass, "/Script/CoreUObject")

public:
	struct FDefaultOverride
	{
		UProperty* Property;
		FContentValue Value;
	};

	TArray<FDefaultOverride> DefaultOverrides;

	virtual void ApplyContentDefaults(UObject* DefaultObject) override;
};

// Builds a content class step by step; the first refused step makes Build return null, and
// FContent::GetLastError says why.
class COREUOBJECT_API FContentClassBuilder
{
public:
	// The class is named "<AssetName>_C", in a package of its own.
	FContentClassBuilder(const TCHAR* AssetName, UClass* ParentClass);

	// A class default of a property that is editable in defaults.
	FContentClassBuilder& Default(const TCHAR* PropertyName, const FContentValue& Value);
	// An implementation of an event of the parent classes.
	FContentClassBuilder& Implement(const TCHAR* EventName, FContentFunctionBody Body);
	// A function of the content class itself, with the parameters of Signature (none when null),
	// to call or to bind to delegates.
	FContentClassBuilder& Function(const TCHAR* FunctionName, UFunction* Signature, FContentFunctionBody Body);

	UClass* Build();

private:
	bool Fail(const FString& Message);

	UContentClass* Class = nullptr;
	bool bFailed = false;
};
