# What the header tool generates: order, names, bodies, types, imports and rewrites.
# Run from the repository root:
#   python3 -B -m unittest discover -s Engine/Source/Programs/HeaderTool/Tests -t Engine/Source/Programs/HeaderTool

import json
import os
import re
import sys
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ToolHarness import (HeaderToolCase, calls_in, class_header, line_of, property_flags,  # noqa: E402
	reflected)


class OrderTests(HeaderToolCase):
	HEADER = class_header("""
	public:
		UPROPERTY(EditAnywhere)
		float Zulu;
		UFUNCTION(BlueprintCallable)
		void Zeta();
		UPROPERTY(EditAnywhere)
		float Alpha;
		UFUNCTION(BlueprintCallable)
		void Alpha_Go();
		UFUNCTION(BlueprintImplementableEvent)
		void Mid();
		UPROPERTY(EditAnywhere)
		float Mike;
		UFUNCTION(BlueprintPure)
		float Beta() const;
	""")

	def test_functions_are_added_alphabetically_then_properties_in_declaration_order(self):
		cpp, _ = self.generate(self.HEADER)
		added = calls_in(cpp, 'UClass* Z_Construct_UClass_UThing()',
			r'AddFunction\(OuterClass, Z_Construct_UFunction_UThing_(\w+)\(\)\)|TEXT\("(\w+)"\), STRUCT_OFFSET')
		self.assertEqual([f or p for f, p in added], ['Alpha_Go', 'Beta', 'Mid', 'Zeta', 'Zulu', 'Alpha', 'Mike'])

	def test_functions_are_defined_and_declared_alphabetically(self):
		cpp, h = self.generate(self.HEADER)
		self.assertEqual(re.findall(r'^UFunction\* Z_Construct_UFunction_UThing_(\w+)\(\)$', cpp, re.M),
			['Alpha_Go', 'Beta', 'Mid', 'Zeta'])
		# The implementable event has no native body, hence no thunk.
		self.assertEqual(re.findall(r'DECLARE_FUNCTION\(exec(\w+)\)', h), ['Alpha_Go', 'Beta', 'Zeta'])
		self.assertEqual(re.findall(r'^DEFINE_FUNCTION\(UThing::exec(\w+)\)$', cpp, re.M), ['Alpha_Go', 'Beta', 'Zeta'])

	def test_function_parameters_in_declaration_order_then_the_result(self):
		cpp, _ = self.generate(class_header("""
			UFUNCTION(BlueprintCallable)
			int32 Mix(float Zed, FName Able, bool Mid);
		"""))
		body = cpp[cpp.index('Z_Construct_UFunction_UThing_Mix()'):]
		self.assertEqual(re.findall(r'ReturnFunction, TEXT\("(\w+)"\)', body[:body.index('StaticLink')]),
			['Zed', 'Able', 'Mid', 'ReturnValue'])
		self.assertIn('struct Thing_eventMix_Parms\n{\n\tfloat Zed;\n\tFName Able;\n\tbool Mid;\n\tint32 ReturnValue;\n};', cpp)
		self.assertIn('STRUCT_OFFSET(Thing_eventMix_Parms, ReturnValue), CPF_Parm | CPF_OutParm | CPF_ReturnParm);', cpp)


class PackageOrderTests(HeaderToolCase):
	def setUp(self):
		super().setUp()
		self.write('Source/Game/First.h', reflected("""
			DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FZuluEvent, float, Amount);
			DECLARE_DYNAMIC_MULTICAST_DELEGATE(FAlphaEvent);
		""", 'First'))
		self.write('Source/Game/Second.h', reflected("""
			DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMikeEvent, FName, to, FName, from);
		""", 'Second'))

	def package_order(self, run):
		cpp = run.read('Game.init.gen.cpp')
		return calls_in(cpp, 'UPackage* Z_Construct_UPackage__Script_Game()',
			r'Z_Construct_UDelegateFunction_Game_(\w+)__DelegateSignature\(\);')

	def test_delegate_signatures_follow_header_order_then_declaration_order(self):
		for headers, expected in [
				(['Source/Game/First.h', 'Source/Game/Second.h'], ['ZuluEvent', 'AlphaEvent', 'MikeEvent']),
				(['Source/Game/Second.h', 'Source/Game/First.h'], ['MikeEvent', 'ZuluEvent', 'AlphaEvent'])]:
			with self.subTest(headers):
				run = self.run_tool(headers)
				self.assertEqual(run.rc, 0, run.stderr)
				self.assertEqual(self.package_order(run), expected)

	def test_package_construction_finds_the_package_and_flags_it_first(self):
		run = self.run_tool(['Source/Game/First.h'])
		cpp = run.read('Game.init.gen.cpp')
		body = cpp[cpp.index('UPackage* Z_Construct_UPackage__Script_Game()\n{'):]
		lines = [line.strip() for line in body.splitlines()[:12]]
		self.assertEqual(lines[2:9], [
			'static UPackage* ReturnPackage = nullptr;',
			'if (!ReturnPackage)',
			'{',
			'ReturnPackage = CastChecked<UPackage>(StaticFindObjectFast(UPackage::StaticClass(), nullptr, '
			'FName(TEXT("/Script/Game")), false, false));',
			'ReturnPackage->SetPackageFlags(PKG_CompiledIn);',
			'Z_Construct_UDelegateFunction_Game_ZuluEvent__DelegateSignature();',
			'Z_Construct_UDelegateFunction_Game_AlphaEvent__DelegateSignature();',
		])

	def test_signature_asks_for_the_package_before_its_guard(self):
		# Constructing the package constructs every signature: a signature that is asked first must
		# find itself constructed by then instead of constructing itself a second time.
		run = self.run_tool(['Source/Game/First.h', 'Source/Game/Second.h'])
		cpp = run.read('Game.init.gen.cpp')
		for name in ('ZuluEvent', 'AlphaEvent', 'MikeEvent'):
			with self.subTest(name):
				head = f'UFunction* Z_Construct_UDelegateFunction_Game_{name}__DelegateSignature()\n{{\n'
				start = cpp.index(head) + len(head)
				self.assertEqual(cpp[start:cpp.index('\t\tReturnFunction = ', start)],
					'\tUObject* Outer = Z_Construct_UPackage__Script_Game();\n'
					'\tstatic UFunction* ReturnFunction = nullptr;\n\tif (!ReturnFunction)\n\t{\n')

	def test_delegate_broadcast_fills_the_parameter_block(self):
		run = self.run_tool(['Source/Game/First.h', 'Source/Game/Second.h'])
		cpp = run.read('Game.init.gen.cpp')
		self.assertIn(
			'void FMikeEvent::Broadcast(FName to, FName from) const\n{\n'
			'\t_Script_Game_eventMikeEvent_Parms Parms;\n\tParms.to = to;\n\tParms.from = from;\n'
			'\tProcessMulticastDelegate(&Parms);\n}', cpp)
		self.assertIn('void FAlphaEvent::Broadcast() const\n{\n\tProcessMulticastDelegate(nullptr);\n}', cpp)
		self.assertNotIn('_Script_Game_eventAlphaEvent_Parms', cpp)
		self.assertIn('TEXT("AlphaEvent__DelegateSignature"), FUNC_MulticastDelegate | FUNC_Public | FUNC_Delegate, 0);', cpp)


class GeneratedBodyTests(HeaderToolCase):
	def test_macro_name_uses_file_id_and_line(self):
		text = reflected("""
			// The body macro is found by the line it is written on.
			UCLASS()
			class UThing : public UObject
			{

				GENERATED_BODY()
			};

			USTRUCT()
			struct FThingData
			{
				GENERATED_USTRUCT_BODY()
			};
		""")
		_, h = self.generate(text, rel='Source/Game/Sub-Dir/Thing.h')
		class_line = line_of(text, 'GENERATED_BODY()')
		struct_line = line_of(text, 'GENERATED_USTRUCT_BODY()')
		self.assertEqual(re.findall(r'^#define (\w+_GENERATED_BODY) \\$', h, re.M), [
			f'Game_Source_Game_Sub_Dir_Thing_h_{class_line}_GENERATED_BODY',
			f'Game_Source_Game_Sub_Dir_Thing_h_{struct_line}_GENERATED_BODY',
		])
		self.assertIn('\n#undef CURRENT_FILE_ID\n#define CURRENT_FILE_ID Game_Source_Game_Sub_Dir_Thing_h\n', h)
		self.assertTrue(h.startswith('// Generated by HeaderTool from Source/Game/Sub-Dir/Thing.h. Do not edit.\n'))

	def test_windows_line_ends_and_byte_order_mark_keep_line_numbers(self):
		text = class_header("UPROPERTY()\nfloat Speed;")
		path = os.path.join(self.root, 'Source/Game/Thing.h')
		os.makedirs(os.path.dirname(path))
		with open(path, 'wb') as f:
			f.write(b'\xef\xbb\xbf' + text.replace('\n', '\r\n').encode('utf-8'))
		run = self.run_tool(['Source/Game/Thing.h'])
		self.assertEqual(run.rc, 0, run.stderr)
		self.assertIn(f'Game_Source_Game_Thing_h_{line_of(text, "GENERATED_BODY()")}_GENERATED_BODY', run.read('Thing.generated.h'))

	def test_source_includes_headers_as_their_module_includes_them(self):
		self.write('Source/Game/Thing.h', reflected(""))
		self.write('Engine/Source/Runtime/Engine/Public/GameFramework/Actor.h', reflected("", 'Actor'))
		self.write('Engine/Source/Runtime/Engine/Classes/Kismet/Library.h', reflected("", 'Library'))
		run = self.run_tool(['Source/Game/Thing.h', 'Engine/Source/Runtime/Engine/Public/GameFramework/Actor.h',
			'Engine/Source/Runtime/Engine/Classes/Kismet/Library.h'])
		self.assertEqual(run.rc, 0, run.stderr)
		cpp = run.read('Game.init.gen.cpp')
		self.assertEqual(re.findall(r'^#include "(.*)"$', cpp, re.M),
			['UObject/GeneratedCppIncludes.h', 'Thing.h', 'GameFramework/Actor.h', 'Kismet/Library.h'])
		self.assertIn('Actor.generated.h', run.outputs())

	def test_header_without_markers_gets_guard_and_file_id_only(self):
		self.write('Source/Game/Plain.h', '#pragma once\n\n// UCLASS() in a comment\nstruct FPlain { int x; };\n')
		run = self.run_tool(['Source/Game/Plain.h'])
		self.assertEqual(run.rc, 0, run.stderr)
		self.assertEqual(run.read('Plain.generated.h'), (
			'// Generated by HeaderTool from Source/Game/Plain.h. Do not edit.\n'
			'#pragma once\n\n#include "UObject/ObjectMacros.h"\n\n'
			'#ifdef GAME_Plain_generated_h\n'
			'#error "Plain.generated.h already included: missing \'#pragma once\' in Plain.h"\n'
			'#endif\n#define GAME_Plain_generated_h\n\n'
			'#undef CURRENT_FILE_ID\n#define CURRENT_FILE_ID Game_Source_Game_Plain_h\n'))
		self.assertEqual(run.outputs(), ['Game.init.gen.cpp', 'Game.types.json', 'Plain.generated.h'])

	def test_default_constructor_follows_the_declared_constructor(self):
		cases = [
			('with initializer', 'public:\nUThing(const FObjectInitializer& ObjectInitializer);', 'UThing(X)'),
			('inline initializer', 'public:\nexplicit UThing(const FObjectInitializer& X) : Super(X) { Count = 1; }\nint32 Count;',
				'UThing(X)'),
			('default constructor', 'public:\nUThing();', 'UThing()'),
			('none', 'int32 Count = 0;', 'UThing()'),
		]
		for case, members, expected in cases:
			with self.subTest(case):
				_, h = self.generate(class_header(members))
				self.assertIn(f'static void __DefaultConstructor(const FObjectInitializer& X) {{ new (X.GetObj()) {expected}; }}', h)

	def test_generated_uclass_body_declares_the_constructor_and_opens_public(self):
		_, h = self.generate(reflected("UCLASS()\nclass UThing : public UObject\n{\n\tGENERATED_UCLASS_BODY()\n};\n"))
		lines = h.rstrip().splitlines()
		self.assertEqual(lines[-2:], ['\tUThing(const FObjectInitializer& ObjectInitializer); \\', 'public:'])
		self.assertIn('new (X.GetObj()) UThing(X);', h)

	def test_within_class(self):
		for specifiers, base_decl, expected in [
				('', '', 'typedef Super::WithinClass WithinClass;'),
				('Within = Engine', '', 'typedef UEngine WithinClass;'),
				('Within = Keeper', 'UCLASS()\nclass AKeeper : public UObject\n{\n\tGENERATED_BODY()\n};\n\n',
					'typedef AKeeper WithinClass;')]:
			with self.subTest(specifiers):
				text = reflected(base_decl + f"UCLASS({specifiers})\nclass UThing : public UObject\n{{\n\tGENERATED_BODY()\n}};\n")
				cpp, h = self.generate(text)
				self.assertIn(f'\t{expected} \\\n', h)
				self.assertIn('&UObject::StaticClass, &UThing::WithinClass::StaticClass);', cpp)


class EventTests(HeaderToolCase):
	HEADER = class_header("""
	public:
		UFUNCTION(BlueprintNativeEvent, BlueprintCallable)
		bool CanStart(float dt, const FName& Reason) const;
		UFUNCTION(BlueprintNativeEvent)
		void Ability_1_OnStart();
		UFUNCTION(BlueprintImplementableEvent)
		void OnFormUpdate(float dt);
		UFUNCTION(BlueprintCallable)
		static int32 Count(UThing* Of);
	""")

	def test_native_event_declares_its_implementation(self):
		_, h = self.generate(self.HEADER)
		self.assertIn('\tvirtual bool CanStart_Implementation(float dt, const FName& Reason) const; \\\n', h)
		self.assertIn('\tvirtual void Ability_1_OnStart_Implementation(); \\\n', h)
		self.assertNotIn('OnFormUpdate_Implementation', h)

	def test_event_thunks_raise_the_event_by_interned_name(self):
		cpp, _ = self.generate(self.HEADER)
		self.assertEqual(re.findall(r'^static const FName (NAME_UThing_\w+)\(TEXT\("(\w+)"\)\);$', cpp, re.M), [
			('NAME_UThing_Ability_1_OnStart', 'Ability_1_OnStart'),
			('NAME_UThing_CanStart', 'CanStart'),
			('NAME_UThing_OnFormUpdate', 'OnFormUpdate'),
		])
		self.assertIn('void UThing::Ability_1_OnStart()\n{\n'
			'\tProcessEvent(FindFunctionChecked(NAME_UThing_Ability_1_OnStart), nullptr);\n}', cpp)
		self.assertIn('void UThing::OnFormUpdate(float dt)\n{\n\tThing_eventOnFormUpdate_Parms Parms;\n'
			'\tParms.dt = dt;\n\tProcessEvent(FindFunctionChecked(NAME_UThing_OnFormUpdate), &Parms);\n}', cpp)
		self.assertIn('bool UThing::CanStart(float dt, const FName& Reason) const\n{\n'
			'\tThing_eventCanStart_Parms Parms{};\n\tParms.dt = dt;\n\tParms.Reason = Reason;\n'
			'\tconst_cast<UThing*>(this)->ProcessEvent(FindFunctionChecked(NAME_UThing_CanStart), &Parms);\n'
			'\treturn Parms.ReturnValue;\n}', cpp)

	def test_exec_thunks_call_the_native_body(self):
		cpp, _ = self.generate(self.HEADER)
		self.assertIn('DEFINE_FUNCTION(UThing::execCanStart)\n{\n'
			'\tThing_eventCanStart_Parms* P = static_cast<Thing_eventCanStart_Parms*>(Parms);\n'
			'\tP->ReturnValue = static_cast<UThing*>(Context)->CanStart_Implementation(P->dt, P->Reason);\n}', cpp)
		self.assertIn('DEFINE_FUNCTION(UThing::execAbility_1_OnStart)\n{\n'
			'\tstatic_cast<UThing*>(Context)->Ability_1_OnStart_Implementation();\n}', cpp)
		self.assertIn('\tP->ReturnValue = UThing::Count(P->Of);\n', cpp)
		self.assertNotIn('execOnFormUpdate', cpp)

	def test_unused_thunk_arguments_are_not_warned_about(self):
		for members, expected in [
				('UFUNCTION(BlueprintCallable)\nvoid Go();', True),
				('UFUNCTION(BlueprintCallable)\nstatic void Go(float dt);', True),
				('UFUNCTION(BlueprintCallable)\nvoid Go(float dt);', False),
				('UFUNCTION(BlueprintImplementableEvent)\nvoid Go();', False)]:
			with self.subTest(members):
				cpp, _ = self.generate(class_header(members))
				self.assertEqual('#pragma GCC diagnostic ignored "-Wunused-parameter"' in cpp, expected)

	def test_function_without_parameters_has_no_parameter_block(self):
		cpp, _ = self.generate(self.HEADER)
		self.assertNotIn('Thing_eventAbility_1_OnStart_Parms', cpp)
		self.assertIn('TEXT("Ability_1_OnStart"), FUNC_Native | FUNC_Event | FUNC_Public | FUNC_BlueprintEvent, 0, '
			'&UThing::execAbility_1_OnStart);', cpp)
		self.assertIn('TEXT("OnFormUpdate"), FUNC_Event | FUNC_Public | FUNC_BlueprintEvent, '
			'sizeof(Thing_eventOnFormUpdate_Parms), nullptr);', cpp)


class PropertyTypeTests(HeaderToolCase):
	PREAMBLE = """
		UENUM(BlueprintType)
		enum class EKind : uint8 { Small, Large UMETA(DisplayName = "Big") };

		UENUM()
		enum EPlain { PLAIN_A, PLAIN_B };

		USTRUCT()
		struct FPart
		{
			GENERATED_BODY()
		};

		DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPing);

	"""
	CASES = [
		('float', 'UE4CodeGen::AddProperty<UFloatProperty>(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit);'),
		('int32', 'UE4CodeGen::AddProperty<UIntProperty>(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit);'),
		('bool', 'UE4CodeGen::AddProperty<UBoolProperty>(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit);'),
		('FName', 'UE4CodeGen::AddProperty<UNameProperty>(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit);'),
		('uint8', 'UE4CodeGen::AddByteProperty(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit, nullptr);'),
		('TEnumAsByte<EPlain>', 'UE4CodeGen::AddByteProperty(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit, '
			'Z_Construct_UEnum_Game_EPlain());'),
		('EKind', 'UE4CodeGen::AddEnumProperty(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit, '
			'Z_Construct_UEnum_Game_EKind(), sizeof(uint8));'),
		('UThing*', 'UE4CodeGen::AddObjectProperty(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit, '
			'UThing::StaticClass());'),
		('class UObject*', 'UE4CodeGen::AddObjectProperty(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit, '
			'UObject::StaticClass());'),
		('FPart', 'UE4CodeGen::AddStructProperty(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit, '
			'Z_Construct_UScriptStruct_FPart());'),
		('FVector', 'UE4CodeGen::AddStructProperty(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit, '
			'Z_Construct_UScriptStruct_FVector());'),
		('FRotator', 'UE4CodeGen::AddStructProperty(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit, '
			'Z_Construct_UScriptStruct_FRotator());'),
		('FPing', 'UE4CodeGen::AddMulticastDelegateProperty(OuterClass, TEXT("V"), STRUCT_OFFSET(UThing, V), CPF_Edit, '
			'Z_Construct_UDelegateFunction_Game_Ping__DelegateSignature());'),
		('TArray<FPart>', 'UArrayProperty* NewProp_V = UE4CodeGen::AddArrayProperty<FPart>(OuterClass, TEXT("V"), '
			'STRUCT_OFFSET(UThing, V), CPF_Edit);\n\t\t\tUE4CodeGen::AddStructProperty(NewProp_V, TEXT("V"), 0, CPF_None, '
			'Z_Construct_UScriptStruct_FPart());'),
		('TArray<UThing*>', 'UArrayProperty* NewProp_V = UE4CodeGen::AddArrayProperty<UThing*>(OuterClass, TEXT("V"), '
			'STRUCT_OFFSET(UThing, V), CPF_Edit);\n\t\t\tUE4CodeGen::AddObjectProperty(NewProp_V, TEXT("V"), 0, CPF_None, '
			'UThing::StaticClass());'),
		('TArray<EKind>', 'UArrayProperty* NewProp_V = UE4CodeGen::AddArrayProperty<EKind>(OuterClass, TEXT("V"), '
			'STRUCT_OFFSET(UThing, V), CPF_Edit);\n\t\t\tUE4CodeGen::AddEnumProperty(NewProp_V, TEXT("V"), 0, CPF_None, '
			'Z_Construct_UEnum_Game_EKind(), sizeof(uint8));'),
	]

	def test_property_types(self):
		for cpp_type, expected in self.CASES:
			with self.subTest(cpp_type):
				text = class_header(f"UPROPERTY(EditAnywhere)\n{cpp_type} V;").replace(
					'UCLASS()', textwrap.dedent(self.PREAMBLE).lstrip('\n') + 'UCLASS()')
				cpp, _ = self.generate(text)
				self.assertIn('\t\t\t' + expected + '\n', cpp)

	def test_initializers_are_skipped(self):
		cpp, _ = self.generate(class_header("""
			UPROPERTY()
			float Speed = 600.0f;
			UPROPERTY()
			FName Label{TEXT("UNAMED")};
			UPROPERTY()
			TArray<int32> Counts = {1, 2, 3};
		"""))
		self.assertEqual(re.findall(r'TEXT\("(\w+)"\), STRUCT_OFFSET\(UThing', cpp), ['Speed', 'Label', 'Counts'])

	def test_enums(self):
		cpp, _ = self.generate(reflected("""
			UENUM(BlueprintType)
			enum class AbilityType : uint8
			{
				ONE_SHOT,
				CHARGED UMETA(DisplayName = "Charged, slowly"),
				CHANNEL = 5,
				TOGGLED,
				NUM_TYPES = TOGGLED + (1 << 2),
			};

			UENUM()
			enum FormMovementMode
			{
				FORM_MOVE_None = 0x0,
				FORM_MOVE_Glide,
				FORM_MOVE_MAX
			};
		"""))
		self.assertIn('TEXT("AbilityType"), UEnum::ECppForm::EnumClass, {\n'
			'\t\t\t{ TEXT("AbilityType::ONE_SHOT"), 0 },\n\t\t\t{ TEXT("AbilityType::CHARGED"), 1 },\n'
			'\t\t\t{ TEXT("AbilityType::CHANNEL"), 5 },\n\t\t\t{ TEXT("AbilityType::TOGGLED"), 6 },\n'
			'\t\t\t{ TEXT("AbilityType::NUM_TYPES"), 10 },\n\t\t});', cpp)
		self.assertIn('TEXT("FormMovementMode"), UEnum::ECppForm::Regular, {\n'
			'\t\t\t{ TEXT("FORM_MOVE_None"), 0 },\n\t\t\t{ TEXT("FORM_MOVE_Glide"), 1 },\n'
			'\t\t\t{ TEXT("FORM_MOVE_MAX"), 2 },\n\t\t});', cpp)
		self.assertIn('static FCompiledInDeferEnum Z_CompiledInDeferEnum_UEnum_AbilityType(Z_Construct_UEnum_Game_AbilityType, '
			'TEXT("/Script/Game"), TEXT("AbilityType"));', cpp)

	PLAIN_ENUM = "UENUM()\nenum EMoveMode\n{\n\tMODE_Walk,\n\tMODE_Fly,\n};\n\n"

	def plain_enum_header(self, members):
		header = class_header(members)
		marker = 'UCLASS('
		return header.replace(marker, self.PLAIN_ENUM + marker, 1)

	def test_plain_enum_travels_as_a_byte_parameter(self):
		cpp, _ = self.generate(self.plain_enum_header("public:\nUFUNCTION(BlueprintCallable)\nvoid SetMode(EMoveMode NewMode, uint8 Sub);"))
		self.assertIn('TEnumAsByte<EMoveMode> NewMode;', cpp)
		self.assertIn('UE4CodeGen::AddByteProperty(ReturnFunction, TEXT("NewMode"), '
			'STRUCT_OFFSET(Thing_eventSetMode_Parms, NewMode), CPF_Parm, Z_Construct_UEnum_Game_EMoveMode());', cpp)

	def test_plain_enum_is_no_property_type(self):
		text = self.plain_enum_header("public:\nUPROPERTY()\nEMoveMode Mode;")
		self.assert_refused(text, line_of(text, 'EMoveMode Mode;'), 'the plain enum EMoveMode is stored as TEnumAsByte<EMoveMode>')

	def test_structs(self):
		cpp, h = self.generate(reflected("""
			USTRUCT(BlueprintType)
			struct GAME_API FConstMovementForce
			{
				GENERATED_BODY()

				UPROPERTY(EditAnywhere, BlueprintReadWrite)
				FVector Direction;

				FConstMovementForce() : Direction(0.f, 0.f, 0.f) {}
			};
		"""))
		self.assertIn('\tfriend UScriptStruct* Z_Construct_UScriptStruct_FConstMovementForce(); \\\n'
			'public: \\\n\tstatic UScriptStruct* StaticStruct(); \\\n', h)
		self.assertIn('\t\tUObject* Outer = Z_Construct_UPackage__Script_Game();\n'
			'\t\tReturnStruct = UE4CodeGen::ConstructScriptStruct(Outer, TEXT("ConstMovementForce"), nullptr, '
			'UE4CodeGen::GetStructOps<FConstMovementForce>(), STRUCT_Native);\n'
			'\t\tUE4CodeGen::AddStructProperty(ReturnStruct, TEXT("Direction"), STRUCT_OFFSET(FConstMovementForce, Direction), '
			'CPF_Edit | CPF_BlueprintVisible, Z_Construct_UScriptStruct_FVector());\n'
			'\t\tReturnStruct->StaticLink();\n', cpp)
		self.assertIn('UScriptStruct* FConstMovementForce::StaticStruct()\n{\n'
			'\treturn Z_Construct_UScriptStruct_FConstMovementForce();\n}', cpp)
		self.assertIn('static FCompiledInDeferStruct Z_CompiledInDeferStruct_UScriptStruct_FConstMovementForce('
			'Z_Construct_UScriptStruct_FConstMovementForce, TEXT("/Script/Game"), TEXT("FConstMovementForce"));', cpp)

	def test_struct_with_a_reflected_base(self):
		cpp, _ = self.generate(reflected("""
			USTRUCT()
			struct FBaseData
			{
				GENERATED_BODY()
			};

			USTRUCT()
			struct FMoreData : public FBaseData
			{
				GENERATED_BODY()
			};
		"""))
		self.assertIn('TEXT("MoreData"), Z_Construct_UScriptStruct_FBaseData(), UE4CodeGen::GetStructOps<FMoreData>(), '
			'STRUCT_Native);', cpp)

	def test_class_construction_order(self):
		cpp, _ = self.generate(class_header("UPROPERTY()\nfloat Speed;", base='UObject'))
		body = cpp[cpp.index('UClass* Z_Construct_UClass_UThing()\n{'):]
		self.assertEqual([line.strip() for line in body.splitlines()[5:9]], [
			'Z_Construct_UClass_UObject();',
			'Z_Construct_UPackage__Script_Game();',
			'OuterClass = UThing::StaticClass();',
			'if (!OuterClass->HasAnyClassFlags(CLASS_Constructed))',
		])
		self.assertIn('static FCompiledInDefer Z_CompiledInDefer_UClass_UThing(Z_Construct_UClass_UThing, '
			'&UThing::StaticClass, TEXT("/Script/Game"), TEXT("UThing"));', cpp)
		self.assertIn('GetPrivateStaticClassBody(GetScriptPackageName(), TEXT("Thing"), PrivateStaticClass, '
			'sizeof(UThing), alignof(UThing),', cpp)


class RobustSkippingTests(HeaderToolCase):
	def test_plain_cpp_around_markers_is_ignored(self):
		text = reflected(r'''
			#define NOT_REFLECTED(x) UPROPERTY() x
			#if WITH_SOMETHING
			#define SOMETHING_ELSE \
				UFUNCTION() {
			#endif

			/* UCLASS() in a block comment
			   UPROPERTY(Bogus) */
			namespace Helpers
			{
				inline int Twice(int v) { return v * 2; }
				struct FLocal { int a; };
			}

			class FPlainHelper
			{
			public:
				void Run() { if (true) { const char* s = "UFUNCTION() } {"; (void)s; } }
			};

			UCLASS()
			class UThing : public UObject
			{
				GENERATED_BODY()

			public:
				// UPROPERTY(Bogus) in a line comment
				UThing(const FObjectInitializer& X) : Super(X), Count{3}, Other(nullptr) { Names.Add(TEXT("a}")); }

				struct FInner { int x; void f() { x = '}'; } };
				enum class ELocal : uint8 { One, Two };
				using FCallback = void (*)(int);
				template<typename T> T Echo(T v) const { return v; }
				virtual ~UThing() override {}
				const wchar_t* Raw() const { return LR"x(UFUNCTION() { ")x"; }
				int Values[4] = { 1, 2, 3, 4 };
				operator bool() const { return true; }

				UFUNCTION(BlueprintCallable)
				void Go() { if (Count > 0) { --Count; } }

				UPROPERTY(EditAnywhere)
				int32 Count;

				friend class FPlainHelper;

			private:
				TArray<FName> Names;
				UThing* Other;

			protected:
				UPROPERTY(VisibleAnywhere)
				float After;
			};
		''')
		cpp, h = self.generate(text)
		self.assertEqual(re.findall(r'TEXT\("(\w+)"\), STRUCT_OFFSET\(UThing', cpp), ['Count', 'After'])
		self.assertEqual(re.findall(r'AddFunction\(OuterClass, (\w+)\(\)\)', cpp), ['Z_Construct_UFunction_UThing_Go'])
		self.assertEqual(property_flags(cpp, 'UThing', 'After'), 'CPF_Edit | CPF_EditConst | CPF_Protected')
		self.assertIn('new (X.GetObj()) UThing(X);', h)
		self.assertIn(f'Game_Source_Game_Thing_h_{line_of(text, "GENERATED_BODY()")}_GENERATED_BODY', h)


class RewriteTests(HeaderToolCase):
	OLD = (1000000000, 1000000000)

	def outputs_with_old_times(self, run):
		for name in run.outputs():
			os.utime(os.path.join(run.out_dir, name), self.OLD)

	def rewritten(self, run):
		return [name for name in run.outputs() if os.stat(os.path.join(run.out_dir, name)).st_mtime != self.OLD[1]]

	def test_unchanged_outputs_are_not_rewritten(self):
		self.write('Source/Game/A.h', class_header("UPROPERTY()\nfloat Speed;", stem='A', name='UA'))
		self.write('Source/Game/B.h', class_header("UPROPERTY()\nfloat Speed;", stem='B', name='UB'))
		headers = ['Source/Game/A.h', 'Source/Game/B.h']
		first = self.run_tool(headers)
		self.assertEqual(first.rc, 0, first.stderr)
		before = {name: first.read(name) for name in first.outputs()}
		self.outputs_with_old_times(first)

		again = self.run_tool(headers)
		self.assertEqual(again.rc, 0, again.stderr)
		self.assertEqual(self.rewritten(again), [])
		self.assertEqual({name: again.read(name) for name in again.outputs()}, before)

		# Moving B's body macro down changes its macro name only.
		self.write('Source/Game/B.h', '// moved down\n' + class_header("UPROPERTY()\nfloat Speed;", stem='B', name='UB'))
		moved = self.run_tool(headers)
		self.assertEqual(moved.rc, 0, moved.stderr)
		self.assertEqual(self.rewritten(moved), ['B.generated.h'])
		self.outputs_with_old_times(moved)

		# A new property after the body macro changes the registration and the published property names only.
		self.write('Source/Game/A.h', class_header("UPROPERTY()\nfloat Speed;\nUPROPERTY()\nfloat Added;", stem='A', name='UA'))
		added = self.run_tool(headers)
		self.assertEqual(added.rc, 0, added.stderr)
		self.assertEqual(self.rewritten(added), ['Game.init.gen.cpp', 'Game.types.json'])
		self.assertIn('TEXT("Added")', added.read('Game.init.gen.cpp'))

	def test_refused_run_keeps_previous_outputs(self):
		self.write('Source/Game/Thing.h', class_header("UPROPERTY()\nfloat Speed;"))
		first = self.run_tool(['Source/Game/Thing.h'])
		self.assertEqual(first.rc, 0, first.stderr)
		before = {name: first.read(name) for name in first.outputs()}
		self.write('Source/Game/Thing.h', class_header("UPROPERTY(Nope)\nfloat Speed;"))
		refused = self.run_tool(['Source/Game/Thing.h'])
		self.assertEqual(refused.rc, 1)
		self.assertEqual({name: refused.read(name) for name in refused.outputs()}, before)


class ImportTests(HeaderToolCase):
	def setUp(self):
		super().setUp()
		self.write('Engine/Classes/ActorComponent.h', reflected("""
			UENUM()
			enum class EMovementMode : uint8 { MOVE_None, MOVE_Walking };

			UENUM()
			enum ETickGroup { TG_PrePhysics, TG_PostPhysics };

			USTRUCT()
			struct ENGINE_API FHitResult
			{
				GENERATED_BODY()
				UPROPERTY()
				float Time;
			};

			DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FComponentEvent, float, Amount);

			UCLASS(DefaultToInstanced)
			class ENGINE_API UActorComponent : public UObject
			{
				GENERATED_BODY()
			};
		""", 'ActorComponent'))
		run = self.run_tool(['Engine/Classes/ActorComponent.h'], module='Engine', package='/Script/Engine',
			api='ENGINE_API', out='engine')
		self.assertEqual(run.rc, 0, run.stderr)
		self.engine_types = os.path.join(run.out_dir, 'Engine.types.json')
		self.game = class_header("""
			public:
			UPROPERTY()
			EMovementMode Mode;
			UPROPERTY()
			TEnumAsByte<ETickGroup> Group;
			UPROPERTY()
			FHitResult Hit;
			UPROPERTY(BlueprintAssignable)
			FComponentEvent OnEvent;
			UPROPERTY()
			UActorComponent* Component;
		""", name='UGameThing', base='UActorComponent')

	def test_types_file_lists_the_module_types(self):
		with open(self.engine_types, encoding='utf-8') as f:
			data = json.load(f)
		self.assertEqual((data['module'], data['package']), ('Engine', '/Script/Engine'))
		self.assertEqual([(t['name'], t['kind'], t['module'], t['header'], t['include']) for t in data['types']], [
			('EMovementMode', 'enum', 'Engine', 'Engine/Classes/ActorComponent.h', 'ActorComponent.h'),
			('ETickGroup', 'enum', 'Engine', 'Engine/Classes/ActorComponent.h', 'ActorComponent.h'),
			('FHitResult', 'struct', 'Engine', 'Engine/Classes/ActorComponent.h', 'ActorComponent.h'),
			('FComponentEvent', 'delegate', 'Engine', 'Engine/Classes/ActorComponent.h', 'ActorComponent.h'),
			('UActorComponent', 'class', 'Engine', 'Engine/Classes/ActorComponent.h', 'ActorComponent.h'),
		])
		self.assertEqual([t.get('form') for t in data['types'][:2]], ['EnumClass', 'Regular'])

	def test_imported_types_are_declared_and_used(self):
		cpp, _ = self.generate(self.game, imports=[self.engine_types])
		declarations = cpp[cpp.index('UPackage* Z_Construct_UPackage__Script_Game();'):cpp.index('// Every class')]
		self.assertEqual(declarations.strip().splitlines(), [
			'UPackage* Z_Construct_UPackage__Script_Game();',
			'UClass* Z_Construct_UClass_UGameThing();',
			'UEnum* Z_Construct_UEnum_Engine_EMovementMode();',
			'UEnum* Z_Construct_UEnum_Engine_ETickGroup();',
			'UScriptStruct* Z_Construct_UScriptStruct_FHitResult();',
			'UFunction* Z_Construct_UDelegateFunction_Engine_ComponentEvent__DelegateSignature();',
			'UClass* Z_Construct_UClass_UActorComponent();',
		])
		self.assertIn('\n// Classes of other modules that object properties refer to.\n#include "ActorComponent.h"\n', cpp)
		self.assertIn('\t\tZ_Construct_UClass_UActorComponent();\n\t\tZ_Construct_UPackage__Script_Game();\n', cpp)
		self.assertIn('&UActorComponent::StaticClass, &UGameThing::WithinClass::StaticClass);', cpp)
		for fragment in ['Z_Construct_UEnum_Engine_EMovementMode(), sizeof(uint8));',
				'CPF_None, Z_Construct_UEnum_Engine_ETickGroup());',
				'CPF_None, Z_Construct_UScriptStruct_FHitResult());',
				'CPF_BlueprintAssignable, Z_Construct_UDelegateFunction_Engine_ComponentEvent__DelegateSignature());',
				'CPF_None, UActorComponent::StaticClass());']:
			self.assertIn(fragment, cpp)

	def test_types_of_other_modules_need_an_import(self):
		path = self.write('Source/Game/Thing.h', self.game)
		run = self.run_tool(['Source/Game/Thing.h'])
		self.assertEqual(run.rc, 1)
		self.assertEqual(run.stderr.splitlines(), [
			f"{path}:{line_of(self.game, 'UCLASS(')}: unknown base class UActorComponent of UGameThing: "
			"declare it with UCLASS or import the types of its module"])

	def test_declaring_an_imported_type_again_is_refused(self):
		text = reflected("UENUM()\nenum class EMovementMode : uint8 { A };\n")
		path = self.write('Source/Game/Thing.h', text)
		run = self.run_tool(['Source/Game/Thing.h'], imports=[self.engine_types])
		self.assertEqual(run.rc, 1)
		self.assertIn(f"{path}:{line_of(text, 'UENUM(')}: EMovementMode is already declared in "
			"Engine/Classes/ActorComponent.h (Engine)", run.stderr)

	def test_unreadable_import_is_refused(self):
		bad = self.write('bad.types.json', '{"format": 1, "types": [{"name": "X"}]}')
		self.write('Source/Game/Thing.h', reflected(""))
		run = self.run_tool(['Source/Game/Thing.h'], imports=[bad])
		self.assertEqual(run.rc, 1)
		self.assertTrue(run.stderr.startswith(f"{bad}:1: cannot read imported types"), run.stderr)


if __name__ == '__main__':
	unittest.main()
