/*
 * Checks the script package as a whole: which types it holds, what flags its classes and delegate
 * signatures carry, and that constructing it again returns the existing package. The types are
 * gathered from the live objects directly inside the package and compared with hand-written tables
 * by name, in both directions and by count, so a type added to or dropped from the package fails
 * until the tables agree. A new class needs a row in the package table and one in the flag cases,
 * along with a new class count.
 */
#include <gtest/gtest.h>

#include "Engine/Engine.h"
#include "ReflectionExpectations.h"
#include "UObject/Package.h"

UPackage* Z_Construct_UPackage__Script_Varnhollow();

namespace
{
	// Base is null for types that have no parent, such as enums, delegate signatures and the plain
	// struct.
	struct FPackageType
	{
		const TCHAR* ReflectedName;
		UClass* Kind;
		const TCHAR* Base;
	};

	// Every type of the package, with its kind and base.
	const TArray<FPackageType>& PackageTable()
	{
		// The order of the rows does not matter, as they are searched by name.
		static const TArray<FPackageType> Table = {
			{TEXT("FormManager"), UClass::StaticClass(), TEXT("ActorComponent")},
			{TEXT("TransformEvent__DelegateSignature"), UDelegateFunction::StaticClass(), nullptr},
			{TEXT("FormBase"), UClass::StaticClass(), TEXT("ActorComponent")},
			{TEXT("Ability"), UClass::StaticClass(), TEXT("Object")},
			{TEXT("AbilityType"), UEnum::StaticClass(), nullptr},
			{TEXT("OneShot_Ability"), UClass::StaticClass(), TEXT("Ability")},
			{TEXT("Charged_Ability"), UClass::StaticClass(), TEXT("Ability")},
			{TEXT("MovementAbility"), UClass::StaticClass(), TEXT("Ability")},
			{TEXT("ConstMovementForce"), UScriptStruct::StaticClass(), nullptr},
			{TEXT("FormMovementComponent"), UClass::StaticClass(), TEXT("CharacterMovementComponent")},
			{TEXT("FormMovementMode"), UEnum::StaticClass(), nullptr},
			{TEXT("CustomGameViewportClient"), UClass::StaticClass(), TEXT("GameViewportClient")},
			{TEXT("FocusChanged__DelegateSignature"), UDelegateFunction::StaticClass(), nullptr},
			{TEXT("ViewportOptions"), UClass::StaticClass(), TEXT("ActorComponent")},
			{TEXT("Timer"), UClass::StaticClass(), TEXT("Object")},
			{TEXT("TimerEvent__DelegateSignature"), UDelegateFunction::StaticClass(), nullptr},
			{TEXT("PuzzleManager"), UClass::StaticClass(), TEXT("ActorComponent")},
			{TEXT("ActionBase"), UClass::StaticClass(), TEXT("Object")},
			{TEXT("TimerAction"), UClass::StaticClass(), TEXT("ActionBase")},
			{TEXT("DataCollector"), UClass::StaticClass(), TEXT("BlueprintFunctionLibrary")},
		};
		return Table;
	}

	UPackage* GetVarnhollowPackage()
	{
		return FindPackage(nullptr, TEXT("/Script/Varnhollow"));
	}

	void GetPackageTypes(TArray<UField*>& OutTypes)
	{
		TArray<UObject*> Objects;
		// The last argument leaves out nested objects, so functions and properties inside the
		// classes are not counted as types of the package.
		GetObjectsWithOuter(GetVarnhollowPackage(), Objects, false);
		OutTypes.Reset();
		for (UObject* Object : Objects)
		{
			// The package also holds objects that are not types, such as the class default
			// objects; the cast drops them.
			if (UField* Field = Cast<UField>(Object))
			{
				OutTypes.Add(Field);
			}
		}
	}
}

TEST(PackageTest, HoldsExactlyTheTypesOfTheTableWithTheirKindAndBase)
{
	ASSERT_NE(GetVarnhollowPackage(), nullptr);
	TArray<UField*> Types;
	GetPackageTypes(Types);
	TArray<FString> Found;
	for (UField* Type : Types)
	{
		const FString Name = Type->GetName();
		Found.Add(Name);
		// Names are compared through Spelling as standard strings, so upper and lower case must
		// match as well.
		const FPackageType* Row = PackageTable().FindByPredicate([&Name](const FPackageType& Entry) { return Spelling(Name) == Spelling(Entry.ReflectedName); });
		ASSERT_NE(Row, nullptr) << "not a type of the package: " << Name.ToUtf8();
		EXPECT_EQ(Type->GetClass(), Row->Kind) << Name.ToUtf8();
		// Null for enums, which are fields but not structs. Their rows have no base, so the first
		// branch below never reads through that null.
		const UStruct* Struct = Cast<UStruct>(Type);
		if (Row->Base)
		{
			ASSERT_NE(Struct->GetSuperStruct(), nullptr) << Name.ToUtf8();
			EXPECT_EQ(Spelling(Struct->GetSuperStruct()->GetName()), Spelling(Row->Base)) << Name.ToUtf8();
		}
		else if (Struct)
		{
			// A signature or struct without a base in the table must really have none; an
			// unexpected parent fails here.
			EXPECT_EQ(Struct->GetSuperStruct(), nullptr) << Name.ToUtf8();
		}
	}
	// The loop above finds types missing from the table; this one finds rows with no type in the
	// package.
	for (const FPackageType& Entry : PackageTable())
	{
		EXPECT_NE(Found.FindByPredicate([&Entry](const FString& Name) { return Spelling(Name) == Spelling(Entry.ReflectedName); }), nullptr) << "missing: " << Spelling(Entry.ReflectedName);
	}
	// Two types of the same name would pass both loops, and the count catches them.
	EXPECT_EQ(Found.Num(), PackageTable().Num());
}

TEST(PackageTest, EveryClassHasExactlyItsClassFlagsWithinClassAndConfigName)
{
	struct FClassCase
	{
		const TCHAR* Name;
		// Beyond native, exported and constructed, which every class of the package is.
		EClassFlags Flags;
		UClass* Within;
	};
	// Shared by the component classes. The movement component adds the config flag to it.
	const EClassFlags Component = CLASS_DefaultToInstanced;
	const FClassCase Cases[] = {
		{TEXT("FormManager"), Component, UObject::StaticClass()},
		{TEXT("FormBase"), Component, UObject::StaticClass()},
		{TEXT("Ability"), CLASS_None, UObject::StaticClass()},
		{TEXT("OneShot_Ability"), CLASS_None, UObject::StaticClass()},
		{TEXT("Charged_Ability"), CLASS_None, UObject::StaticClass()},
		{TEXT("MovementAbility"), CLASS_None, UObject::StaticClass()},
		{TEXT("FormMovementComponent"), Component | CLASS_Config, UObject::StaticClass()},
		{TEXT("CustomGameViewportClient"), CLASS_Transient, UEngine::StaticClass()},
		{TEXT("ViewportOptions"), Component, UObject::StaticClass()},
		{TEXT("Timer"), CLASS_None, UObject::StaticClass()},
		{TEXT("PuzzleManager"), Component, UObject::StaticClass()},
		{TEXT("ActionBase"), CLASS_None, UObject::StaticClass()},
		{TEXT("TimerAction"), CLASS_None, UObject::StaticClass()},
		{TEXT("DataCollector"), CLASS_None, UObject::StaticClass()},
	};
	int32 Classes = 0;
	TArray<UField*> Types;
	GetPackageTypes(Types);
	for (UField* Type : Types)
	{
		Classes += Cast<UClass>(Type) ? 1 : 0;
	}
	// The loop below visits the cases and not the package, so a class without a case would go
	// unnoticed. The fixed count, equal to the number of cases, makes it fail here.
	EXPECT_EQ(Classes, 14);
	for (const FClassCase& Case : Cases)
	{
		const std::string Name = Spelling(Case.Name);
		const UClass* Class = ReflectionExpectations::FindPackageClass(Case.Name);
		ASSERT_NE(Class, nullptr) << Name;
		// Compared as a whole and not bit by bit, so an extra flag fails just like a missing one.
		EXPECT_EQ(Class->ClassFlags, CLASS_Native | CLASS_RequiredAPI | CLASS_Constructed | Case.Flags) << Name;
		EXPECT_EQ(Class->ClassWithin, Case.Within) << Name;
		EXPECT_EQ(Spelling(Class->ClassConfigName), "Engine") << Name;
		// This getter does not create the object, so a non-null result shows that the default
		// object already existed.
		EXPECT_NE(Class->GetDefaultObjectIfCreated(), nullptr) << Name;
	}
	for (UField* Type : Types)
	{
		if (UDelegateFunction* Signature = Cast<UDelegateFunction>(Type))
		{
			// Signatures are not classes and have no row among the cases, so their flags are
			// checked in a pass of their own.
			EXPECT_EQ(Signature->FunctionFlags, FUNC_MulticastDelegate | FUNC_Public | FUNC_Delegate) << Signature->GetName().ToUtf8();
		}
	}
}

TEST(PackageTest, ConstructionIsFoundOnceAndBuildsNoSignatureAgain)
{
	UPackage* Package = Z_Construct_UPackage__Script_Varnhollow();
	ASSERT_EQ(Package, GetVarnhollowPackage());
	EXPECT_TRUE(Package->HasAnyPackageFlags(PKG_CompiledIn));

	// Counts the delegate signatures of the whole process, not just of this package, so a second
	// copy is noticed wherever it was placed.
	TArray<UObject*> Before;
	GetObjectsOfClass(UDelegateFunction::StaticClass(), Before);
	// Must return the same package object, and leave the number of signatures as it was.
	EXPECT_EQ(Z_Construct_UPackage__Script_Varnhollow(), Package);
	TArray<UObject*> After;
	GetObjectsOfClass(UDelegateFunction::StaticClass(), After);
	EXPECT_EQ(Before.Num(), After.Num());
}
