/*
 * Compares a class's reflected properties, functions and parameters with tables written in a test.
 * Small enums name the choices of a table row, and the flag functions turn each choice into engine
 * flags. ExpectProperties and ExpectFunctions combine those flags with the ones a property's type
 * brings and compare the whole set, so an extra flag fails as much as a missing one.
 * ExpectFunctions hands each signature to ExpectParameters, which can also be used alone, for
 * example on a delegate's signature. FindPackageClass supplies the class to inspect by its script
 * path.
 */
#pragma once

#include <gtest/gtest.h>

#include "Components/ActorComponent.h"
#include "ExactText.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

// The reflected interface of a class in the words of the class tables: access, editing,
// content access and function kinds, each checked against the exact engine flags, and the
// names in their exact spelling.
namespace ReflectionExpectations
{
	enum class EAccess
	{
		Public,
		Protected,
	};

	enum class EEditing
	{
		None,
		DefaultsOnly,
		Anywhere,
		VisibleOnly,
	};

	// ReadOnly and ReadWrite describe plain properties, while Assignable is for multicast
	// delegates that content can bind to.
	enum class EContentAccess
	{
		None,
		ReadOnly,
		ReadWrite,
		Assignable,
	};

	enum class EKind
	{
		Callable,
		Pure,
		PureConst,
		StaticCallable,
		NativeEvent,
		ImplementableEvent,
	};

	// PropertyClass is compared for identity with the property's own class, so a base class such
	// as UProperty would not match.
	struct FExpectedProperty
	{
		const TCHAR* Name;
		UClass* PropertyClass;
		EAccess Access;
		EEditing Editing;
		EContentAccess ContentAccess;
	};

	struct FExpectedParameter
	{
		const TCHAR* Name;
		UClass* PropertyClass;
	};

	struct FExpectedFunction
	{
		const TCHAR* Name;
		EKind Kind;
		EAccess Access;
		TArray<FExpectedParameter> Parameters;
		// Null means that the function returns nothing; otherwise the return value counts as one
		// more parameter.
		UClass* ReturnClass = nullptr;
	};

	// VisibleOnly still carries CPF_Edit, since the property is shown in the editor; CPF_EditConst
	// is what blocks changes. None falls to the default case.
	inline EPropertyFlags EditingFlags(EEditing Editing)
	{
		switch (Editing)
		{
		case EEditing::DefaultsOnly: return CPF_Edit | CPF_DisableEditOnInstance;
		case EEditing::Anywhere: return CPF_Edit;
		case EEditing::VisibleOnly: return CPF_Edit | CPF_EditConst;
		default: return CPF_None;
		}
	}

	inline EPropertyFlags ContentFlags(EContentAccess Access)
	{
		switch (Access)
		{
		case EContentAccess::ReadOnly: return CPF_BlueprintVisible | CPF_BlueprintReadOnly;
		case EContentAccess::ReadWrite: return CPF_BlueprintVisible;
		case EContentAccess::Assignable: return CPF_BlueprintAssignable;
		default: return CPF_None;
		}
	}

	// Gives the flags of the kind alone; ExpectFunctions adds the access flag. The callable kinds
	// share FUNC_Final, which the two event kinds leave out because content may override them.
	// ImplementableEvent takes the default case and has no FUNC_Native.
	inline EFunctionFlags KindFlags(EKind Kind)
	{
		const EFunctionFlags Callable = FUNC_Native | FUNC_Final | FUNC_BlueprintCallable;
		switch (Kind)
		{
		case EKind::Callable: return Callable;
		case EKind::Pure: return Callable | FUNC_BlueprintPure;
		case EKind::PureConst: return Callable | FUNC_BlueprintPure | FUNC_Const;
		case EKind::StaticCallable: return Callable | FUNC_Static;
		case EKind::NativeEvent: return FUNC_Native | FUNC_Event | FUNC_BlueprintEvent;
		default: return FUNC_Event | FUNC_BlueprintEvent;
		}
	}

	// The flags that the engine's property types add by themselves: plain values and references
	// are zero-constructed plain data, references to actor components (instanced by default)
	// are also exported and instanced, and multicast delegates are instanced; structs and
	// arrays add nothing.
	inline EPropertyFlags TypeFlags(UClass* PropertyClass, const UProperty* Property)
	{
		const EPropertyFlags PlainValue = CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor | CPF_HasGetValueTypeHash;
		if (PropertyClass == UMulticastDelegateProperty::StaticClass())
		{
			return CPF_InstancedReference;
		}
		if (PropertyClass == UStructProperty::StaticClass() || PropertyClass == UArrayProperty::StaticClass())
		{
			return CPF_None;
		}
		if (PropertyClass == UObjectProperty::StaticClass())
		{
			// The table names just UObjectProperty, so the actual property is needed to learn
			// which class it refers to. A reference to a pawn gets the plain flags, one to a
			// UActorComponent subclass gets the two extra ones.
			const UObjectProperty* Reference = Cast<UObjectProperty>(Property);
			if (Reference && Reference->PropertyClass && Reference->PropertyClass->IsChildOf(UActorComponent::StaticClass()))
			{
				return PlainValue | CPF_ExportObject | CPF_InstancedReference;
			}
		}
		return PlainValue;
	}

	// The own properties of the class (or struct), exactly these, in declaration order, with
	// exactly the flags of their table words and of their type.
	inline void ExpectProperties(const UStruct* Class, const TArray<FExpectedProperty>& Expected)
	{
		const TArray<UProperty*>& Actual = Class->GetOwnProperties();
		// Fatal, because the loop indexes both arrays by the same position.
		ASSERT_EQ(Actual.Num(), Expected.Num()) << *Class->GetName().ToUtf8().c_str();
		for (int32 Index = 0; Index < Expected.Num(); ++Index)
		{
			const FExpectedProperty& Want = Expected[Index];
			const UProperty* Property = Actual[Index];
			const std::string Label = Class->GetName().ToUtf8() + "::" + Spelling(Want.Name);
			EXPECT_EQ(Spelling(Property->GetFName()), Spelling(Want.Name)) << Label;
			EXPECT_EQ(Property->GetClass(), Want.PropertyClass) << Label;
			// Public access has no property flag of its own, so just Protected adds one.
			const EPropertyFlags AccessFlags = Want.Access == EAccess::Protected ? CPF_Protected : CPF_None;
			// A public float that is Anywhere and ReadWrite must have exactly CPF_Edit,
			// CPF_BlueprintVisible and the four plain value flags.
			EXPECT_EQ(Property->PropertyFlags, EditingFlags(Want.Editing) | ContentFlags(Want.ContentAccess) | AccessFlags | TypeFlags(Want.PropertyClass, Property)) << Label;
		}
	}

	// Checks count, names, types, flags and memory layout of a signature. The label is printed
	// with failures, and a fatal one returns from here while the caller goes on.
	inline void ExpectParameters(const UFunction* Function, const TArray<FExpectedParameter>& Parameters, UClass* ReturnClass, const std::string& Label)
	{
		const TArray<UProperty*>& Actual = Function->GetOwnProperties();
		// A function without parameters that returns a float has one entry, the return value.
		const int32 ExpectedCount = Parameters.Num() + (ReturnClass ? 1 : 0);
		ASSERT_EQ(Actual.Num(), ExpectedCount) << Label;
		EXPECT_EQ(Function->NumParms, ExpectedCount) << Label;
		// End of the previous parameter in the parameter block. The next one must start at or
		// after it, so alignment gaps pass and overlaps fail: a 4-byte value at 0 means the second
		// starts at 4 or later.
		int32 Offset = 0;
		for (int32 Index = 0; Index < Parameters.Num(); ++Index)
		{
			const std::string Parameter = Label + "(" + Spelling(Parameters[Index].Name) + ")";
			// A name keeps its first spelling, and "ability" came after the class "Ability".
			EXPECT_EQ(Actual[Index]->GetFName(), FName(Parameters[Index].Name)) << Parameter;
			EXPECT_EQ(Actual[Index]->GetClass(), Parameters[Index].PropertyClass) << Parameter;
			EXPECT_EQ(Actual[Index]->PropertyFlags, CPF_Parm | TypeFlags(Parameters[Index].PropertyClass, Actual[Index])) << Parameter;
			EXPECT_GE(Actual[Index]->GetOffset_ForInternal(), Offset) << Parameter;
			Offset = Actual[Index]->GetOffset_ForInternal() + Actual[Index]->GetSize();
		}
		if (ReturnClass)
		{
			// The return value comes after the parameters, so it is the last entry.
			const UProperty* Return = Actual.Last();
			EXPECT_EQ(Spelling(Return->GetFName()), "ReturnValue") << Label;
			EXPECT_EQ(Return->GetClass(), ReturnClass) << Label;
			EXPECT_EQ(Return->PropertyFlags, CPF_Parm | CPF_OutParm | CPF_ReturnParm | TypeFlags(ReturnClass, Return)) << Label;
			EXPECT_GE(Return->GetOffset_ForInternal(), Offset) << Label;
			Offset = Return->GetOffset_ForInternal() + Return->GetSize();
		}
		// Greater is allowed, as the block may be padded after its last entry.
		EXPECT_GE(Function->ParmsSize, Offset) << Label;
	}

	// The class's own functions, exactly these.
	inline void ExpectFunctions(const UClass* Class, const TArray<FExpectedFunction>& Expected)
	{
		// The equal count together with the lookup of each wanted name leaves no room for an
		// unlisted function. Unlike properties, functions are matched by name, so their order is
		// free.
		ASSERT_EQ(Class->GetOwnFunctions().Num(), Expected.Num()) << *Class->GetName().ToUtf8().c_str();
		for (const FExpectedFunction& Want : Expected)
		{
			const std::string Label = Class->GetName().ToUtf8() + "::" + FString(Want.Name).ToUtf8();
			const UFunction* Function = Class->FindFunctionByName(FName(Want.Name), false);
			// Fatal, because the checks below dereference the function.
			ASSERT_NE(Function, nullptr) << Label;
			EXPECT_EQ(Spelling(Function->GetFName()), Spelling(Want.Name)) << Label;
			const EFunctionFlags AccessFlag = Want.Access == EAccess::Public ? FUNC_Public : FUNC_Protected;
			EXPECT_EQ(Function->FunctionFlags, KindFlags(Want.Kind) | AccessFlag) << Label;
			// An implementable event has its body in content alone, so it must have no native
			// function; the other kinds need one.
			EXPECT_EQ(Function->GetNativeFunc() != nullptr, Want.Kind != EKind::ImplementableEvent) << Label;
			ExpectParameters(Function, Want.Parameters, Want.ReturnClass, Label);
		}
	}

	inline UClass* FindPackageClass(const TCHAR* Name)
	{
		// "Timer" becomes "/Script/Varnhollow.Timer". Callers compare the result with
		// StaticClass(), which checks the registered name and package.
		return FindClassByName(*(FString(TEXT("/Script/Varnhollow.")) + Name));
	}
}
