"""Splits a C++ header into tokens with line numbers.

Comments and whitespace vanish, preprocessor lines are kept apart as directives
(the parser only looks at their #include lines), and string and character
literals become single tokens so that nothing inside them is mistaken for code.
"""

import re
from dataclasses import dataclass


class HeaderError(Exception):
	"""Something in a header that the tool refuses to guess about."""

	def __init__(self, path, line, message):
		# One report is one line, whatever the header held.
		message = message.replace('\r', '\\r').replace('\n', '\\n')
		super().__init__(f"{path}:{line}: {message}")
		self.path = path
		self.line = line
		self.message = message


@dataclass(frozen=True)
class Token:
	kind: str  # 'id', 'num', 'str', 'chr', 'punct'
	text: str
	line: int

	def is_id(self, text=None):
		return self.kind == 'id' and (text is None or self.text == text)

	def is_punct(self, text):
		return self.kind == 'punct' and self.text == text


@dataclass(frozen=True)
class Directive:
	line: int
	name: str  # 'include', 'pragma', 'define', ...
	text: str  # everything after the directive name, comments removed


_IDENT = re.compile(r'[A-Za-z_][A-Za-z0-9_]*')
_NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|[A-Za-z0-9_.'])*")
_RAW_PREFIX = re.compile(r'(?:u8|u|U|L)?R$')
_PUNCT2 = ('::', '->', '##')
_DIGITS = '0123456789'


def tokenize(text, path):
	# Line numbers and directive ends only need '\n'.
	text = text.replace('\r\n', '\n')
	tokens = []
	directives = []
	i = 0
	n = len(text)
	line = 1
	at_line_start = True

	def error(message, at_line):
		raise HeaderError(path, at_line, message)

	while i < n:
		c = text[i]
		if c == '\n':
			line += 1
			i += 1
			at_line_start = True
			continue
		if c in ' \t\r\f\v':
			i += 1
			continue
		if c == '\\' and i + 1 < n and text[i + 1] == '\n':
			i += 2
			line += 1
			continue
		if text.startswith('//', i):
			end = text.find('\n', i)
			i = n if end < 0 else end
			continue
		if text.startswith('/*', i):
			end = text.find('*/', i + 2)
			if end < 0:
				error("unterminated comment", line)
			line += text.count('\n', i, end)
			i = end + 2
			continue
		if c == '#' and at_line_start:
			i, line = _read_directive(text, i, line, directives, path)
			at_line_start = True
			continue
		at_line_start = False

		m = _IDENT.match(text, i)
		if m:
			word = m.group(0)
			end = m.end()
			if end < n and text[end] == '"' and _RAW_PREFIX.match(word):
				i, line = _read_raw_string(text, end, line, tokens, error)
				continue
			tokens.append(Token('id', word, line))
			i = end
			continue
		# Only ASCII digits start a number: str.isdigit() also takes '²' and other scripts' digits.
		if c in _DIGITS or (c == '.' and i + 1 < n and text[i + 1] in _DIGITS):
			m = _NUMBER.match(text, i)
			tokens.append(Token('num', m.group(0), line))
			i = m.end()
			continue
		if c == '"' or c == "'":
			start_line = line
			j = i + 1
			while True:
				if j >= n or text[j] == '\n':
					error("unterminated string literal" if c == '"' else "unterminated character literal", start_line)
				if text[j] == '\\':
					if j + 1 < n and text[j + 1] == '\n':
						line += 1
					j += 2
					continue
				if text[j] == c:
					break
				j += 1
			tokens.append(Token('str' if c == '"' else 'chr', text[i:j + 1], start_line))
			i = j + 1
			continue
		two = text[i:i + 2]
		if two in _PUNCT2:
			tokens.append(Token('punct', two, line))
			i += 2
			continue
		tokens.append(Token('punct', c, line))
		i += 1
	return tokens, directives


def _read_directive(text, i, line, directives, path):
	"""Reads one preprocessor line, joining continuations and dropping comments."""
	start_line = line
	n = len(text)
	parts = []
	j = i + 1
	while j < n:
		c = text[j]
		if c == '\\' and j + 1 < n and text[j + 1] == '\n':
			j += 2
			line += 1
			parts.append(' ')
			continue
		if c == '\n':
			break
		if text.startswith('//', j):
			end = text.find('\n', j)
			j = n if end < 0 else end
			break
		if text.startswith('/*', j):
			end = text.find('*/', j + 2)
			if end < 0:
				raise HeaderError(path, start_line, "unterminated comment")
			line += text.count('\n', j, end)
			j = end + 2
			parts.append(' ')
			continue
		if c == '"':
			k = j + 1
			quoted = ['"']
			while k < n and text[k] not in '"\n':
				if text[k] == '\\' and k + 1 < n:
					if text[k + 1] == '\n':
						line += 1
					else:
						quoted.append(text[k:k + 2])
					k += 2
					continue
				quoted.append(text[k])
				k += 1
			if k >= n or text[k] != '"':
				# The line ends the directive even when its quote is never closed.
				if re.match(r'\s*include\b', ''.join(parts)):
					raise HeaderError(path, start_line, "unterminated file name in #include")
				parts.append(''.join(quoted))
				j = k
				continue
			parts.append(''.join(quoted) + '"')
			j = k + 1
			continue
		parts.append(c)
		j += 1
	body = ''.join(parts).strip()
	m = re.match(r'([A-Za-z_]+)\s*(.*)$', body, re.S)
	if m:
		directives.append(Directive(start_line, m.group(1), m.group(2).strip()))
	return j, line


def _read_raw_string(text, quote, line, tokens, error):
	start_line = line
	open_paren = text.find('(', quote)
	if open_paren < 0:
		error("unterminated raw string literal", start_line)
	delim = text[quote + 1:open_paren]
	closing = ')' + delim + '"'
	end = text.find(closing, open_paren)
	if end < 0:
		error("unterminated raw string literal", start_line)
	end += len(closing)
	tokens.append(Token('str', text[quote:end], start_line))
	return end, line + text.count('\n', quote, end)
