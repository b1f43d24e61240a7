# The engine flags that each marker specifier and each access section stands for.
# Run from the repository root:
#   python3 -B -m unittest discover -s Engine/Source/Programs/HeaderTool/Tests -t Engine/Source/Programs/HeaderTool

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ToolHarness import (HeaderToolCase, class_header, class_registration, function_flags,  # noqa: E402
	property_flags, reflected)

# UPROPERTY specifiers -> flags, for a float in the public section.
PROPERTY_CASES = [
	('', 'CPF_None'),
	('EditAnywhere', 'CPF_Edit'),
	('EditDefaultsOnly', 'CPF_Edit | CPF_DisableEditOnInstance'),
	('EditInstanceOnly', 'CPF_Edit | CPF_DisableEditOnTemplate'),
	('VisibleAnywhere', 'CPF_Edit | CPF_EditConst'),
	('VisibleDefaultsOnly', 'CPF_Edit | CPF_DisableEditOnInstance | CPF_EditConst'),
	('BlueprintReadOnly', 'CPF_BlueprintVisible | CPF_BlueprintReadOnly'),
	('BlueprintReadWrite', 'CPF_BlueprintVisible'),
	('Transient', 'CPF_Transient'),
	('Config', 'CPF_Config'),
	('EditDefaultsOnly, BlueprintReadOnly, Category = "Form"',
		'CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_DisableEditOnInstance'),
	('editanywhere, blueprintreadwrite', 'CPF_Edit | CPF_BlueprintVisible'),
	('VisibleAnywhere, Transient, meta = (ClampMin = "0", ClampMax = "1"), DisplayName = "Speed"',
		'CPF_Edit | CPF_Transient | CPF_EditConst'),
	('EditAnywhere, AdvancedDisplay, SimpleDisplay', 'CPF_Edit'),
]

# UFUNCTION specifiers and declaration -> flags, in the public section.
FUNCTION_CASES = [
	('BlueprintCallable', 'void Go();', 'FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable'),
	('BlueprintCallable, Category = "Go"', 'void Go(float Speed);',
		'FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable'),
	('BlueprintPure', 'float Go();',
		'FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable | FUNC_BlueprintPure'),
	('BlueprintPure', 'float Go() const;',
		'FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const'),
	('BlueprintCallable', 'static void Go();',
		'FUNC_Final | FUNC_Native | FUNC_Static | FUNC_Public | FUNC_BlueprintCallable'),
	('BlueprintNativeEvent', 'void Go();', 'FUNC_Native | FUNC_Event | FUNC_Public | FUNC_BlueprintEvent'),
	('BlueprintNativeEvent, BlueprintCallable', 'void Go();',
		'FUNC_Native | FUNC_Event | FUNC_Public | FUNC_BlueprintCallable | FUNC_BlueprintEvent'),
	('BlueprintImplementableEvent', 'void Go(float dt);', 'FUNC_Event | FUNC_Public | FUNC_BlueprintEvent'),
	('BlueprintImplementableEvent', 'bool Go() const;',
		'FUNC_Event | FUNC_Public | FUNC_BlueprintEvent | FUNC_Const'),
	('', 'void Go();', 'FUNC_Final | FUNC_Native | FUNC_Public'),
	('BlueprintCallable, CallInEditor, meta = (DisplayName = "Go!"), DisplayName = "Go"', 'void Go();',
		'FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable'),
]

# UCLASS specifiers -> (flags, config name) for a class that carries the module's export macro.
CLASS_CASES = [
	('', 'CLASS_Native | CLASS_RequiredAPI', 'nullptr'),
	('Transient', 'CLASS_Native | CLASS_RequiredAPI | CLASS_Transient', 'nullptr'),
	('Config = Engine', 'CLASS_Native | CLASS_RequiredAPI | CLASS_Config', 'TEXT("Engine")'),
	('config="Game"', 'CLASS_Native | CLASS_RequiredAPI | CLASS_Config', 'TEXT("Game")'),
	('Abstract', 'CLASS_Native | CLASS_RequiredAPI | CLASS_Abstract', 'nullptr'),
	('DefaultToInstanced', 'CLASS_Native | CLASS_RequiredAPI | CLASS_DefaultToInstanced', 'nullptr'),
	('EditInlineNew', 'CLASS_Native | CLASS_RequiredAPI | CLASS_EditInlineNew', 'nullptr'),
	('MinimalAPI', 'CLASS_Native | CLASS_RequiredAPI | CLASS_MinimalAPI', 'nullptr'),
	('Within = Engine', 'CLASS_Native | CLASS_RequiredAPI', 'nullptr'),
	('Blueprintable, BlueprintType, ClassGroup = (Custom), meta = (BlueprintSpawnableComponent), '
		'HideCategories = (Movement, Rendering), ShowCategories = Input, HideDropdown, NotPlaceable, '
		'Placeable, NotBlueprintable, NotBlueprintType, Category = "X", DisplayName = "Y"',
		'CLASS_Native | CLASS_RequiredAPI', 'nullptr'),
	('Transient, Config = Engine, Abstract',
		'CLASS_Native | CLASS_RequiredAPI | CLASS_Abstract | CLASS_Config | CLASS_Transient', 'TEXT("Engine")'),
]

STRUCT_CASES = [
	('', 'STRUCT_Native'),
	('BlueprintType', 'STRUCT_Native'),
	('Atomic', 'STRUCT_Native | STRUCT_Atomic'),
	('Immutable', 'STRUCT_Native | STRUCT_Immutable'),
	('BlueprintType, Atomic, meta = (HasNativeMake)', 'STRUCT_Native | STRUCT_Atomic'),
]


class SpecifierFlagTests(HeaderToolCase):
	def test_property_specifiers(self):
		for specifiers, expected in PROPERTY_CASES:
			with self.subTest(specifiers):
				cpp, _ = self.generate(class_header(f"public:\nUPROPERTY({specifiers})\nfloat Speed;"))
				self.assertEqual(property_flags(cpp, 'UThing', 'Speed'), expected)

	def test_struct_property_specifiers(self):
		for specifiers, expected in PROPERTY_CASES:
			with self.subTest(specifiers):
				cpp, _ = self.generate(reflected(
					f"USTRUCT()\nstruct FThingData\n{{\n\tGENERATED_BODY()\n\tUPROPERTY({specifiers})\n\tfloat Speed;\n}};\n"))
				self.assertEqual(property_flags(cpp, 'FThingData', 'Speed'), expected)

	def test_function_specifiers(self):
		for specifiers, declaration, expected in FUNCTION_CASES:
			with self.subTest(f"{specifiers} {declaration}"):
				cpp, _ = self.generate(class_header(f"public:\nUFUNCTION({specifiers})\n{declaration}"))
				self.assertEqual(function_flags(cpp, 'Go'), expected)

	def test_class_specifiers(self):
		for specifiers, flags, config in CLASS_CASES:
			with self.subTest(specifiers):
				cpp, _ = self.generate(class_header("", specifiers=specifiers))
				self.assertEqual(class_registration(cpp, 'UThing'), (flags, config))

	def test_class_without_export_macro_is_not_required_api(self):
		cpp, _ = self.generate(reflected("UCLASS(MinimalAPI)\nclass UThing : public UObject\n{\n\tGENERATED_BODY()\n};\n"))
		self.assertEqual(class_registration(cpp, 'UThing'), ('CLASS_Native | CLASS_MinimalAPI', 'nullptr'))

	def test_struct_specifiers(self):
		for specifiers, expected in STRUCT_CASES:
			with self.subTest(specifiers):
				cpp, _ = self.generate(reflected(f"USTRUCT({specifiers})\nstruct FThingData\n{{\n\tGENERATED_BODY()\n}};\n"))
				self.assertIn(f"UE4CodeGen::GetStructOps<FThingData>(), {expected});", cpp)


class AccessSectionTests(HeaderToolCase):
	HEADER = class_header("""
		UFUNCTION(BlueprintCallable)
		void DefaultSection();
		UPROPERTY(EditAnywhere)
		float DefaultValue;
	public:
		UFUNCTION(BlueprintCallable)
		void PublicCall();
		UPROPERTY(EditAnywhere)
		float PublicValue;
	protected:
		UFUNCTION(BlueprintCallable)
		void ProtectedCall();
		UFUNCTION(BlueprintImplementableEvent)
		void ProtectedEvent();
		UPROPERTY(EditAnywhere)
		float ProtectedValue;
		UPROPERTY(BlueprintAssignable)
		FThingEvent ProtectedDelegate;
	private:
		UFUNCTION(BlueprintCallable)
		void PrivateCall();
		UPROPERTY(EditAnywhere)
		float PrivateValue;
	""").replace('UCLASS()', 'DECLARE_DYNAMIC_MULTICAST_DELEGATE(FThingEvent);\n\nUCLASS()')

	def test_function_access(self):
		cpp, _ = self.generate(self.HEADER)
		for name, access in [('DefaultSection', 'FUNC_Private'), ('PublicCall', 'FUNC_Public'),
				('ProtectedCall', 'FUNC_Protected'), ('PrivateCall', 'FUNC_Private')]:
			with self.subTest(name):
				self.assertEqual(function_flags(cpp, name),
					f'FUNC_Final | FUNC_Native | {access} | FUNC_BlueprintCallable')
		self.assertEqual(function_flags(cpp, 'ProtectedEvent'), 'FUNC_Event | FUNC_Protected | FUNC_BlueprintEvent')

	def test_protected_properties_carry_cpf_protected(self):
		cpp, _ = self.generate(self.HEADER)
		for name, flags in [('DefaultValue', 'CPF_Edit'), ('PublicValue', 'CPF_Edit'),
				('ProtectedValue', 'CPF_Edit | CPF_Protected'), ('PrivateValue', 'CPF_Edit'),
				('ProtectedDelegate', 'CPF_BlueprintAssignable | CPF_Protected')]:
			with self.subTest(name):
				self.assertEqual(property_flags(cpp, 'UThing', name), flags)

	def test_struct_members_default_to_public(self):
		cpp, h = self.generate(reflected("""
			USTRUCT()
			struct FThingData
			{
				GENERATED_BODY()
				UPROPERTY()
				float Open;
			protected:
				UPROPERTY()
				float Guarded;
			};
		"""))
		self.assertEqual(property_flags(cpp, 'FThingData', 'Open'), 'CPF_None')
		self.assertEqual(property_flags(cpp, 'FThingData', 'Guarded'), 'CPF_Protected')
		self.assertTrue(h.rstrip().endswith('\tstatic UScriptStruct* StaticStruct(); \\\npublic:'), h)

	def test_generated_body_restores_the_section_it_was_written_in(self):
		for section, expected in [('', 'private:'), ('public:\n\t', 'public:'), ('protected:\n\t', 'protected:')]:
			with self.subTest(section or 'default'):
				text = reflected(f"UCLASS()\nclass UThing : public UObject\n{{\n\t{section}GENERATED_BODY()\n}};\n")
				_, h = self.generate(text)
				self.assertEqual(h.rstrip().splitlines()[-1], expected)


if __name__ == '__main__':
	unittest.main()
