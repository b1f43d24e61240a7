/*
 * Checks the reflection data of the form manager and the form base class against tables written
 * out by hand, then reads the starting values held by their class default objects. The first two
 * tests look a class up by its reflected name, compare its properties and functions through the
 * shared expectation helpers, and then follow links that a table row does not hold, such as the
 * class an object property accepts. The last test reads defaults through content access, property
 * pointers and plain members. None of the tests creates an instance.
 */
#include <gtest/gtest.h>

#include "Ability.h"
#include "FormBase.h"
#include "FormManager.h"
#include "ReflectionExpectations.h"
#include "UObject/ContentScript.h"

using namespace ReflectionExpectations;

TEST(FormReflectionTest, FormManagerMatchesItsClassTables)
{
	UClass* Class = FindPackageClass(TEXT("FormManager"));
	// The class found by name must be the same object that the C++ type reports. A mismatch stops
	// the test, because the tables below would then describe some other class.
	ASSERT_EQ(Class, UFormManager::StaticClass());
	EXPECT_EQ(Spelling(Class->GetSuperClass()->GetName()), "ActorComponent");
	ExpectProperties(Class, {
		{TEXT("activeFormName_"), UNameProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
		{TEXT("activeForm_"), UObjectProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
		{TEXT("OnTransformStart"), UMulticastDelegateProperty::StaticClass(), EAccess::Protected, EEditing::None, EContentAccess::Assignable},
		{TEXT("OnTransformHeld"), UMulticastDelegateProperty::StaticClass(), EAccess::Protected, EEditing::None, EContentAccess::Assignable},
		{TEXT("OnTransformEnd"), UMulticastDelegateProperty::StaticClass(), EAccess::Protected, EEditing::None, EContentAccess::Assignable},
	});
	// Shared empty parameter list. Rows that end with it expect no return value, while
	// CanTransform and the other pure functions add the property class of their result.
	const TArray<FExpectedParameter> None;
	ExpectFunctions(Class, {
		{TEXT("ActiveForm_Ability_1_OnEnd"), EKind::Callable, EAccess::Protected, None},
		{TEXT("ActiveForm_Ability_1_OnHeld"), EKind::Callable, EAccess::Protected, None},
		{TEXT("ActiveForm_Ability_1_OnStart"), EKind::Callable, EAccess::Protected, None},
		{TEXT("ActiveForm_Ability_2_OnEnd"), EKind::Callable, EAccess::Protected, None},
		{TEXT("ActiveForm_Ability_2_OnHeld"), EKind::Callable, EAccess::Protected, None},
		{TEXT("ActiveForm_Ability_2_OnStart"), EKind::Callable, EAccess::Protected, None},
		{TEXT("CanTransform"), EKind::Pure, EAccess::Protected, None, UBoolProperty::StaticClass()},
		{TEXT("CycleTransform"), EKind::Callable, EAccess::Protected, None},
		{TEXT("DisableTransform"), EKind::Callable, EAccess::Protected, None},
		{TEXT("EnableTransform"), EKind::Callable, EAccess::Protected, None},
		{TEXT("IsOnCooldown"), EKind::Pure, EAccess::Protected, None, UBoolProperty::StaticClass()},
		{TEXT("IsTransformEnabled"), EKind::Pure, EAccess::Protected, None, UBoolProperty::StaticClass()},
		{TEXT("SetForm"), EKind::Callable, EAccess::Protected, {{TEXT("formName"), UNameProperty::StaticClass()}}},
		{TEXT("ToggleTransformEnabled"), EKind::Callable, EAccess::Protected, None},
	});

	// The table row says just that activeForm_ is an object property; the class it may point to
	// has to be read from the property itself.
	UObjectProperty* ActiveForm = CastChecked<UObjectProperty>(FindField(Class, FName(TEXT("activeForm_"))));
	EXPECT_EQ(ActiveForm->PropertyClass, UFormBase::StaticClass());

	UFunction* Signature = CastChecked<UMulticastDelegateProperty>(FindField(Class, FName(TEXT("OnTransformStart"))))->SignatureFunction;
	// The checks below read through this pointer, so a null signature must end the test here.
	ASSERT_NE(Signature, nullptr);
	EXPECT_EQ(Spelling(Signature->GetName()), "TransformEvent__DelegateSignature");
	// The signature object belongs to the same outer as the class, not to the class itself.
	EXPECT_EQ(Signature->GetOuter(), Class->GetOuter());
	ExpectParameters(Signature, {{TEXT("to"), UNameProperty::StaticClass()}, {TEXT("from"), UNameProperty::StaticClass()}}, nullptr, "TransformEvent");
	for (const TCHAR* Delegate : {TEXT("OnTransformHeld"), TEXT("OnTransformEnd")})
	{
		// Compared by pointer: the other two delegates must use the same signature object, so the
		// parameter check above covers them too.
		EXPECT_EQ(CastChecked<UMulticastDelegateProperty>(FindField(Class, FName(Delegate)))->SignatureFunction, Signature);
	}
}

TEST(FormReflectionTest, FormBaseMatchesItsClassTables)
{
	UClass* Class = FindPackageClass(TEXT("FormBase"));
	ASSERT_EQ(Class, UFormBase::StaticClass());
	EXPECT_EQ(Spelling(Class->GetSuperClass()->GetName()), "ActorComponent");
	// The parent is abstract and the form class must not be, or no plain form could be created
	// from it.
	EXPECT_TRUE(Class->GetSuperClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));
	ExpectProperties(Class, {
		{TEXT("formName_"), UNameProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
	});
	const TArray<FExpectedParameter> None;
	ExpectFunctions(Class, {
		{TEXT("Ability_1_OnEnd"), EKind::NativeEvent, EAccess::Public, None},
		{TEXT("Ability_1_OnHeld"), EKind::NativeEvent, EAccess::Public, None},
		{TEXT("Ability_1_OnStart"), EKind::NativeEvent, EAccess::Public, None},
		{TEXT("Ability_2_OnEnd"), EKind::NativeEvent, EAccess::Public, None},
		{TEXT("Ability_2_OnHeld"), EKind::NativeEvent, EAccess::Public, None},
		{TEXT("Ability_2_OnStart"), EKind::NativeEvent, EAccess::Public, None},
		{TEXT("AddAbility"), EKind::Callable, EAccess::Protected, {{TEXT("ability"), UObjectProperty::StaticClass()}}},
		{TEXT("OnFormEnd"), EKind::ImplementableEvent, EAccess::Protected, None},
		{TEXT("OnFormStart"), EKind::ImplementableEvent, EAccess::Protected, None},
		{TEXT("OnFormUpdate"), EKind::ImplementableEvent, EAccess::Protected, {{TEXT("dt"), UFloatProperty::StaticClass()}}},
	});
	UFunction* AddAbility = Class->FindFunctionByName(FName(TEXT("AddAbility")));
	// The table gives the parameter's kind but not its class. Index 0 is the sole parameter, as
	// the AddAbility row has already required.
	EXPECT_EQ(CastChecked<UObjectProperty>(AddAbility->GetOwnProperties()[0])->PropertyClass, UAbility::StaticClass());
}

TEST(FormReflectionTest, DefaultsAndTickSettingsOfTheClassDefaultObjects)
{
	UFormManager* Manager = GetMutableDefault<UFormManager>();
	// One value is reused for several reads, so each read is asserted first; after a failed read
	// the comparison could be looking at an earlier result.
	FContentValue Value;
	ASSERT_TRUE(FContent::Get(Manager, Manager, FName(TEXT("activeFormName_")), Value));
	EXPECT_EQ(Value.GetName(), NAME_None);
	ASSERT_TRUE(FContent::Get(Manager, Manager, FName(TEXT("activeForm_")), Value));
	EXPECT_EQ(Value.GetObject(), nullptr);
	for (const TCHAR* Delegate : {TEXT("OnTransformStart"), TEXT("OnTransformHeld"), TEXT("OnTransformEnd")})
	{
		const UProperty* Property = FindField(UFormManager::StaticClass(), FName(Delegate));
		// Reads the delegate in place inside the default object. A count of zero means that
		// nothing is bound before content adds a handler.
		EXPECT_EQ(Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Manager)->Num(), 0) << Delegate;
	}
	EXPECT_TRUE(Manager->PrimaryComponentTick.bCanEverTick);
	EXPECT_TRUE(Manager->PrimaryComponentTick.bStartWithTickEnabled);
	EXPECT_EQ(Manager->PrimaryComponentTick.TickGroup, TG_DuringPhysics);

	UFormBase* Form = GetMutableDefault<UFormBase>();
	EXPECT_EQ(Spelling(Form->GetFormName()), "UNITIALIZED");
	ASSERT_TRUE(FContent::Get(Form, Form, FName(TEXT("formName_")), Value));
	// The same default is checked through the C++ getter and through the reflected property, so
	// both must lead to one value.
	EXPECT_EQ(Spelling(Value.GetName()), "UNITIALIZED");
	// Unlike the manager, a form cannot tick as a component, so its per-frame work has to be
	// driven from outside its own tick.
	EXPECT_FALSE(Form->PrimaryComponentTick.bCanEverTick);
}
