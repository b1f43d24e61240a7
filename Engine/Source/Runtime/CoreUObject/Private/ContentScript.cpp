/*
 * Lets content scripts build classes on top of native ones and call functions, access properties
 * and bind delegates by name. FContentClassBuilder collects default values and function bodies on
 * a new class, and Build links it and makes its default object. At run time the FContent calls
 * look up the member, check its flags and the caller's right to it, then move values through
 * FContentValue, which matches kinds exactly. Calls go through a temporary parameter block into
 * ProcessEvent, which hands the body an FContentFrame over that block. A refusal returns false or
 * null and leaves its message in one shared error string.
 */
#include "UObject/ContentScript.h"

#include <cstring>
#include <vector>

#include "UObject/GeneratedCppIncludes.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

IMPLEMENT_INTRINSIC_CLASS(UContentClass, "ContentClass", CLASS_None)

namespace
{
	FString GLastContentError;

	FString MemberName(const UObject* Member)
	{
		const UObject* Owner = Member->GetOuter();
		return (Owner ? Owner->GetName() : FString(TEXT("?"))) + TEXT("::") + Member->GetName();
	}

	FString CallerName(const UObject* Caller)
	{
		return Caller ? Caller->GetClass()->GetName() : FString(TEXT("level content"));
	}

	// The caller's class must be the owning class or derive from it. Level content has no caller
	// object, so it never reaches protected members.
	bool CanReachProtected(const UObject* Caller, const UStruct* Owner)
	{
		return Caller && Owner && Caller->GetClass()->IsChildOf(Owner);
	}

	UStruct* OwnerOf(const UObject* Member)
	{
		return Cast<UStruct>(Member->GetOuter());
	}

	bool CheckPropertyAccess(UObject* Caller, UProperty* Property)
	{
		if (Property->HasAnyPropertyFlags(CPF_Protected) && !CanReachProtected(Caller, OwnerOf(Property)))
		{
			return FContent::Refuse(FString::Printf(TEXT("%s is protected and not reachable from %s"), *MemberName(Property), *CallerName(Caller)));
		}
		return true;
	}

	// Null means a refusal has already been recorded, so callers just return.
	UProperty* FindTargetProperty(UObject* Target, FName PropertyName)
	{
		if (!Target)
		{
			FContent::Refuse(FString::Printf(TEXT("Accessed None reading or writing '%s'"), *PropertyName.ToString()));
			return nullptr;
		}
		UProperty* Property = Target->GetClass()->FindPropertyByName(PropertyName);
		if (!Property)
		{
			FContent::Refuse(FString::Printf(TEXT("%s has no property '%s'"), *Target->GetClass()->GetName(), *PropertyName.ToString()));
		}
		return Property;
	}

	// Null for a byte property without an enum; such a byte then takes any value from 0 to 255.
	const UEnum* EnumOf(const UProperty* Property)
	{
		if (const UEnumProperty* EnumProperty = Cast<UEnumProperty>(Property))
		{
			return EnumProperty->Enum;
		}
		const UByteProperty* ByteProperty = Cast<UByteProperty>(Property);
		return ByteProperty ? ByteProperty->Enum : nullptr;
	}

	// Compares the parameters pair by pair on property class and offset, so that a block laid out
	// for one function can be read with the offsets of the other. Parameter names do not count.
	bool ParametersMatch(const UFunction* A, const UFunction* B)
	{
		TArray<UProperty*> ParamsA;
		TArray<UProperty*> ParamsB;
		FContent::GetParameters(A, ParamsA);
		FContent::GetParameters(B, ParamsB);
		if (ParamsA.Num() != ParamsB.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < ParamsA.Num(); ++Index)
		{
			if (ParamsA[Index]->GetClass() != ParamsB[Index]->GetClass()
				|| ParamsA[Index]->GetOffset_ForInternal() != ParamsB[Index]->GetOffset_ForInternal())
			{
				return false;
			}
		}
		return true;
	}

	// Checks the flags, access and argument count before any memory is set up, then fills a block,
	// runs the function on Target and copies the result out. OutResult may be null, and it is left
	// alone when the call is refused.
	bool InvokeFunction(UObject* Caller, UObject* Target, UFunction* Function, const TArray<FContentValue>& Args, FContentValue* OutResult)
	{
		if (!Function->HasAnyFunctionFlags(FUNC_BlueprintCallable))
		{
			return FContent::Refuse(FString::Printf(TEXT("%s is not callable from content"), *MemberName(Function)));
		}
		if (Function->HasAnyFunctionFlags(FUNC_Protected | FUNC_Private) && !CanReachProtected(Caller, OwnerOf(Function)))
		{
			return FContent::Refuse(FString::Printf(TEXT("%s is protected and not reachable from %s"), *MemberName(Function), *CallerName(Caller)));
		}

		TArray<UProperty*> Params;
		FContent::GetParameters(Function, Params);
		UProperty* ReturnProperty = nullptr;
		TArray<UProperty*> Inputs;
		// The return value lives in the same block but is not an argument: a function with two
		// inputs and a return value has three parameters and takes two arguments.
		for (UProperty* Param : Params)
		{
			if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				ReturnProperty = Param;
			}
			else
			{
				Inputs.Add(Param);
			}
		}
		if (Args.Num() != Inputs.Num())
		{
			return FContent::Refuse(FString::Printf(TEXT("%s takes %d arguments, not %d"), *MemberName(Function), Inputs.Num(), Args.Num()));
		}

		// At least one byte, so that data() has an address to give even for a function without
		// parameters.
		std::vector<uint8> Block(FMath::Max<int32>(Function->ParmsSize, 1), 0);
		for (UProperty* Param : Params)
		{
			// Each parameter is initialized before the writes, because Write assigns to a value
			// that must already exist. The return value needs this too, as a body may never set
			// it.
			Param->InitializeValue(Param->ContainerPtrToValuePtr<void>(Block.data()));
		}
		bool bArgumentsFit = true;
		// Stops at the first argument that does not fit; the function then does not run at all.
		for (int32 Index = 0; Index < Inputs.Num() && bArgumentsFit; ++Index)
		{
			FString Reason;
			if (!FContentValue::Write(Inputs[Index], Inputs[Index]->ContainerPtrToValuePtr<void>(Block.data()), Args[Index], Reason))
			{
				bArgumentsFit = FContent::Refuse(FString::Printf(TEXT("%s, argument '%s': %s"), *MemberName(Function), *Inputs[Index]->GetName(), *Reason));
			}
		}
		if (bArgumentsFit)
		{
			// A function without a parameter block gets null, which FContentFrame's accessors
			// check for.
			Target->ProcessEvent(Function, Function->ParmsSize > 0 ? Block.data() : nullptr);
			if (OutResult)
			{
				*OutResult = ReturnProperty ? FContentValue::Read(ReturnProperty, ReturnProperty->ContainerPtrToValuePtr<void>(Block.data())) : FContentValue();
			}
		}
		// Runs for refused arguments as well, since all parameters were initialized above. It has
		// to come after the result is read, because that value lives in the block.
		for (UProperty* Param : Params)
		{
			Param->DestroyValue(Param->ContainerPtrToValuePtr<void>(Block.data()));
		}
		return bArgumentsFit;
	}
}

const TCHAR* FContentValue::KindName(EKind Kind)
{
	switch (Kind)
	{
	case EKind::Bool: return TEXT("bool");
	case EKind::Int: return TEXT("int32");
	case EKind::Float: return TEXT("float");
	case EKind::Byte: return TEXT("byte");
	case EKind::Name: return TEXT("name");
	case EKind::Object: return TEXT("object");
	default: return TEXT("none");
	}
}

// Sorts a property into the kinds content can handle. Byte and enum properties share one kind, and
// a type that is not listed gives None, which Read turns into an empty value and Write refuses.
FContentValue::EKind FContentValue::KindOf(const UProperty* Property)
{
	if (Cast<UBoolProperty>(Property)) return EKind::Bool;
	if (Cast<UIntProperty>(Property)) return EKind::Int;
	if (Cast<UFloatProperty>(Property)) return EKind::Float;
	if (Cast<UByteProperty>(Property) || Cast<UEnumProperty>(Property)) return EKind::Byte;
	if (Cast<UNameProperty>(Property)) return EKind::Name;
	if (Cast<UObjectProperty>(Property)) return EKind::Object;
	return EKind::None;
}

FContentValue FContentValue::Read(const UProperty* Property, const void* Address)
{
	switch (KindOf(Property))
	{
	case EKind::Bool: return FContentValue(*static_cast<const bool*>(Address));
	case EKind::Int: return FContentValue(*static_cast<const int32*>(Address));
	case EKind::Float: return FContentValue(*static_cast<const float*>(Address));
	case EKind::Byte: return FContentValue(*static_cast<const uint8*>(Address));
	case EKind::Name: return FContentValue(*static_cast<const FName*>(Address));
	case EKind::Object: return FContentValue(*static_cast<UObject* const*>(Address));
	default: return FContentValue();
	}
}

// Assigns only after all checks have passed, so on failure the target keeps its value. OutReason
// is worded to follow a member's name, as in "expects a float, got a int32".
bool FContentValue::Write(const UProperty* Property, void* Address, const FContentValue& InValue, FString& OutReason)
{
	const EKind Wanted = KindOf(Property);
	if (Wanted == EKind::None)
	{
		OutReason = FString::Printf(TEXT("content cannot write a %s"), *Property->GetCPPType());
		return false;
	}
	// Kinds must be equal and nothing is converted: an int is refused for a float property.
	if (InValue.GetKind() != Wanted)
	{
		OutReason = FString::Printf(TEXT("expects a %s, got a %s"), KindName(Wanted), KindName(InValue.GetKind()));
		return false;
	}
	switch (Wanted)
	{
	case EKind::Bool: *static_cast<bool*>(Address) = InValue.GetBool(); break;
	case EKind::Int: *static_cast<int32*>(Address) = InValue.GetInt(); break;
	case EKind::Float: *static_cast<float*>(Address) = InValue.GetFloat(); break;
	case EKind::Name: *static_cast<FName*>(Address) = InValue.GetName(); break;
	case EKind::Byte:
	{
		// A byte that holds a plain enum is checked like a scoped enum's value.
		if (const UEnum* Enum = EnumOf(Property))
		{
			bool bKnown = false;
			// Every listed value counts, the max entry included: with entries 0 and 1 and a max of
			// 2, the value 2 passes and 3 is refused.
			for (int32 Index = 0; Index < Enum->NumEnums(); ++Index)
			{
				bKnown |= Enum->GetValueByIndex(Index) == InValue.GetByte();
			}
			if (!bKnown)
			{
				OutReason = FString::Printf(TEXT("%d is no value of %s"), InValue.GetByte(), *Enum->GetName());
				return false;
			}
		}
		*static_cast<uint8*>(Address) = InValue.GetByte();
		break;
	}
	case EKind::Object:
	{
		UObject* Object = InValue.GetObject();
		const UClass* PropertyClass = static_cast<const UObjectProperty*>(Property)->PropertyClass;
		// A null object fits any object property; otherwise the object must be of the property's
		// class or derive from it.
		if (Object && PropertyClass && !Object->IsA(PropertyClass))
		{
			OutReason = FString::Printf(TEXT("expects a %s, got a %s"), *PropertyClass->GetName(), *Object->GetClass()->GetName());
			return false;
		}
		*static_cast<UObject**>(Address) = Object;
		break;
	}
	default:
		break;
	}
	return true;
}

// Keeps plain pointers and owns nothing. The block that InvokeFunction passes lives just for that
// call, so a body must not hold on to Parms.
FContentFrame::FContentFrame(UObject* InSelf, UFunction* InFunction, void* InParms)
	: Self(InSelf)
	, Function(InFunction)
	, Parms(InParms)
{
}

FContentValue FContentFrame::GetParm(const TCHAR* Name) const
{
	// The lookup climbs to the super function, which is how an implementation without properties
	// of its own finds the parameters its parent declares. An unknown name or a missing block
	// gives an empty value.
	UProperty* Param = Function->FindPropertyByName(FName(Name));
	if (!Param || !Parms)
	{
		return FContentValue();
	}
	return FContentValue::Read(Param, Param->ContainerPtrToValuePtr<void>(Parms));
}

bool FContentFrame::SetReturnValue(const FContentValue& InValue) const
{
	// Finds the parameter by this fixed name and not by its flag. False covers a function without
	// it, a missing block and a value that does not fit; the reason is dropped.
	UProperty* Param = Function->FindPropertyByName(FName(TEXT("ReturnValue")));
	FString Reason;
	return Param && Parms && FContentValue::Write(Param, Param->ContainerPtrToValuePtr<void>(Parms), InValue, Reason);
}

void UContentClass::ApplyContentDefaults(UObject* DefaultObject)
{
	// Overrides are applied in the order they were added, so the last one for a property wins.
	// Each passed the same Write check in Default.
	for (const FDefaultOverride& Override : DefaultOverrides)
	{
		FString Reason;
		FContentValue::Write(Override.Property, Override.Property->ContainerPtrToValuePtr<void>(DefaultObject), Override.Value, Reason);
	}
}

FContentClassBuilder::FContentClassBuilder(const TCHAR* AssetName, UClass* ParentClass)
{
	if (!ParentClass)
	{
		Fail(FString::Printf(TEXT("%s_C has no parent class"), AssetName));
		return;
	}
	// The parent must be linked already, because its size, constructor and flags are taken over
	// here and in StaticLink.
	if (!ParentClass->HasAnyClassFlags(CLASS_Constructed))
	{
		Fail(FString::Printf(TEXT("%s_C cannot derive from %s before it is registered"), AssetName, *ParentClass->GetName()));
		return;
	}
	FString PackageName = FString(TEXT("/Game/")) + AssetName;
	// Finds a free package name: a second Door goes to /Game/Door_1, a third to /Game/Door_2. The
	// class is named Door_C in each of them.
	for (int32 Suffix = 1; FindPackage(nullptr, *PackageName); ++Suffix)
	{
		PackageName = FString::Printf(TEXT("/Game/%s_%d"), AssetName, Suffix);
	}
	UPackage* Package = CreatePackage(nullptr, *PackageName);
	const FName ClassName(*(FString(AssetName) + TEXT("_C")));
	Class = static_cast<UContentClass*>(StaticConstructObject_Internal(UContentClass::StaticClass(), Package, ClassName, RF_Public | RF_Transient));
	Class->SetSuperStruct(ParentClass);
	// The class adds no storage to its parent's layout, so the parent's constructor can build its
	// instances.
	Class->SetPropertiesSize(ParentClass->GetPropertiesSize(), ParentClass->GetMinAlignment());
	Class->ClassConstructor = ParentClass->ClassConstructor;
	// Marks the class for GetDefaultObject, which then copies the super's defaults and applies the
	// overrides. The inherited flags are added by StaticLink.
	Class->ClassFlags = CLASS_CompiledFromContent;
	Class->ClassWithin = ParentClass->ClassWithin;
}

bool FContentClassBuilder::Fail(const FString& Message)
{
	// Keeps the message of the first failure; the later builder steps do nothing once bFailed is
	// set.
	if (!bFailed)
	{
		FContent::Refuse(Message);
	}
	bFailed = true;
	return false;
}

// Records a default for an inherited property; nothing is written to an object until Build makes
// the default object.
FContentClassBuilder& FContentClassBuilder::Default(const TCHAR* PropertyName, const FContentValue& Value)
{
	if (bFailed)
	{
		return *this;
	}
	UProperty* Property = Class->FindPropertyByName(FName(PropertyName));
	if (!Property)
	{
		Fail(FString::Printf(TEXT("%s: %s has no property '%s'"), *Class->GetName(), *Class->GetSuperClass()->GetName(), PropertyName));
		return *this;
	}
	if (!Property->HasAnyPropertyFlags(CPF_Edit) || Property->HasAnyPropertyFlags(CPF_EditConst | CPF_DisableEditOnTemplate))
	{
		Fail(FString::Printf(TEXT("%s: %s is not editable in class defaults"), *Class->GetName(), *MemberName(Property)));
		return *this;
	}
	FString Reason;
	// A trial write into scratch memory runs the kind, enum and class checks now, so a bad value
	// fails the build with a message.
	std::vector<uint8> Probe(FMath::Max(Property->GetSize(), 1), 0);
	if (!FContentValue::Write(Property, Probe.data(), Value, Reason))
	{
		Fail(FString::Printf(TEXT("%s: default of %s %s"), *Class->GetName(), *MemberName(Property), *Reason));
		return *this;
	}
	// Write accepts the max entry as a listed value, but a class default may not use it: with a
	// max of 3, a default of 3 fails here. Write has already made sure that the value is a byte.
	if (const UEnum* Enum = EnumOf(Property))
	{
		for (int32 Index = 0; Index < Enum->NumEnums(); ++Index)
		{
			if (Enum->IsMaxEntry(Index) && Enum->GetValueByIndex(Index) == Value.GetByte())
			{
				Fail(FString::Printf(TEXT("%s: default of %s %d is %s, which is no value of %s"),
					*Class->GetName(), *MemberName(Property), Value.GetByte(), *Enum->GetNameByIndex(Index).ToString(), *Enum->GetName()));
				return *this;
			}
		}
	}
	Class->DefaultOverrides.Add(UContentClass::FDefaultOverride{Property, Value});
	return *this;
}

FContentClassBuilder& FContentClassBuilder::Implement(const TCHAR* EventName, FContentFunctionBody Body)
{
	if (bFailed)
	{
		return *this;
	}
	// Starts at the parent class, so only an inherited event can be implemented.
	UFunction* Parent = Class->GetSuperClass()->FindFunctionByName(FName(EventName));
	if (!Parent)
	{
		Fail(FString::Printf(TEXT("%s: %s has no function '%s' to implement"), *Class->GetName(), *Class->GetSuperClass()->GetName(), EventName));
		return *this;
	}
	if (!Parent->HasAnyFunctionFlags(FUNC_BlueprintEvent))
	{
		Fail(FString::Printf(TEXT("%s: %s is not an event and cannot be implemented"), *Class->GetName(), *MemberName(Parent)));
		return *this;
	}
	// The copy keeps the parent's flags except FUNC_Native, as it runs a content body and has no
	// native function.
	UFunction* Implementation = UE4CodeGen::ConstructFunction(Class, EventName, Parent->FunctionFlags & ~FUNC_Native, Parent->ParmsSize, nullptr);
	// The link lets GetParameters and GetParm find the parameters on the parent; the sizes and
	// offsets below must match the parent's, since both use the same block.
	Implementation->SetSuperStruct(Parent);
	Implementation->NumParms = Parent->NumParms;
	Implementation->ReturnValueOffset = Parent->ReturnValueOffset;
	Implementation->SetContentBody(MoveTemp(Body));
	UE4CodeGen::AddFunction(Class, Implementation);
	return *this;
}

// Adds a new callable function. Signature supplies the parameters and may be null for a function
// that takes none and returns nothing.
FContentClassBuilder& FContentClassBuilder::Function(const TCHAR* FunctionName, UFunction* Signature, FContentFunctionBody Body)
{
	if (bFailed)
	{
		return *this;
	}
	if (Class->FindFunctionByName(FName(FunctionName)))
	{
		Fail(FString::Printf(TEXT("%s: a function '%s' exists already"), *Class->GetName(), FunctionName));
		return *this;
	}
	UFunction* Function = UE4CodeGen::ConstructFunction(Class, FunctionName, FUNC_Public | FUNC_BlueprintCallable, Signature ? Signature->ParmsSize : 0, nullptr);
	if (Signature)
	{
		Function->SetSuperStruct(Signature);
		Function->NumParms = Signature->NumParms;
		Function->ReturnValueOffset = Signature->ReturnValueOffset;
	}
	Function->SetContentBody(MoveTemp(Body));
	UE4CodeGen::AddFunction(Class, Function);
	return *this;
}

UClass* FContentClassBuilder::Build()
{
	if (bFailed)
	{
		return nullptr;
	}
	// Linking comes first, so that the default object is made from a class with its inherited
	// flags and settings in place.
	Class->StaticLink();
	Class->GetDefaultObject();
	return Class;
}

// Returns false so that callers can refuse in one statement. The newest message replaces the last,
// and a successful call does not clear it, so success is told by the return value and not by an
// empty error.
bool FContent::Refuse(const FString& Message)
{
	GLastContentError = Message;
	return false;
}

const FString& FContent::GetLastError()
{
	return GLastContentError;
}

void FContent::ClearLastError()
{
	GLastContentError.Empty();
}

void FContent::GetParameters(const UFunction* Function, TArray<UProperty*>& OutParameters)
{
	OutParameters.Reset();
	const UStruct* Source = Function;
	// Climbs from a function without properties to the one that declares them, as for an event
	// implementation made by the builder. A function that has none and no super yields an empty
	// list.
	while (Source && Source->GetOwnProperties().Num() == 0 && Source->GetSuperStruct())
	{
		Source = Source->GetSuperStruct();
	}
	if (!Source)
	{
		return;
	}
	for (UProperty* Property : Source->GetOwnProperties())
	{
		if (Property->HasAnyPropertyFlags(CPF_Parm))
		{
			OutParameters.Add(Property);
		}
	}
}

bool FContent::Call(UObject* Caller, UObject* Target, FName FunctionName, const TArray<FContentValue>& Args, FContentValue* OutResult)
{
	if (!Target)
	{
		return Refuse(FString::Printf(TEXT("Accessed None calling '%s'"), *FunctionName.ToString()));
	}
	UFunction* Function = Target->FindFunction(FunctionName);
	if (!Function)
	{
		return Refuse(FString::Printf(TEXT("%s has no function '%s'"), *Target->GetClass()->GetName(), *FunctionName.ToString()));
	}
	// ProcessEvent would drop the call: the caller must not take that for a call that ran.
	if (Target->IsPendingKillOrBeingDestroyed())
	{
		return Refuse(FString::Printf(TEXT("%s cannot run on the %s %s, which is being destroyed"), *MemberName(Function), *Target->GetClass()->GetName(), *Target->GetName()));
	}
	// ProcessEvent would also return without running at this depth, and InvokeFunction would still
	// report success.
	if (UObject::GetProcessEventDepth() >= UObject::MaxProcessEventDepth)
	{
		return Refuse(FString::Printf(TEXT("%s cannot run: calls are nested %i deep"), *MemberName(Function), UObject::MaxProcessEventDepth));
	}
	return InvokeFunction(Caller, Target, Function, Args, OutResult);
}

bool FContent::CallStatic(UObject* Caller, UClass* Class, FName FunctionName, const TArray<FContentValue>& Args, FContentValue* OutResult)
{
	UFunction* Function = Class ? Class->FindFunctionByName(FunctionName) : nullptr;
	if (!Function)
	{
		return Refuse(FString::Printf(TEXT("%s has no function '%s'"), Class ? *Class->GetName() : TEXT("None"), *FunctionName.ToString()));
	}
	if (!Function->HasAnyFunctionFlags(FUNC_Static))
	{
		return Refuse(FString::Printf(TEXT("%s is not static and needs a target"), *MemberName(Function)));
	}
	// A static function has no target of its own, so the class's default object takes that place
	// for ProcessEvent.
	return InvokeFunction(Caller, Class->GetDefaultObject(), Function, Args, OutResult);
}

bool FContent::Get(UObject* Caller, UObject* Target, FName PropertyName, FContentValue& OutValue)
{
	UProperty* Property = FindTargetProperty(Target, PropertyName);
	if (!Property)
	{
		return false;
	}
	if (!Property->HasAnyPropertyFlags(CPF_BlueprintVisible))
	{
		return Refuse(FString::Printf(TEXT("%s is not visible to content"), *MemberName(Property)));
	}
	if (!CheckPropertyAccess(Caller, Property))
	{
		return false;
	}
	// Refused here because Read would return an empty value, which the caller could not tell from
	// a real result.
	if (FContentValue::KindOf(Property) == FContentValue::EKind::None)
	{
		return Refuse(FString::Printf(TEXT("%s: content cannot read a %s as a value"), *MemberName(Property), *Property->GetCPPType()));
	}
	OutValue = FContentValue::Read(Property, Property->ContainerPtrToValuePtr<void>(Target));
	return true;
}

bool FContent::Set(UObject* Caller, UObject* Target, FName PropertyName, const FContentValue& Value)
{
	UProperty* Property = FindTargetProperty(Target, PropertyName);
	if (!Property)
	{
		return false;
	}
	if (!Property->HasAnyPropertyFlags(CPF_BlueprintVisible))
	{
		return Refuse(FString::Printf(TEXT("%s is not visible to content"), *MemberName(Property)));
	}
	// Only Set asks for this flag; Get still reads such a property.
	if (Property->HasAnyPropertyFlags(CPF_BlueprintReadOnly))
	{
		return Refuse(FString::Printf(TEXT("%s is read-only for content"), *MemberName(Property)));
	}
	if (!CheckPropertyAccess(Caller, Property))
	{
		return false;
	}
	FString Reason;
	// A refused value leaves the property unchanged, and the reason is joined to the member's name
	// in the message.
	if (!FContentValue::Write(Property, Property->ContainerPtrToValuePtr<void>(Target), Value, Reason))
	{
		return Refuse(FString::Printf(TEXT("%s %s"), *MemberName(Property), *Reason));
	}
	return true;
}

namespace
{
	UMulticastDelegateProperty* FindAssignableDelegate(UObject* Caller, UObject* Target, FName DelegateName)
	{
		UProperty* Found = FindTargetProperty(Target, DelegateName);
		if (!Found)
		{
			return nullptr;
		}
		UMulticastDelegateProperty* Property = Cast<UMulticastDelegateProperty>(Found);
		// The found property is kept apart from its cast, so that the message can name a member
		// that is no delegate at all.
		if (!Property || !Property->HasAnyPropertyFlags(CPF_BlueprintAssignable))
		{
			FContent::Refuse(FString::Printf(TEXT("%s is not assignable from content"), *MemberName(Found)));
			return nullptr;
		}
		return CheckPropertyAccess(Caller, Property) ? Property : nullptr;
	}
}

bool FContent::Bind(UObject* Caller, UObject* Target, FName DelegateName, UObject* Handler, FName HandlerFunction)
{
	UMulticastDelegateProperty* Property = FindAssignableDelegate(Caller, Target, DelegateName);
	if (!Property)
	{
		return false;
	}
	UFunction* Function = Handler ? Handler->FindFunction(HandlerFunction) : nullptr;
	if (!Function)
	{
		return Refuse(FString::Printf(TEXT("%s: the handler %s has no function '%s'"), *MemberName(Property),
			Handler ? *Handler->GetClass()->GetName() : TEXT("None"), *HandlerFunction.ToString()));
	}
	// Checked at binding time, while the refusal can still name both functions.
	if (!ParametersMatch(Function, Property->SignatureFunction))
	{
		return Refuse(FString::Printf(TEXT("%s: %s does not match the signature %s"), *MemberName(Property), *MemberName(Function), *Property->SignatureFunction->GetName()));
	}
	FScriptDelegate Binding;
	Binding.BindUFunction(Handler, HandlerFunction);
	// Binding the same handler and function again leaves one entry, so the handler is not called
	// twice.
	Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Target)->AddUnique(Binding);
	return true;
}

bool FContent::Unbind(UObject* Caller, UObject* Target, FName DelegateName, UObject* Handler, FName HandlerFunction)
{
	UMulticastDelegateProperty* Property = FindAssignableDelegate(Caller, Target, DelegateName);
	if (!Property)
	{
		return false;
	}
	// Removing a binding that is not there also counts as success; the handler and its function
	// are not checked.
	Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Target)->Remove(Handler, HandlerFunction);
	return true;
}
