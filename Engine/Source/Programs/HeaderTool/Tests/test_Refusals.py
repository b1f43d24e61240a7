# What the header tool refuses: every case must fail with 'path:line: message' and write nothing.
# Run from the repository root:
#   python3 -B -m unittest discover -s Engine/Source/Programs/HeaderTool/Tests -t Engine/Source/Programs/HeaderTool

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ToolHarness import TOOL_DIR, HeaderToolCase, class_header, line_of, reflected  # noqa: E402


# (case, header text, text on the line that must be reported, message fragment)
REFUSALS = [
	('unknown UPROPERTY specifier',
		class_header("UPROPERTY(EditAnywher)\nfloat Speed;"),
		'UPROPERTY(EditAnywher)', "unknown UPROPERTY specifier 'EditAnywher'"),
	('unknown UCLASS specifier',
		class_header("", specifiers='BlueprintType, Foo'),
		'UCLASS(', "unknown UCLASS specifier 'Foo'"),
	('unknown UFUNCTION specifier',
		class_header("UFUNCTION(BlueprintCallabel)\nvoid Go();"),
		'UFUNCTION(', "unknown UFUNCTION specifier 'BlueprintCallabel'"),
	('unknown USTRUCT specifier',
		reflected("USTRUCT(Atomik)\nstruct FThingData\n{\n\tGENERATED_BODY()\n};\n"),
		'USTRUCT(', "unknown USTRUCT specifier 'Atomik'"),
	('unknown UENUM specifier',
		reflected("UENUM(Flags)\nenum class EMode : uint8 { A };\n"),
		'UENUM(', "unknown UENUM specifier 'Flags'"),
	('flag specifier given a value',
		class_header("", specifiers='Transient=true'),
		'UCLASS(', "'Transient' takes no value"),
	('value specifier without value',
		class_header("", specifiers='Config'),
		'UCLASS(', "'Config' needs a value"),
	('excluding edit specifiers',
		class_header("UPROPERTY(EditAnywhere, VisibleAnywhere)\nfloat Speed;"),
		'UPROPERTY(', "exclude each other"),
	('UPROPERTY declaration without semicolon',
		class_header("UPROPERTY(EditAnywhere)\nfloat Speed\n"),
		'UPROPERTY(', "cannot read the declaration after UPROPERTY"),
	('UPROPERTY declaration without a name',
		class_header("UPROPERTY()\nfloat;"),
		'UPROPERTY(', "cannot read the declaration after UPROPERTY"),
	('UPROPERTY in front of a function',
		class_header("UPROPERTY()\nfloat GetSpeed() const;"),
		'float GetSpeed', "use UFUNCTION for functions"),
	('UPROPERTY on a bit-field',
		class_header("UPROPERTY()\nuint8 bFlag : 1;"),
		'uint8 bFlag', "bit-field"),
	('UFUNCTION without a declaration',
		class_header("UFUNCTION(BlueprintCallable)\n};\nstruct FOther {"),
		'UFUNCTION(', "UFUNCTION must be followed by a function declaration"),
	('UCLASS without GENERATED_BODY',
		reflected("UCLASS()\nclass UThing : public UObject\n{\npublic:\n\tint32 Count;\n};\n"),
		'UCLASS(', "has no GENERATED_BODY()"),
	('UCLASS on a forward declaration',
		reflected("UCLASS()\nclass UThing;\n"),
		'class UThing;', "not a forward declaration"),
	('UPROPERTY outside any reflected type',
		reflected("struct FPlain\n{\n\tUPROPERTY()\n\tfloat Speed;\n};\n"),
		'UPROPERTY(', "UPROPERTY outside a UCLASS or USTRUCT"),
	('UFUNCTION at file scope',
		reflected("UFUNCTION()\nvoid Free();\n"),
		'UFUNCTION(', "UFUNCTION outside a UCLASS or USTRUCT"),
	('UPROPERTY inside a plain nested struct',
		class_header("struct FInner\n{\n\tUPROPERTY()\n\tint32 Value;\n};"),
		'UPROPERTY(', "plain C++ member or nested type"),
	('UFUNCTION in a USTRUCT',
		reflected("USTRUCT()\nstruct FThingData\n{\n\tGENERATED_BODY()\n\tUFUNCTION()\n\tvoid Go();\n};\n"),
		'UFUNCTION(', "only classes have reflected functions"),
	('unsupported property type',
		class_header("UPROPERTY()\nFString Label;"),
		'FString Label', "unsupported type 'FString'"),
	('plain int property',
		class_header("UPROPERTY()\nint Count;"),
		'int Count', "use int32"),
	('pointer to an unknown class',
		class_header("UPROPERTY()\nUMissing* Target;"),
		'UMissing* Target', "unknown class UMissing"),
	('plain enum stored without TEnumAsByte',
		reflected("UENUM()\nenum EPlain { P_A, P_B };\n\nUCLASS()\nclass UThing : public UObject\n{\n"
			"\tGENERATED_BODY()\n\tUPROPERTY()\n\tEPlain Mode;\n};\n"),
		'EPlain Mode', "TEnumAsByte<EPlain>"),
	('BlueprintAssignable on a plain value',
		class_header("public:\nUPROPERTY(BlueprintAssignable)\nfloat Speed;"),
		'float Speed', "must be a multicast delegate"),
	('output reference parameter',
		class_header("UFUNCTION(BlueprintCallable)\nvoid Read(float& Out);"),
		'void Read', "output parameters"),
	('parameter without a name',
		class_header("UFUNCTION(BlueprintCallable)\nvoid Set(float);"),
		'void Set', "needs a type and a name"),
	('BlueprintPure without a result',
		class_header("UFUNCTION(BlueprintPure)\nvoid Look() const;"),
		'UFUNCTION(', "must return a value"),
	('event with a body',
		class_header("UFUNCTION(BlueprintImplementableEvent)\nvoid OnHit() {}"),
		'void OnHit', "must not have a body"),
	('both kinds of event',
		class_header("UFUNCTION(BlueprintNativeEvent, BlueprintImplementableEvent)\nvoid OnHit();"),
		'UFUNCTION(', "exclude each other"),
	('overloaded reflected functions',
		class_header("UFUNCTION()\nvoid Go();\nUFUNCTION()\nvoid Go(float Speed);"),
		'void Go(float', "overloads cannot be reflected"),
	('unknown base class',
		class_header("", base='UMissingBase'),
		'UCLASS(', "unknown base class UMissingBase"),
	('export macro of another module',
		reflected("UCLASS()\nclass ENGINE_API UThing : public UObject\n{\n\tGENERATED_BODY()\n};\n"),
		'class ENGINE_API', "ENGINE_API does not belong to this module"),
	('enum class without uint8',
		reflected("UENUM()\nenum class EMode { A, B };\n"),
		'enum class EMode', "underlying type uint8"),
	('enumerator value that cannot be evaluated',
		reflected("UENUM()\nenum class EMode : uint8 { A = sizeof(int), B };\n"),
		'enum class EMode', "cannot evaluate the value of enumerator A"),
	('delegate with the wrong number of arguments',
		reflected("DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMoved, float, Distance);\n"),
		'DECLARE_DYNAMIC', "takes the delegate name and 2 type and name pairs"),
	('single-cast dynamic delegate',
		reflected("DECLARE_DYNAMIC_DELEGATE(FOnDone);\n"),
		'DECLARE_DYNAMIC', "is not supported"),
	('delegate inside a class',
		class_header("DECLARE_DYNAMIC_MULTICAST_DELEGATE(FInside);"),
		'DECLARE_DYNAMIC', "must be used at file scope"),
	('generated include of another header',
		'#pragma once\n#include "Other.generated.h"\n',
		'Other.generated.h', 'not the generated header of this one ("Thing.generated.h")'),
	('missing generated include',
		'#pragma once\n\nUCLASS()\nclass UThing : public UObject\n{\n\tGENERATED_BODY()\n};\n',
		'UCLASS(', 'does not include "Thing.generated.h"'),
	('include after the generated include',
		'#pragma once\n#include "Thing.generated.h"\n#include "Late.h"\n',
		'Late.h', "must be the last include"),
	('two types under one reflected name',
		reflected("UCLASS()\nclass UThing : public UObject\n{\n\tGENERATED_BODY()\n};\n\n"
			"UCLASS(Transient)\nclass AThing : public UObject\n{\n\tGENERATED_BODY()\n};\n"),
		'UCLASS(Transient)', "AThing and UThing would both be reflected as Thing"),
	('unterminated comment',
		reflected("/* never closed\nUCLASS()\n"),
		'/* never', "unterminated comment"),
]


class RefusalTests(HeaderToolCase):
	def test_refusals_report_file_and_line(self):
		for case, text, needle, fragment in REFUSALS:
			with self.subTest(case):
				self.assert_refused(text, line_of(text, needle), fragment)

	def test_nothing_is_written_when_one_of_several_headers_is_refused(self):
		self.write('Source/Game/Good.h', class_header("UPROPERTY()\nfloat Speed;", stem='Good', name='UGood'))
		self.write('Source/Game/Thing.h', class_header("UPROPERTY(Blueprintable)\nfloat Speed;"))
		run = self.run_tool(['Source/Game/Good.h', 'Source/Game/Thing.h'])
		self.assertEqual(run.rc, 1)
		self.assertIn("unknown UPROPERTY specifier 'Blueprintable'", run.stderr)
		self.assertEqual(run.outputs(), [])

	def test_every_refused_header_is_reported(self):
		self.write('Source/Game/A.h', class_header("UPROPERTY(Nope)\nfloat X;", stem='A', name='UA'))
		self.write('Source/Game/B.h', class_header("UFUNCTION(Nope)\nvoid Y();", stem='B', name='UB'))
		run = self.run_tool(['Source/Game/A.h', 'Source/Game/B.h'])
		self.assertEqual(run.rc, 1)
		lines = run.stderr.splitlines()
		self.assertEqual(len(lines), 2, run.stderr)
		self.assertIn('A.h:', lines[0])
		self.assertIn('B.h:', lines[1])

	def test_missing_header_is_refused(self):
		run = self.run_tool(['Source/Game/Missing.h'])
		self.assertEqual(run.rc, 1)
		self.assertIn('Missing.h:1: cannot read the header', run.stderr)

	def test_headers_sharing_a_file_name_are_refused(self):
		self.write('Source/Game/A/Thing.h', reflected("", 'Thing'))
		self.write('Source/Game/B/Thing.h', reflected("", 'Thing'))
		run = self.run_tool(['Source/Game/A/Thing.h', 'Source/Game/B/Thing.h'])
		self.assertEqual(run.rc, 1)
		self.assertIn('B/Thing.h:1: Thing.h is given twice, or shares its name', run.stderr)

	def test_command_line_exit_code_and_message(self):
		path = self.write('Source/Game/Thing.h', class_header("UPROPERTY(EditAnywher)\nfloat Speed;"))
		out = os.path.join(self.root, 'out')
		proc = subprocess.run(
			[sys.executable, os.path.join(TOOL_DIR, 'HeaderTool.py'), '--module', 'Game', '--package', '/Script/Game',
				'--api', 'GAME_API', '--root', self.root, '--out', out, path],
			capture_output=True, text=True)
		self.assertNotEqual(proc.returncode, 0)
		self.assertEqual(proc.stdout, '')
		with open(path, encoding='utf-8') as f:
			text = f.read()
		self.assertEqual(proc.stderr.strip(),
			f"{path}:{line_of(text, 'UPROPERTY(')}: unknown UPROPERTY specifier 'EditAnywher'")
		self.assertFalse(os.path.exists(out))


if __name__ == '__main__':
	unittest.main()
