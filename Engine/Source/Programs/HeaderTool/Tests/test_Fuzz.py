# Mutates the project's own reflected headers and runs the tool over each mutant: whatever the
# mutant holds, the tool either accepts it or refuses it with 'path:line: message' lines, never
# with a traceback or a hang. Mutants follow from the seed, so a failure reported with its index
# is reproduced by the same seed and index.
#
#   HT_FUZZ_ITERATIONS  number of mutants (default 1000)
#   HT_FUZZ_SEED        seed of the mutants (default 1)
#   HT_FUZZ_START       index of the first mutant (default 0), to replay one reported failure
#
# A bigger run, from the repository root:
#   HT_FUZZ_ITERATIONS=20000 python3 -B -m unittest discover -s Engine/Source/Programs/HeaderTool/Tests \
#       -t Engine/Source/Programs/HeaderTool -p test_Fuzz.py

import contextlib
import io
import os
import random
import re
import shutil
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ToolHarness import REPO_ROOT  # noqa: E402

import HeaderTool  # noqa: E402

ITERATIONS = int(os.environ.get('HT_FUZZ_ITERATIONS', '1000'))
SEED = os.environ.get('HT_FUZZ_SEED', '1')
START = int(os.environ.get('HT_FUZZ_START', '0'))
# A mutant that takes longer than this is reported as a hang.
MUTANT_SECONDS = 10

# (folder under the repository root, module, export macro, whole tree, modules it imports)
MODULES = [
	('Engine/Source/Runtime/Engine/Public', 'Engine', 'ENGINE_API', True, []),
	('Source/Varnhollow', 'Varnhollow', 'VARNHOLLOW_API', False, ['Engine']),
	('Tests/Support', 'VarnhollowTests', 'VARNHOLLOWTESTS_API', False, []),
	('Tests/Support/Module', 'VarnhollowModuleTests', 'VARNHOLLOWMODULETESTS_API', False, ['Engine', 'Varnhollow']),
	('Demo', 'VarnhollowDemo', 'VARNHOLLOWDEMO_API', False, ['Engine', 'Varnhollow']),
]

# Text that mutations insert: what hand-edited headers get wrong, and what breaks naive readers.
SNIPPETS = [
	'(', ')', '[', ']', '{', '}', '<', '>', ';', ',', '=', ':', '::', '*', '&', '"', "'", '\\', '\\\n', '#',
	'/*', '*/', '//', '\n', '\t', '\r', '\x00', '\u00e9', '\u00b2', '2\u00b2', '\u0663', '\ufeff',
	'const ', 'static ', 'virtual ', 'class ', 'struct ', 'enum ', 'public:', 'protected:', 'private:',
	'UPROPERTY()', 'UPROPERTY(', 'UPROPERTY(BlueprintReadWrite)', 'UFUNCTION()', 'UFUNCTION(BlueprintCallable)',
	'UCLASS()', 'USTRUCT()', 'UENUM()', 'UMETA(', 'UPARAM(', 'GENERATED_BODY()', 'GENERATED_UCLASS_BODY()',
	'DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(', '#include ""\n', '#include "\n', '#include <\n',
	'#include "Late.h"\n', '#define X \\\n', 'TArray<', 'TEnumAsByte<', 'float', 'int32', 'uint8', 'FName',
	'= 256', '= -1', '1 << -1', '1 << 1000000000000', '1 << 63', '0x', '0b2', "1'000", '1e9999', '9' * 40,
	'(' * 3000, '-' * 3000, '~' * 3000, '+' * 3000, 'TArray<' * 3000, '{' * 3000, 'UPROPERTY() TArray< Items;',
	'R"x(', ')x"', 'u8R"(', 'meta=(', 'Category="', 'Config=', 'Within=',
	# For the imported types files.
	'[]', '{}', 'null', 'true', '5', '"', '"\\n"', '[' * 3000, '"types": 1, ', '"properties": [1], ',
]

# Whole lines that the insert_line edit adds.
LINES = ['#include ""', '#include "', '#include "Unclosed.h', '#include <Unclosed.h', '#include <>', '#include',
	'#include "Thing.generated.h"', '#include "Late.h"', '#define LONG \\', '#pragma once', '#if 0', '#endif',
	'private:', 'protected:', 'public:', 'UPROPERTY(BlueprintReadWrite)', 'UPROPERTY(BlueprintReadOnly)',
	'UPROPERTY(EditAnywhere', 'UFUNCTION(BlueprintCallable', 'UPROPERTY() float Speed;', 'UPROPERTY() int32 Count;',
	'GENERATED_BODY()', '};', '{', '"', "'", 'R"(']
# Enumerator values that the enum_value edit gives.
VALUES = ['0', '255', '256', '-1', '1 << -1', '1 << 1000000000000', '1 >> -3', '1 << 63', '(1 << 63) * 4',
	'0xFFFFFFFFFFFFFFFF + 1', '-(1 << 62) * 4', '1 / 0', '1 % 0', '(' * 3000 + '1' + ')' * 3000, '-' * 3000 + '1',
	'~' * 3000 + '0', '(' * 3000 + '1', '2\u00b2', '\u0663', 'NUM_TYPES', 'ONE_SHOT | 8', '1 <<', '()', "1'0", '0b102']
_ANCHOR = re.compile(r'\b(?:UPROPERTY|UFUNCTION|UCLASS|USTRUCT|UENUM|UMETA|UPARAM|GENERATED_BODY|DECLARE_DYNAMIC_\w+|enum)\b|'
	r'#\s*include|=')
_TOKEN = re.compile(r'[A-Za-z_][A-Za-z0-9_]*|[0-9][A-Za-z0-9_.\']*|"(?:[^"\\\n]|\\.)*"|\S')


def _discover(folder, whole_tree):
	"""Headers of the folder that include their own generated header, relative to the repository root."""
	found = []
	top = os.path.join(REPO_ROOT, folder)
	for here, dirs, files in os.walk(top):
		dirs.sort()
		for name in sorted(files):
			if not name.endswith('.h'):
				continue
			path = os.path.join(here, name)
			with open(path, encoding='utf-8-sig') as f:
				if f'"{name[:-2]}.generated.h"' in f.read():
					found.append(os.path.relpath(path, REPO_ROOT).replace(os.sep, '/'))
		if not whole_tree:
			break
	return found


class _Hang(Exception):
	pass


def _on_alarm(_signum, _frame):
	raise _Hang()


class Mutator:
	"""Applies one to three random edits to a header text."""

	def __init__(self, rng, words):
		self.rng = rng
		self.words = words

	def mutate(self, text):
		done = []
		for _ in range(self.rng.randint(1, 3)):
			name = self.rng.choice(self.EDITS)
			text = getattr(self, name)(text)
			done.append(name)
		return text, done

	EDITS = ['insert_snippet', 'insert_near_marker', 'insert_near_marker', 'insert_line', 'enum_value', 'nest_type',
		'delete_span', 'delete_token', 'duplicate_line', 'swap_lines',
		'replace_word', 'replace_number', 'truncate', 'repeat_token']

	def _spot(self, text):
		return self.rng.randint(0, len(text))

	def _tokens(self, text):
		return list(_TOKEN.finditer(text))

	def insert_snippet(self, text):
		i = self._spot(text)
		return text[:i] + self.rng.choice(SNIPPETS) + text[i:]

	def insert_near_marker(self, text):
		"""Inserts between two tokens shortly after a marker, an include or an '=': where the tool reads closely."""
		anchors = [m.end() for m in _ANCHOR.finditer(text)]
		if not anchors:
			return self.insert_snippet(text)
		start = self.rng.choice(anchors)
		toks = [m.start() for m in _TOKEN.finditer(text, start, min(len(text), start + 120))]
		i = self.rng.choice(toks) if toks else start
		return text[:i] + self.rng.choice(SNIPPETS) + ' ' + text[i:]

	def insert_line(self, text):
		"""Inserts a line of its own, where preprocessor lines and access sections go."""
		starts = [0] + [m.end() for m in re.finditer('\n', text)]
		i = self.rng.choice(starts)
		return text[:i] + self.rng.choice(LINES) + '\n' + text[i:]

	def enum_value(self, text):
		"""Gives an enumerator, or the first of a declaration's words, a value that is hard to evaluate."""
		spots = [m.end(1) for m in re.finditer(r'\n\s*([A-Za-z_][A-Za-z0-9_]*)\s*(?:UMETA\([^)]*\)\s*)?[,\n]', text)]
		if not spots:
			return self.insert_snippet(text)
		i = self.rng.choice(spots)
		return text[:i] + ' = ' + self.rng.choice(VALUES) + text[i:]

	def nest_type(self, text):
		"""Wraps the type of a reflected member in template arguments, maybe never closed."""
		spots = [m.end() for m in re.finditer(r'U(?:PROPERTY|FUNCTION)\([^)\n]*\)\s*', text)]
		if not spots:
			return self.insert_snippet(text)
		i = self.rng.choice(spots)
		depth = self.rng.choice([1, 2, 60, 3000])
		closing = '>' * self.rng.choice([0, depth, depth - 1]) if self.rng.random() < 0.5 else ''
		return text[:i] + 'TArray<' * depth + text[i:].replace(';', closing + ';', 1)

	def delete_span(self, text):
		i = self._spot(text)
		return text[:i] + text[i + self.rng.randint(1, 40):]

	def delete_token(self, text):
		toks = self._tokens(text)
		if not toks:
			return text
		m = self.rng.choice(toks)
		return text[:m.start()] + text[m.end():]

	def repeat_token(self, text):
		toks = self._tokens(text)
		if not toks:
			return text
		m = self.rng.choice(toks)
		return text[:m.start()] + m.group(0) * self.rng.choice([2, 3, 50]) + text[m.start():]

	def duplicate_line(self, text):
		lines = text.split('\n')
		k = self.rng.randrange(len(lines))
		lines.insert(self.rng.randrange(len(lines) + 1), lines[k])
		return '\n'.join(lines)

	def swap_lines(self, text):
		lines = text.split('\n')
		a, b = self.rng.randrange(len(lines)), self.rng.randrange(len(lines))
		lines[a], lines[b] = lines[b], lines[a]
		return '\n'.join(lines)

	def replace_word(self, text):
		words = [m for m in self._tokens(text) if m.group(0)[0].isalpha() or m.group(0)[0] == '_']
		if not words:
			return text
		m = self.rng.choice(words)
		return text[:m.start()] + self.rng.choice(self.words) + text[m.end():]

	def replace_number(self, text):
		numbers = [m for m in self._tokens(text) if m.group(0)[0].isdigit()]
		if not numbers:
			return self.insert_snippet(text)
		m = self.rng.choice(numbers)
		value = self.rng.choice(['0', '255', '256', '-1', '65536', '0xFFFFFFFFFFFFFFFF', '18446744073709551616',
			'1 << 64', '077', '08', '0x', '1.5', '1e3'])
		return text[:m.start()] + value + text[m.end():]

	def truncate(self, text):
		return text[:self._spot(text)]


class FuzzTests(unittest.TestCase):
	@classmethod
	def setUpClass(cls):
		cls.root = tempfile.mkdtemp(prefix='headertool-fuzz-')
		cls.modules = []
		cls.types = {}
		words = set()
		for folder, module, api, whole_tree, imports in MODULES:
			headers = _discover(folder, whole_tree)
			if not headers:
				shutil.rmtree(cls.root, True)
				raise AssertionError(f"no reflected headers in {folder}")
			for rel in headers:
				dest = os.path.join(cls.root, rel)
				os.makedirs(os.path.dirname(dest), exist_ok=True)
				shutil.copyfile(os.path.join(REPO_ROOT, rel), dest)
				with open(dest, encoding='utf-8-sig') as f:
					words.update(re.findall(r'[A-Za-z_][A-Za-z0-9_]*', f.read()))
			entry = {'module': module, 'api': api, 'headers': headers, 'imports': [cls.types[m] for m in imports]}
			# The unchanged headers go through: the mutants of each module import these types.
			rc, stderr = cls.run_module(entry, 'base-' + module)
			if rc != 0:
				shutil.rmtree(cls.root, True)
				raise AssertionError(f"the project's headers of {module} are refused:\n{stderr}")
			cls.types[module] = os.path.join(cls.root, 'base-' + module, f'{module}.types.json')
			cls.modules.append(entry)
		cls.words = sorted(words)

	@classmethod
	def tearDownClass(cls):
		shutil.rmtree(cls.root, True)

	@classmethod
	def run_module(cls, entry, out):
		argv = ['--module', entry['module'], '--package', '/Script/' + entry['module'], '--api', entry['api'],
			'--root', cls.root, '--out', os.path.join(cls.root, out)]
		for imported in entry['imports']:
			argv += ['--import', imported]
		argv += [os.path.join(cls.root, h) for h in entry['headers']]
		stderr = io.StringIO()
		with contextlib.redirect_stderr(stderr):
			rc = HeaderTool.main(argv)
		return rc, stderr.getvalue()

	def check_mutant(self, entry, path, text):
		"""Returns what is wrong with the tool's answer to the mutant, or None."""
		with open(path, 'w', encoding='utf-8', newline='') as f:
			f.write(text)
		try:
			rc, stderr = self.run_module(entry, 'out')
		except _Hang:
			return f"no answer within {MUTANT_SECONDS} s"
		except BaseException as e:  # noqa: B902 - a traceback of any kind is the fault looked for
			return f"{type(e).__name__}: {str(e)[:300]}"
		self.answers[rc] = self.answers.get(rc, 0) + 1
		if rc == 0:
			return f"accepted with output on stderr: {stderr[:300]!r}" if stderr else None
		if rc != 1:
			return f"exit code {rc}"
		lines = stderr.split('\n')
		if lines[-1] == '':
			lines.pop()
		if not lines:
			return "refused without a message"
		# The tool reads with universal newlines: a lone '\r' ends a line too.
		last_line = len(re.split(r'\r\n|\r|\n', text))
		for line in lines:
			m = re.match(r'^(.+?):([0-9]+): (\S.*)$', line)
			if not m or m.group(1) not in self.known_paths(entry):
				return f"not 'path:line: message': {line[:300]!r}"
			if m.group(1) == path and not 1 <= int(m.group(2)) <= last_line:
				return f"line {m.group(2)} outside the {last_line} lines of the mutant: {line[:300]!r}"
		return None

	def known_paths(self, entry):
		return [os.path.join(self.root, h) for h in entry['headers']] + entry['imports']

	def test_mutated_headers_are_refused_with_file_and_line(self):
		pool = [(entry, os.path.join(self.root, rel)) for entry in self.modules for rel in entry['headers']]
		# Now and then the types file that a module imports is the mutant.
		pool += [(entry, path) for entry in self.modules for path in entry['imports']]
		originals = {}
		for _entry, path in pool:
			with open(path, encoding='utf-8', newline='') as f:
				originals[path] = f.read()
		failures = []
		self.answers = {}
		previous = signal.signal(signal.SIGALRM, _on_alarm)
		try:
			for index in range(START, START + ITERATIONS):
				rng = random.Random(f'{SEED}:{index}')
				entry, path = rng.choice(pool)
				text, edits = Mutator(rng, self.words).mutate(originals[path])
				signal.setitimer(signal.ITIMER_REAL, MUTANT_SECONDS)
				try:
					fault = self.check_mutant(entry, path, text)
				finally:
					signal.setitimer(signal.ITIMER_REAL, 0)
					with open(path, 'w', encoding='utf-8', newline='') as f:
						f.write(originals[path])
				if fault is None:
					continue
				rel = os.path.relpath(path, self.root)
				failures.append(f"mutant {index} of seed {SEED} ({rel}, {', '.join(edits)}): {fault}")
		finally:
			signal.signal(signal.SIGALRM, previous)
		if 'HT_FUZZ_ITERATIONS' in os.environ:
			print(f"\n{ITERATIONS} mutants of seed {SEED} from {START}: {self.answers.get(0, 0)} accepted, "
				f"{self.answers.get(1, 0)} refused, {len(failures)} failed", file=sys.stderr)
		if failures:
			self.fail(f"{len(failures)} of {ITERATIONS} mutants are not refused as 'path:line: message' (replay one with "
				"HT_FUZZ_SEED, HT_FUZZ_START=<index> and HT_FUZZ_ITERATIONS=1):\n" + '\n'.join(failures))


if __name__ == '__main__':
	unittest.main()
