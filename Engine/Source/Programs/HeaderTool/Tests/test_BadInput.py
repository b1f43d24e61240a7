# Malformed headers and imports: each is refused with exactly one line 'path:line: message', on the
# line of the fault, and nothing is written.
# Run from the repository root:
#   python3 -B -m unittest discover -s Engine/Source/Programs/HeaderTool/Tests -t Engine/Source/Programs/HeaderTool

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ToolHarness import HeaderToolCase, class_header, line_of, property_flags, reflected  # noqa: E402

DEEP = 3000


def enum_header(values):
	return reflected(f"UENUM()\nenum class EMode : uint8\n{{\n\tFIRST,\n\t{values}\n}};\n")


# (case, header text, text on the line of the fault, the whole message after 'path:line: ')
MALFORMED = [
	('non-ASCII digit in an enumerator value',
		enum_header("SECOND = 2\u00b2,"), 'SECOND', "cannot evaluate the value of enumerator SECOND"),
	('non-ASCII digit in a template argument',
		class_header("UPROPERTY()\nTArray<float\u00b2> Speeds;"), 'TArray<',
		"cannot read the template arguments in the type of the UPROPERTY"),
	('Arabic-Indic digit as an enumerator value',
		enum_header("SECOND = \u0663,"), 'SECOND', "cannot evaluate the value of enumerator SECOND"),
	('empty include',
		'#pragma once\n#include ""\n#include "Thing.generated.h"\n', '#include ""', "empty file name in #include"),
	('empty angle include',
		'#pragma once\n#include <>\n#include "Thing.generated.h"\n', '#include <>', "empty file name in #include"),
	('unclosed template argument list',
		class_header("UPROPERTY()\nTArray< Items;"), 'TArray<',
		"cannot read the template arguments in the type of the UPROPERTY"),
	('thousands of nested template argument lists',
		class_header("UPROPERTY()\n" + "TArray<" * DEEP + "float" + ">" * DEEP + " Deep;"), 'TArray<',
		"template arguments nested more than 50 deep in the type of the UPROPERTY"),
	('thousands of unclosed template argument lists',
		class_header("UPROPERTY()\n" + "TArray<" * DEEP + " Deep;"), 'TArray<',
		"template arguments nested more than 50 deep in the type of the UPROPERTY"),
	('shift by a negative count',
		enum_header("SECOND = 1 << -1,"), 'SECOND', "the value of enumerator SECOND shifts by -1: shifts take 0 to 63"),
	('shift by a huge count',
		enum_header("SECOND = 1 << 1000000000000,"), 'SECOND',
		"the value of enumerator SECOND shifts by 1000000000000: shifts take 0 to 63"),
	('right shift by a negative count',
		enum_header("SECOND = 8 >> -2,"), 'SECOND', "the value of enumerator SECOND shifts by -2: shifts take 0 to 63"),
	('product beyond 64 bits',
		enum_header("SECOND = (1 << 62) * 8,"), 'SECOND', "the value of enumerator SECOND does not fit in 64 bits"),
	('thousands of nested parentheses',
		enum_header("SECOND = " + "(" * DEEP + "1" + ")" * DEEP + ","), 'SECOND',
		"the value of enumerator SECOND is nested more than 50 deep"),
	('thousands of unary minus signs',
		enum_header("SECOND = " + "-" * DEEP + "1,"), 'SECOND', "the value of enumerator SECOND is nested more than 50 deep"),
	('thousands of complements',
		enum_header("SECOND = " + "~" * DEEP + "0,"), 'SECOND', "the value of enumerator SECOND is nested more than 50 deep"),
	# A '(' left open inside a marker is reported on the marker's line, not where the class closes.
	('unclosed UPROPERTY',
		class_header("UPROPERTY(EditAnywhere\nfloat Speed;\n\nvoid Tick();"), 'UPROPERTY(',
		"the '(' of UPROPERTY is never closed"),
	('unclosed UFUNCTION',
		class_header("UFUNCTION(BlueprintCallable, meta = (DisplayName = \"Go\")\nvoid Go();\n\nfloat Speed;"), 'UFUNCTION(',
		"the '(' of UFUNCTION is never closed"),
	('unclosed UCLASS',
		reflected("UCLASS(Blueprintable\nclass UThing : public UObject\n{\n\tGENERATED_BODY()\n};\n"), 'UCLASS(',
		"the '(' of UCLASS is never closed"),
	('unclosed UENUM at the end of the header',
		reflected("UENUM(BlueprintType\n"), 'UENUM(', "the '(' of UENUM is never closed"),
	('unclosed parameter list of a plain member',
		class_header("void Go(int32 Count;\n\nfloat Speed;"), 'void Go(', "'(' is never closed"),
	('stray parenthesis in a plain member',
		class_header("void Go());\n\nfloat Speed;"), 'void Go(', "unbalanced ')'"),
	# An include whose quote never closes ends at its own line.
	('unterminated quoted include',
		'#pragma once\n#include "Missing.h\n#include "Thing.generated.h"\n', '#include "Missing', "unterminated file name in #include"),
	('unterminated angle include',
		'#pragma once\n#include <Missing.h\n#include "Thing.generated.h"\n', '#include <Missing', "unterminated file name in #include"),
	('unterminated include at the end of the header',
		'#pragma once\n#include "Missing.h', '#include "Missing', "unterminated file name in #include"),
	# Content must not reach private members: no flag would tell it that they are private.
	('private BlueprintReadWrite property',
		class_header("UPROPERTY(EditAnywhere, BlueprintReadWrite)\nfloat Speed;"), 'UPROPERTY(',
		'BlueprintReadWrite should not be used on private members (give meta = (AllowPrivateAccess = "true") to grant it)'),
	('private BlueprintReadOnly property after public members',
		class_header("public:\nUPROPERTY()\nfloat Open;\nprivate:\nUPROPERTY(BlueprintReadOnly)\nfloat Speed;"),
		'UPROPERTY(BlueprintReadOnly', 'BlueprintReadOnly should not be used on private members '
		'(give meta = (AllowPrivateAccess = "true") to grant it)'),
	('private BlueprintAssignable delegate',
		reflected("DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPing);\n\nUCLASS()\nclass UThing : public UObject\n{\n"
			"\tGENERATED_BODY()\n\n\tUPROPERTY(BlueprintAssignable)\n\tFPing OnPing;\n};\n"), 'UPROPERTY(',
		'BlueprintAssignable should not be used on private members (give meta = (AllowPrivateAccess = "true") to grant it)'),
	('private access granted with another value',
		class_header("UPROPERTY(BlueprintReadWrite, meta = (AllowPrivateAccess = \"false\"))\nfloat Speed;"), 'UPROPERTY(',
		'BlueprintReadWrite should not be used on private members (give meta = (AllowPrivateAccess = "true") to grant it)'),
	# A property may not hide one of its bases'.
	('property shadowing its base class',
		reflected("UCLASS()\nclass UBase : public UObject\n{\n\tGENERATED_BODY()\npublic:\n\tUPROPERTY()\n\tfloat Speed;\n};\n\n"
			"UCLASS()\nclass UThing : public UBase\n{\n\tGENERATED_BODY()\npublic:\n\tUPROPERTY()\n\tint32 Speed;\n};\n"),
		'int32 Speed', "UThing cannot reflect Speed: its base UBase already reflects a property of that name "
		"(shadowing is not allowed)"),
	('property shadowing a grandparent declared later',
		reflected("UCLASS()\nclass UThing : public UMiddle\n{\n\tGENERATED_BODY()\npublic:\n\tUPROPERTY()\n\tfloat Speed;\n};\n\n"
			"UCLASS()\nclass UMiddle : public UBase\n{\n\tGENERATED_BODY()\n};\n\n"
			"UCLASS()\nclass UBase : public UObject\n{\n\tGENERATED_BODY()\npublic:\n\tUPROPERTY()\n\tfloat Speed;\n};\n"),
		'float Speed', "UThing cannot reflect Speed: its base UBase already reflects a property of that name "
		"(shadowing is not allowed)"),
	('struct property shadowing its base struct',
		reflected("USTRUCT()\nstruct FBase\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tfloat Speed;\n};\n\n"
			"USTRUCT()\nstruct FThing : public FBase\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tint32 Speed;\n};\n"),
		'int32 Speed', "FThing cannot reflect Speed: its base FBase already reflects a property of that name "
		"(shadowing is not allowed)"),
	# Enumerators must fit the enum's underlying type.
	('enumerator above uint8',
		enum_header("SECOND = 256,"), 'SECOND',
		"enumerator SECOND = 256 is outside the range of the underlying type uint8 of EMode (0 to 255)"),
	('negative enumerator in uint8',
		enum_header("SECOND = -1,"), 'SECOND',
		"enumerator SECOND = -1 is outside the range of the underlying type uint8 of EMode (0 to 255)"),
	('implicit enumerator past uint8',
		enum_header("SECOND = 255,\n\tTHIRD,"), 'THIRD',
		"enumerator THIRD = 256 is outside the range of the underlying type uint8 of EMode (0 to 255)"),
	('enumerator above int64 in a plain enum',
		reflected("UENUM()\nenum EPlain\n{\n\tP_A = 0x7FFFFFFFFFFFFFFF,\n\tP_B\n};\n"), 'P_B',
		"enumerator P_B = 9223372036854775808 is above the largest value of a reflected enum (9223372036854775807)"),
	('plain enum above its int8 type',
		reflected("UENUM()\nenum EPlain : int8\n{\n\tP_A = -128,\n\tP_B = 128\n};\n"), 'P_B',
		"enumerator P_B = 128 is outside the range of the underlying type int8 of EPlain (-128 to 127)"),
]


class MalformedHeaderTests(HeaderToolCase):
	def assert_one_line(self, text, line, message, out):
		path = self.write('Source/Game/Thing.h', text)
		run = self.run_tool(['Source/Game/Thing.h'], out=out)
		self.assertEqual(run.rc, 1, f"accepted:\n{text[:400]}")
		self.assertEqual(run.stderr, f"{path}:{line}: {message}\n")
		self.assertEqual(run.outputs(), [])

	def test_each_fault_is_one_line_at_its_place(self):
		for k, (case, text, needle, message) in enumerate(MALFORMED):
			with self.subTest(case):
				self.assert_one_line(text, line_of(text, needle), message, out=f'out{k}')

	def test_private_members_with_granted_or_no_content_access_are_accepted(self):
		cpp, _ = self.generate(class_header("""
			UPROPERTY(VisibleAnywhere, BlueprintReadOnly, meta = (AllowPrivateAccess = "true"))
			float Granted;
			UPROPERTY(BlueprintReadWrite, meta = (DisplayName = "A, B", AllowPrivateAccess = true))
			float Unquoted;
			UPROPERTY(EditAnywhere)
			float Hidden;
		"""))
		self.assertEqual(property_flags(cpp, 'UThing', 'Granted'), 'CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst')
		self.assertEqual(property_flags(cpp, 'UThing', 'Unquoted'), 'CPF_BlueprintVisible')
		self.assertEqual(property_flags(cpp, 'UThing', 'Hidden'), 'CPF_Edit')

	def test_enumerators_at_the_edges_of_uint8_are_accepted(self):
		cpp, _ = self.generate(enum_header("TOP = 255,\n\tLOW = 0,\n\tSHIFTED = (1 << 7) | 3,"))
		for name, value in (('FIRST', 0), ('TOP', 255), ('LOW', 0), ('SHIFTED', 131)):
			self.assertIn(f'{{ TEXT("EMode::{name}"), {value} }},', cpp)

	def test_properties_of_other_names_than_the_bases_are_accepted(self):
		cpp, _ = self.generate(reflected("""
			UCLASS()
			class UBase : public UObject
			{
				GENERATED_BODY()
			public:
				UPROPERTY()
				float Speed;
			};

			UCLASS()
			class UThing : public UBase
			{
				GENERATED_BODY()
			public:
				UPROPERTY()
				float Height;
			};
		"""))
		self.assertIn('TEXT("Height"), STRUCT_OFFSET(UThing, Height)', cpp)


class ImportShapeTests(HeaderToolCase):
	def setUp(self):
		super().setUp()
		# A base class of another module, whose property a class of this one must not shadow.
		self.write('Engine/Classes/Actor.h', reflected("""
			UCLASS()
			class ENGINE_API AActor : public UObject
			{
				GENERATED_BODY()
			public:
				UPROPERTY()
				float Mass;
			};
		""", 'Actor'))
		run = self.run_tool(['Engine/Classes/Actor.h'], module='Engine', package='/Script/Engine', api='ENGINE_API',
			out='engine')
		self.assertEqual(run.rc, 0, run.stderr)
		self.engine_types = os.path.join(run.out_dir, 'Engine.types.json')

	def test_property_shadowing_an_imported_base_is_refused(self):
		text = class_header("public:\nUPROPERTY()\nfloat Mass;", name='AThing', base='AActor')
		path = self.write('Source/Game/Thing.h', text)
		run = self.run_tool(['Source/Game/Thing.h'], imports=[self.engine_types])
		self.assertEqual(run.rc, 1)
		self.assertEqual(run.stderr, f"{path}:{line_of(text, 'float Mass')}: AThing cannot reflect Mass: its base AActor "
			"already reflects a property of that name (shadowing is not allowed)\n")

	def test_types_file_lists_the_properties_and_base(self):
		with open(self.engine_types, encoding='utf-8') as f:
			entry = json.load(f)['types'][0]
		self.assertEqual((entry['name'], entry['super'], entry['properties']), ('AActor', 'UObject', ['Mass']))

	def test_imports_of_the_wrong_shape_are_refused_on_one_line(self):
		entry = {'name': 'FHit', 'kind': 'struct', 'module': 'Engine', 'header': 'Hit.h', 'include': 'Hit.h'}
		cases = [
			('a list', [], "expected an object"),
			('a number', 5, "expected an object"),
			('types of the wrong type', {'format': 1, 'types': {}}, "'types' must be a list"),
			('no types', {'format': 1}, "'types' must be a list"),
			('an entry that is a list', {'format': 1, 'types': [[]]}, "type 0 is not an object"),
			('a name that is a number', {'format': 1, 'types': [dict(entry, name=5)]}, "type 0 needs 'name' as a one-line text"),
			('a name with a newline', {'format': 1, 'types': [dict(entry, name='F\nHit')]},
				"type 0 needs 'name' as a one-line text"),
			('a name that is no identifier', {'format': 1, 'types': [dict(entry, name='F Hit')]},
				"type 0 has the invalid name 'F Hit'"),
			('an include with a quote', {'format': 1, 'types': [dict(entry, include='Hit.h"')]},
				"type 0 needs 'include' as a one-line text"),
			('an enum without its form', {'format': 1, 'types': [dict(entry, kind='enum', name='EHit')]},
				"type 0 needs 'form' as a one-line text"),
			('properties that are not names', {'format': 1, 'types': [dict(entry, properties=[1])]},
				"type 0 needs 'properties' as a list of names"),
			('a base that is no identifier', {'format': 1, 'types': [dict(entry, super='F::Base')]},
				"type 0 has the invalid base 'F::Base'"),
		]
		self.write('Source/Game/Thing.h', reflected(""))
		for case, data, message in cases:
			with self.subTest(case):
				bad = self.write('bad.types.json', json.dumps(data))
				run = self.run_tool(['Source/Game/Thing.h'], imports=[bad], out=case)
				self.assertEqual(run.rc, 1)
				self.assertEqual(run.stderr, f"{bad}:1: cannot read imported types: {message}\n")
				self.assertEqual(run.outputs(), [])

	def test_deeply_nested_import_is_refused_on_one_line(self):
		bad = self.write('bad.types.json', '[' * 100000 + ']' * 100000)
		self.write('Source/Game/Thing.h', reflected(""))
		run = self.run_tool(['Source/Game/Thing.h'], imports=[bad])
		self.assertEqual(run.rc, 1)
		self.assertEqual(run.stderr, f"{bad}:1: cannot read imported types: nested too deeply\n")


if __name__ == '__main__':
	unittest.main()
