#pragma once

#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

// Reflected engine structs that native code declares without the header tool.
COREUOBJECT_API UScriptStruct* Z_Construct_UScriptStruct_FVector();
COREUOBJECT_API UScriptStruct* Z_Construct_UScriptStruct_FRotator();
