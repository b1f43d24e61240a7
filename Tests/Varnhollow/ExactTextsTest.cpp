/*
 * Checks exact spellings of texts that content can see: default form and ability names, the script
 * package name and the entries of two reflected enums. ContentName reads a property through the
 * content interface, EnumEntry finds an enum in the module's script package, and both turn what
 * they find into a std::string. The test collects these strings in a table beside the expected
 * literals and compares them row by row. Letter case and unusual spellings such as UNITIALIZED are
 * part of what is checked.
 */
#include <string>

#include <gtest/gtest.h>

#include "Ability.h"
#include "Charged_Ability.h"
#include "ExactText.h"
#include "FormBase.h"
#include "MovementAbility.h"
#include "OneShot_Ability.h"
#include "UObject/ContentScript.h"
#include "UObject/Package.h"

namespace
{
	// What content reads from a name property of the object.
	std::string ContentName(UObject* Object, const TCHAR* Property)
	{
		FContentValue Value;
		if (!FContent::Get(Object, Object, FName(Property), Value))
		{
			// A failed read gives a text that names the property and matches no expected row, so
			// the comparison fails with a readable reason.
			return "(no readable " + Spelling(Property) + ")";
		}
		return Spelling(Value.GetName());
	}

	std::string EnumEntry(const TCHAR* EnumName, int32 Index)
	{
		UPackage* Package = FindPackage(nullptr, TEXT("/Script/Varnhollow"));
		// The lookup is limited to the module's package, so an enum of the same name elsewhere
		// cannot be picked up.
		const UEnum* Enum = static_cast<UEnum*>(StaticFindObjectFast(UEnum::StaticClass(), Package, FName(EnumName)));
		// The null test must come first because the bound is read from the enum. With six entries,
		// index 5 is the last that gives a name and index 6 gives the fallback text.
		if (!Enum || Index >= Enum->NumEnums())
		{
			return "(no entry " + std::to_string(Index) + " of " + Spelling(EnumName) + ")";
		}
		return Spelling(Enum->GetNameByIndex(Index));
	}
}

// The engine's names and strings compare without case, so each text is checked by its spelling.
TEST(ExactTextsTest, TheModulesTextsKeepTheirExactSpelling)
{
	UFormBase* Form = NewObject<UFormBase>();
	UAbility* Ability = NewObject<UAbility>();
	UAbility* OneShot = NewObject<UOneShot_Ability>();
	UAbility* Charged = NewObject<UCharged_Ability>();
	UAbility* Movement = NewObject<UMovementAbility>();
	const UPackage* Package = FindPackage(nullptr, TEXT("/Script/Varnhollow"));
	// The table below dereferences the package, so the test has to stop here when it is missing.
	ASSERT_NE(Package, nullptr);
	struct FCase
	{
		const char* What;
		// Being a std::string, this makes the comparison with the literal go character by
		// character, case included.
		std::string Actual;
		const char* Expected;
	};
	const FCase Cases[] = {
		{"form name", Spelling(Form->GetFormName()), "UNITIALIZED"},
		{"form name seen by content", ContentName(Form, TEXT("formName_")), "UNITIALIZED"},
		{"form name of the class defaults", ContentName(GetMutableDefault<UFormBase>(), TEXT("formName_")), "UNITIALIZED"},
		{"ability name", ContentName(Ability, TEXT("name_")), "UNAMED_ABILITY"},
		{"ability action name", ContentName(Ability, TEXT("actionName_")), "UNAMED_ACTION"},
		{"one-shot ability name", ContentName(OneShot, TEXT("name_")), "UNAMED_ABILITY"},
		{"one-shot ability action name", ContentName(OneShot, TEXT("actionName_")), "UNAMED_ACTION"},
		{"charged ability name", ContentName(Charged, TEXT("name_")), "UNAMED_ABILITY"},
		{"charged ability action name", ContentName(Charged, TEXT("actionName_")), "UNAMED_ACTION"},
		{"movement ability name", ContentName(Movement, TEXT("name_")), "UNAMED_ABILITY"},
		{"movement ability action name", ContentName(Movement, TEXT("actionName_")), "UNAMED_ACTION"},
		{"ability class defaults name", ContentName(GetMutableDefault<UAbility>(), TEXT("name_")), "UNAMED_ABILITY"},
		{"ability class defaults action name", ContentName(GetMutableDefault<UAbility>(), TEXT("actionName_")), "UNAMED_ACTION"},
		{"script package", Spelling(Package->GetName()), "/Script/Varnhollow"},
		{"ability type 0", EnumEntry(TEXT("AbilityType"), 0), "AbilityType::ONE_SHOT"},
		{"ability type 1", EnumEntry(TEXT("AbilityType"), 1), "AbilityType::CHARGED"},
		{"ability type 2", EnumEntry(TEXT("AbilityType"), 2), "AbilityType::CHANNEL"},
		{"ability type 3", EnumEntry(TEXT("AbilityType"), 3), "AbilityType::TOGGLED"},
		{"ability type 4", EnumEntry(TEXT("AbilityType"), 4), "AbilityType::NUM_TYPES"},
		{"ability type 5", EnumEntry(TEXT("AbilityType"), 5), "AbilityType::AbilityType_MAX"},
		{"form movement mode 0", EnumEntry(TEXT("FormMovementMode"), 0), "FORM_MOVE_Glide"},
		{"form movement mode 1", EnumEntry(TEXT("FormMovementMode"), 1), "FORM_MOVE_Sprint"},
		{"form movement mode 2", EnumEntry(TEXT("FormMovementMode"), 2), "FORM_MOVE_MAX"},
	};
	for (const FCase& Case : Cases)
	{
		// A non-fatal check lets one run report every row that differs, each labelled by its
		// description.
		EXPECT_EQ(Case.Actual, Case.Expected) << Case.What;
	}
}
