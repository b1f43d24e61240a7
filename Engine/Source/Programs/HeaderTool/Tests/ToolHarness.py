# Shared helpers of the HeaderTool tests. Run the tests from the repository root with:
#   python3 -B -m unittest discover -s Engine/Source/Programs/HeaderTool/Tests -t Engine/Source/Programs/HeaderTool

import contextlib
import io
import os
import re
import shutil
import sys
import tempfile
import textwrap
import unittest

TESTS_DIR = os.path.dirname(os.path.abspath(__file__))
TOOL_DIR = os.path.dirname(TESTS_DIR)
REPO_ROOT = os.path.abspath(os.path.join(TOOL_DIR, '..', '..', '..', '..'))
if TOOL_DIR not in sys.path:
	sys.path.insert(0, TOOL_DIR)

import HeaderTool  # noqa: E402

MODULE = 'Game'
PACKAGE = '/Script/Game'
API = 'GAME_API'


def line_of(text, needle, nth=1):
	"""1-based line of the nth occurrence of needle in text."""
	index = -1
	for _ in range(nth):
		index = text.index(needle, index + 1)
	return text.count('\n', 0, index) + 1


def reflected(body, stem='Thing'):
	"""A header with the usual preamble around body."""
	return f'#pragma once\n\n#include "CoreMinimal.h"\n#include "{stem}.generated.h"\n\n' + textwrap.dedent(body).lstrip('\n')


def class_header(members, stem='Thing', name='UThing', specifiers='', base='UObject'):
	"""A header with one UCLASS whose body holds members."""
	body = f"UCLASS({specifiers})\nclass GAME_API {name} : public {base}\n{{\n\tGENERATED_BODY()\n\n"
	body += textwrap.indent(textwrap.dedent(members).strip('\n'), '\t') + "\n};\n"
	return reflected(body, stem)


class ToolRun:
	def __init__(self, rc, stderr, out_dir):
		self.rc = rc
		self.stderr = stderr
		self.out_dir = out_dir

	def read(self, name):
		with open(os.path.join(self.out_dir, name), encoding='utf-8') as f:
			return f.read()

	def outputs(self):
		if not os.path.isdir(self.out_dir):
			return []
		return sorted(os.listdir(self.out_dir))


class HeaderToolCase(unittest.TestCase):
	maxDiff = None

	def setUp(self):
		self.root = tempfile.mkdtemp(prefix='headertool-')
		self.addCleanup(shutil.rmtree, self.root, True)

	def write(self, rel, text):
		path = os.path.join(self.root, rel)
		os.makedirs(os.path.dirname(path), exist_ok=True)
		with open(path, 'w', encoding='utf-8') as f:
			f.write(text)
		return path

	def run_tool(self, headers, module=MODULE, package=PACKAGE, api=API, imports=(), out='out', root=None):
		"""Runs the tool in-process; headers are relative to the temporary root or absolute."""
		out_dir = os.path.join(self.root, out)
		argv = ['--module', module, '--package', package, '--api', api, '--root', root or self.root, '--out', out_dir]
		for imported in imports:
			argv += ['--import', imported]
		argv += [os.path.join(self.root, h) for h in headers]
		stderr = io.StringIO()
		with contextlib.redirect_stderr(stderr):
			rc = HeaderTool.main(argv)
		return ToolRun(rc, stderr.getvalue(), out_dir)

	def generate(self, text, rel='Source/Game/Thing.h', **kwargs):
		"""Runs the tool over one header and returns (init source, generated header)."""
		self.write(rel, text)
		run = self.run_tool([rel], **kwargs)
		self.assertEqual(run.rc, 0, run.stderr)
		stem = os.path.splitext(os.path.basename(rel))[0]
		module = kwargs.get('module', MODULE)
		return run.read(f'{module}.init.gen.cpp'), run.read(f'{stem}.generated.h')

	def assert_refused(self, text, line, fragment, rel='Source/Game/Thing.h'):
		path = self.write(rel, text)
		run = self.run_tool([rel])
		self.assertEqual(run.rc, 1, f"accepted a header that should be refused:\n{text}")
		first = run.stderr.splitlines()[0]
		self.assertTrue(first.startswith(f"{path}:{line}: "), f"expected {path}:{line}: ..., got: {first}")
		self.assertIn(fragment, first)
		self.assertEqual(run.outputs(), [], "nothing may be written when a header is refused")


# ---- reading the generated source ----

def property_flags(cpp, owner, name):
	"""Flags passed when the property name of owner (class or struct) is added."""
	m = re.search(rf'TEXT\("{re.escape(name)}"\), STRUCT_OFFSET\({re.escape(owner)}, {re.escape(name)}\), ([^,)]+)[,)]', cpp)
	assert m, f"no property {name} of {owner}"
	return m.group(1)


def function_flags(cpp, name):
	m = re.search(rf'ConstructFunction\(Outer, TEXT\("{re.escape(name)}"\), ([^,]+),', cpp)
	assert m, f"no function {name}"
	return m.group(1)


def class_registration(cpp, name):
	"""(flags, config) passed to GetPrivateStaticClassBody for the class."""
	m = re.search(rf'\n\t\t\t([^,\n]+), ([^,\n]+), &InternalConstructor<{re.escape(name)}>', cpp)
	assert m, f"no class registration of {name}"
	return m.group(1), m.group(2)


def calls_in(cpp, function_header, pattern):
	"""The matches of pattern inside the body of the function that starts with function_header."""
	start = cpp.index(function_header + '\n{')
	end = cpp.index('\n}\n', start)
	return re.findall(pattern, cpp[start:end])


def defined_functions(cpp):
	"""Names of the functions defined at file scope (signature lines directly followed by '{'),
	exec thunks included."""
	return [a or b for a, b in re.findall(r'^(?:DEFINE_FUNCTION\(([\w:]+)\)|[A-Za-z][\w:<>\* ]*? ([\w:]+)\([^;\n]*\)(?: const)?)\n\{', cpp, re.M)]
