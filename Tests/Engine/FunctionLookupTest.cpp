/*
 * Checks how a class finds a function by name, using a chain of a native class, a content class
 * and its child, where several of them own a function of the same name. The first test covers the
 * search up the chain, the switch that limits it to one class, and names in differing case. The
 * second adds functions to a class directly and checks which of two equal names wins.
 */
#include <gtest/gtest.h>

#include "ReflectionTestObject.h"
#include "UObject/ContentScript.h"
#include "UObject/Package.h"

// A content class with many functions of its own, and a content class derived from it that
// implements the native event once more: lookups start at the object's class and go up.
TEST(FunctionLookupTest, FindsTheNearestClassesFunctionInAnyCase)
{
	UClass* Native = UReflectionTestObject::StaticClass();
	FContentClassBuilder ParentBuilder(TEXT("BP_LookupParent"), Native);
	// This yields Helper0 to Helper99, so Helper100 in the table is the first name that does not
	// exist.
	for (int32 Index = 0; Index < 100; ++Index)
	{
		ParentBuilder.Function(*FString::Printf(TEXT("Helper%d"), Index), nullptr, [](FContentFrame&) {});
	}
	ParentBuilder.Implement(TEXT("NativeEvent"), [](FContentFrame&) {});
	UClass* Parent = ParentBuilder.Build();
	ASSERT_NE(Parent, nullptr) << FContent::GetLastError().ToUtf8();
	UClass* Child = FContentClassBuilder(TEXT("BP_LookupChild"), Parent)
		.Implement(TEXT("NativeEvent"), [](FContentFrame&) {})
		.Build();
	ASSERT_NE(Child, nullptr) << FContent::GetLastError().ToUtf8();

	struct FCase
	{
		UClass* Class;
		const TCHAR* Name;
		bool bIncludeSuper;
		UClass* ExpectedOwner;
	};
	// A null ExpectedOwner means that nothing may be found. With bIncludeSuper false the search
	// ends at the class itself, so Child does not see the Helper99 of its parent.
	const FCase Cases[] = {
		{Child, TEXT("NativeEvent"), true, Child},
		{Child, TEXT("NATIVEEVENT"), false, Child},
		{Parent, TEXT("nativeevent"), true, Parent},
		{Native, TEXT("NativeEvent"), true, Native},
		{Child, TEXT("Helper0"), true, Parent},
		{Child, TEXT("helper99"), true, Parent},
		{Child, TEXT("Helper99"), false, nullptr},
		{Parent, TEXT("HELPER57"), false, Parent},
		{Parent, TEXT("Helper100"), true, nullptr},
		{Child, TEXT("Add"), true, Native},
		{Parent, TEXT("Add"), false, nullptr},
		{Native, TEXT("Helper0"), true, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		const UFunction* Function = Case.Class->FindFunctionByName(FName(Case.Name), Case.bIncludeSuper);
		const std::string Label = Case.Class->GetName().ToUtf8() + "." + FString(Case.Name).ToUtf8();
		if (!Case.ExpectedOwner)
		{
			EXPECT_EQ(Function, nullptr) << Label;
			continue;
		}
		// This stops the test before the pointer is used below.
		ASSERT_NE(Function, nullptr) << Label;
		EXPECT_EQ(Function->GetOwnerClass(), Case.ExpectedOwner) << Label;
		EXPECT_TRUE(Function->GetFName().ToString().Equals(FString(Case.Name), ESearchCase::IgnoreCase)) << Label;
	}
	// The 100 helpers and the one implemented event; inherited functions do not count.
	EXPECT_EQ(Parent->GetOwnFunctions().Num(), 101);

	UReflectionTestObject* Object = NewObject<UReflectionTestObject>(nullptr, Child);
	EXPECT_EQ(Object->FindFunction(FName(TEXT("NativeEvent")))->GetOwnerClass(), Child);
	// The empty body of Child runs in place of the native one, so the native record of values
	// stays empty.
	Object->NativeEvent(3);
	EXPECT_EQ(Object->NativeEventValues.Num(), 0);
}

TEST(FunctionLookupTest, OfTwoOwnFunctionsOfOneNameTheFirstAddedIsFound)
{
	UClass* Class = FContentClassBuilder(TEXT("BP_LookupTwins"), UReflectionTestObject::StaticClass()).Build();
	ASSERT_NE(Class, nullptr) << FContent::GetLastError().ToUtf8();
	UFunction* First = NewObject<UFunction>(Class, UFunction::StaticClass(), FName(TEXT("Twin")));
	// Names compare without regard to case, so TWIN and Twin cannot both be names of functions
	// inside Class. The second one therefore gets another package as its outer.
	UFunction* Second = NewObject<UFunction>(CreatePackage(nullptr, TEXT("/Temp/LookupTwins")), UFunction::StaticClass(), FName(TEXT("TWIN")));
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	Class->AddFunctionToFunctionMap(First);
	Class->AddFunctionToFunctionMap(Second);
	// Adding null must leave no entry: the list below still holds exactly the two functions.
	Class->AddFunctionToFunctionMap(nullptr);
	EXPECT_EQ(Class->FindFunctionByName(FName(TEXT("twin")), false), First);
	EXPECT_EQ(Class->GetOwnFunctions(), TArray<UFunction*>({First, Second}));
}
