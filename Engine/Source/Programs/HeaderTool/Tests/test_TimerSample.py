# The module's Timer.h against the hand-written target output in Samples/.
# Run from the repository root:
#   python3 -B -m unittest discover -s Engine/Source/Programs/HeaderTool/Tests -t Engine/Source/Programs/HeaderTool

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ToolHarness import REPO_ROOT, TOOL_DIR, HeaderToolCase, defined_functions, line_of  # noqa: E402

TIMER_H = os.path.join(REPO_ROOT, 'Source', 'Varnhollow', 'Timer.h')
SAMPLES = os.path.join(TOOL_DIR, 'Samples')


def read(path):
	with open(path, encoding='utf-8') as f:
		return f.read()


def flag_expressions(cpp):
	"""Every flags argument of the source, in order: function, property and class flags."""
	flag = r'(?:FUNC|CPF|CLASS|STRUCT)_(?!OFFSET\b)\w+'
	return re.findall(rf'({flag}(?: \| {flag})*)', cpp)


def body_macro_lines(h):
	"""The lines of the GENERATED_BODY macro without its #define line, which carries the line number."""
	start = h.index('_GENERATED_BODY \\\n')
	return h[start:].splitlines()[1:]


@unittest.skipUnless(os.path.exists(TIMER_H), "Source/Varnhollow/Timer.h is not in this tree")
class TimerSampleTests(HeaderToolCase):
	def setUp(self):
		super().setUp()
		# Timer.h stays in place: its file id is built relative to the repository root.
		run = self.run_tool([TIMER_H], module='Varnhollow', package='/Script/Varnhollow', api='VARNHOLLOW_API',
			root=REPO_ROOT)
		self.assertEqual(run.rc, 0, run.stderr)
		self.run_result = run

	def test_same_functions_as_the_sample(self):
		cpp = self.run_result.read('Varnhollow.init.gen.cpp')
		sample = read(os.path.join(SAMPLES, 'Varnhollow.init.gen.cpp'))
		self.assertEqual(defined_functions(cpp), defined_functions(sample))
		self.assertIn('Z_Construct_UPackage__Script_Varnhollow', defined_functions(cpp))

	def test_same_flags_as_the_sample(self):
		cpp = self.run_result.read('Varnhollow.init.gen.cpp')
		sample = read(os.path.join(SAMPLES, 'Varnhollow.init.gen.cpp'))
		self.assertEqual(flag_expressions(cpp), flag_expressions(sample))

	def test_same_registration_statements_as_the_sample(self):
		cpp = self.run_result.read('Varnhollow.init.gen.cpp')
		sample = read(os.path.join(SAMPLES, 'Varnhollow.init.gen.cpp'))
		pattern = r'^\s*((?:UE4CodeGen::|static FCompiledInDefer|GetPrivateStaticClassBody|ReturnPackage|Z_Construct_)[^\n]*)$'
		self.assertEqual(re.findall(pattern, cpp, re.M), re.findall(pattern, sample, re.M))

	def test_generated_header_matches_the_sample_but_for_the_line(self):
		h = self.run_result.read('Timer.generated.h')
		sample = read(os.path.join(SAMPLES, 'Timer.generated.h'))
		self.assertEqual(body_macro_lines(h), body_macro_lines(sample))
		self.assertEqual(h[:h.index('#define Varnhollow_')], sample[:sample.index('#define Varnhollow_')])
		line = line_of(read(TIMER_H), 'GENERATED_BODY()')
		self.assertIn(f'#define Varnhollow_Source_Varnhollow_Timer_h_{line}_GENERATED_BODY \\\n', h)

	def test_types_file_lists_the_timer_types(self):
		types = self.run_result.read('Varnhollow.types.json')
		self.assertIn('"name": "FTimerEvent"', types)
		self.assertIn('"name": "UTimer"', types)


if __name__ == '__main__':
	unittest.main()
