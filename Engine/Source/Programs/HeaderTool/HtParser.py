"""Reads the reflection markers of one header into HtModel records.

Everything that is not a marker is plain C++ and is only walked over: the
parser tracks braces and parentheses so that inline bodies, nested types and
initializers never look like reflected declarations.
"""

import re

import HtMarkers as Markers
from HtModel import (ClassDecl, DelegateDecl, EnumDecl, Function, HeaderModel, Param, Property, Specifier,
	StructDecl, TypeSyntax)
from HtTokens import HeaderError, Token, tokenize

API_MACRO = re.compile(r'^[A-Z][A-Z0-9_]*_API$')
ACCESS_WORDS = ('public', 'protected', 'private')
BODY_MACROS = ('GENERATED_BODY', 'GENERATED_UCLASS_BODY', 'GENERATED_USTRUCT_BODY')
MEMBER_MARKERS = ('UPROPERTY', 'UFUNCTION')
TYPE_MARKERS = ('UCLASS', 'USTRUCT', 'UENUM', 'UINTERFACE')
DELEGATE_MACROS = {
	'DECLARE_DYNAMIC_MULTICAST_DELEGATE': 0,
	'DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam': 1,
	'DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams': 2,
	'DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams': 3,
}
# Words that may lead a member declaration without being part of its type.
_FUNCTION_MODIFIERS = ('static', 'virtual', 'inline', 'FORCEINLINE', 'FORCENOINLINE', 'explicit')
_STORAGE_WORDS = ('static', 'mutable', 'volatile', 'constexpr', 'inline', 'extern', 'thread_local')
_BUILTIN_WORDS = ('unsigned', 'signed', 'short', 'long', 'int', 'char', 'double', 'float', 'bool', 'void')
_CLOSERS = {'(': ')', '[': ']', '{': '}'}
# Deeper template arguments or enumerator expressions are refused rather than followed.
MAX_NESTING = 50


def parse_header(path, text, relpath, module, api):
	tokens, directives = tokenize(text, path)
	base = relpath.rsplit('/', 1)[-1]
	file_id = module + '_' + re.sub(r'[^A-Za-z0-9]', '_', relpath)
	model = HeaderModel(path=path, relpath=relpath, base=base, file_id=file_id)
	parser = _Parser(path, tokens, model, api)
	parser.parse_file()
	_check_includes(path, directives, model)
	return model


def _check_includes(path, directives, model):
	own = model.generated_name
	own_line = None
	for d in directives:
		if d.name != 'include':
			continue
		m = re.match(r'"([^"]*)"|<([^>]*)>', d.text)
		if m:
			target = m.group(1) if m.group(1) is not None else m.group(2)
			if not target:
				raise HeaderError(path, d.line, "empty file name in #include")
		elif d.text[:1] in ('"', '<'):
			raise HeaderError(path, d.line, "unterminated file name in #include")
		else:
			target = d.text
		if own_line is not None:
			raise HeaderError(path, d.line, f"#include after \"{own}\": it must be the last include of the header")
		if target.endswith('.generated.h'):
			if target != own:
				raise HeaderError(path, d.line,
					f"includes \"{target}\", which is not the generated header of this one (\"{own}\")")
			own_line = d.line
	if own_line is None:
		for item in model.items:
			if item.kind in ('class', 'struct'):
				marker = 'UCLASS' if item.kind == 'class' else 'USTRUCT'
				raise HeaderError(path, item.line, f"{marker} {item.name} in a header that does not include \"{own}\"")


class _Parser:
	def __init__(self, path, tokens, model, api):
		self.path = path
		self.toks = tokens
		self.pos = 0
		self.model = model
		self.api = api
		last = tokens[-1].line if tokens else 1
		self.eof = Token('eof', '', last)

	# ---- token helpers ----

	def error(self, where, message):
		line = where.line if isinstance(where, Token) else where
		raise HeaderError(self.path, line, message)

	def peek(self, k=0):
		i = self.pos + k
		return self.toks[i] if i < len(self.toks) else self.eof

	def next(self):
		t = self.peek()
		self.pos += 1
		return t

	def accept(self, text):
		t = self.peek()
		if t.kind in ('punct', 'id') and t.text == text:
			self.pos += 1
			return True
		return False

	def expect(self, text, message):
		t = self.peek()
		if t.kind in ('punct', 'id') and t.text == text:
			self.pos += 1
			return t
		self.error(t, message)

	def expect_id(self, message):
		t = self.peek()
		if t.kind != 'id':
			self.error(t, message)
		self.pos += 1
		return t

	def skip_group(self, open_index):
		"""From an opening bracket at open_index, returns the index just past its match."""
		opener = self.toks[open_index]
		stack = [opener]
		i = open_index + 1
		while i < len(self.toks):
			t = self.toks[i]
			if t.kind == 'punct':
				if t.text in _CLOSERS:
					stack.append(t)
				elif t.text in (')', ']', '}'):
					inner = stack[-1]
					if t.text != _CLOSERS[inner.text]:
						# A brace closing around an open '(' or '[' means that one was never closed; a stray
						# ')' or ']' is the fault itself.
						if t.text == '}':
							self.error(inner, f"'{inner.text}' is never closed")
						self.error(t, f"unbalanced '{t.text}'")
					stack.pop()
					if not stack:
						return i + 1
			i += 1
		self.error(stack[-1], f"'{stack[-1].text}' is never closed")

	def take_group(self, message):
		"""Consumes a parenthesised group and returns the tokens inside it."""
		t = self.peek()
		if not t.is_punct('('):
			self.error(t, message)
		end = self.skip_group(self.pos)
		inner = self.toks[self.pos + 1:end - 1]
		self.pos = end
		return inner

	# ---- file scope ----

	def parse_file(self):
		depth = 0
		while self.pos < len(self.toks):
			t = self.peek()
			if t.kind == 'punct':
				if t.text == '{':
					depth += 1
				elif t.text == '}':
					depth -= 1
				self.pos += 1
				continue
			if t.kind != 'id':
				self.pos += 1
				continue
			word = t.text
			if word in TYPE_MARKERS or word.startswith('DECLARE_DYNAMIC_'):
				if depth != 0:
					self.error(t, f"{word} must be used at file scope, outside namespaces and other types")
				if word == 'UCLASS':
					self.model.items.append(self.parse_class())
				elif word == 'USTRUCT':
					self.model.items.append(self.parse_struct())
				elif word == 'UENUM':
					self.model.items.append(self.parse_enum())
				elif word == 'UINTERFACE':
					self.error(t, "UINTERFACE is not supported")
				else:
					self.model.items.append(self.parse_delegate())
				continue
			if word in MEMBER_MARKERS:
				self.error(t, f"{word} outside a UCLASS or USTRUCT")
			if word in BODY_MACROS:
				self.error(t, f"{word} outside a UCLASS or USTRUCT")
			self.pos += 1

	def parse_specifiers(self, marker_tok):
		self.pos += 1
		t = self.peek()
		if not t.is_punct('('):
			self.error(t, f"expected '(' after {marker_tok.text}")
		# Specifiers never hold ';' or braces: meeting one first means the marker's '(' is never closed.
		depth = 0
		for k in range(self.pos, len(self.toks)):
			u = self.toks[k]
			if u.kind != 'punct':
				continue
			if u.text in ('(', '['):
				depth += 1
			elif u.text in (')', ']'):
				depth -= 1
				if depth == 0:
					break
			elif u.text in (';', '{', '}'):
				self.error(t, f"the '(' of {marker_tok.text} is never closed")
		else:
			self.error(t, f"the '(' of {marker_tok.text} is never closed")
		inner = self.take_group(f"expected '(' after {marker_tok.text}")
		return self.split_specifiers(inner, marker_tok)

	def split_specifiers(self, inner, marker_tok):
		result = []
		for item in _split_commas(inner, angles=False):
			if not item:
				self.error(marker_tok, f"empty specifier in {marker_tok.text}")
			key = item[0]
			if key.kind != 'id':
				self.error(key, f"expected a specifier name in {marker_tok.text}, found '{key.text}'")
			value = None
			if len(item) > 1:
				if not item[1].is_punct('=') or len(item) < 3:
					self.error(item[1], f"expected '=' and a value after '{key.text}' in {marker_tok.text}")
				rest = item[2:]
				if len(rest) == 1 and rest[0].kind == 'str':
					value = rest[0].text[1:-1]
				elif rest[0].is_punct('(') and rest[-1].is_punct(')'):
					value = ''.join(r.text for r in rest[1:-1]) or '()'
				else:
					value = ''.join(r.text for r in rest)
			result.append(Specifier(key.text, value, key.line))
		return result

	# ---- UCLASS ----

	def parse_class(self):
		marker = self.peek()
		specifiers = self.parse_specifiers(marker)
		t = self.peek()
		if not t.is_id('class'):
			self.error(t, "UCLASS must be followed by a class declaration")
		self.pos += 1
		api, name = self.read_api_and_name('class')
		if not re.match(r'^[UA][A-Za-z0-9_]+$', name.text):
			self.error(name, f"reflected class name {name.text} must start with U or A")
		self.accept('final')
		if self.peek().is_punct(';'):
			self.error(self.peek(), f"UCLASS must be followed by the definition of {name.text}, not a forward declaration")
		self.expect(':', f"class {name.text} needs a public base class")
		self.expect('public', f"class {name.text} must derive publicly from its base")
		base = self.expect_id(f"expected the base class of {name.text}")
		if self.peek().is_punct('<') or self.peek().is_punct('::'):
			self.error(self.peek(), f"the base class of {name.text} must be a plain reflected class name")
		if self.peek().is_punct(','):
			self.error(self.peek(), f"class {name.text}: multiple inheritance is not supported by the header tool")
		decl = ClassDecl(name=name.text, super_name=base.text, api=api, specifiers=specifiers, line=marker.line)
		decl.flags, decl.config_name, decl.within = Markers.class_flags(specifiers, self.path)
		decl.flags = ['CLASS_Native'] + (['CLASS_RequiredAPI'] if api else []) + decl.flags
		self.parse_body(decl, default_access='private')
		return decl

	def read_api_and_name(self, what):
		api = None
		name = self.expect_id(f"expected the {what} name")
		if API_MACRO.match(name.text) and self.peek().kind == 'id':
			api = name.text
			if api != self.api:
				self.error(name, f"{api} does not belong to this module (expected {self.api})")
			name = self.next()
		return api, name

	# ---- USTRUCT ----

	def parse_struct(self):
		marker = self.peek()
		specifiers = self.parse_specifiers(marker)
		t = self.peek()
		if not t.is_id('struct'):
			self.error(t, "USTRUCT must be followed by a struct declaration")
		self.pos += 1
		api, name = self.read_api_and_name('struct')
		if not re.match(r'^F[A-Za-z0-9_]+$', name.text):
			self.error(name, f"reflected struct name {name.text} must start with F")
		self.accept('final')
		if self.peek().is_punct(';'):
			self.error(self.peek(), f"USTRUCT must be followed by the definition of {name.text}, not a forward declaration")
		super_name = None
		if self.accept(':'):
			self.accept('public')
			super_name = self.expect_id(f"expected the base struct of {name.text}").text
			if self.peek().is_punct(','):
				self.error(self.peek(), f"struct {name.text}: multiple inheritance is not supported by the header tool")
		decl = StructDecl(name=name.text, super_name=super_name, api=api, specifiers=specifiers, line=marker.line)
		decl.flags = Markers.struct_flags(specifiers, self.path)
		self.parse_body(decl, default_access='public')
		return decl

	# ---- class and struct bodies ----

	def parse_body(self, decl, default_access):
		what = 'class' if decl.kind == 'class' else 'struct'
		self.expect('{', f"expected '{{' to open {what} {decl.name}")
		access = default_access
		while True:
			t = self.peek()
			if t.kind == 'eof':
				self.error(decl.line, f"{what} {decl.name} is never closed")
			if t.is_punct('}'):
				self.pos += 1
				break
			if t.is_punct(';'):
				self.pos += 1
				continue
			if t.kind == 'id' and t.text in ACCESS_WORDS and self.peek(1).is_punct(':'):
				access = t.text
				self.pos += 2
				continue
			if t.kind == 'id' and t.text in BODY_MACROS:
				access = self.parse_body_macro(decl, access)
				continue
			if t.is_id('UPROPERTY'):
				decl.properties.append(self.parse_property(access))
				continue
			if t.is_id('UFUNCTION'):
				if decl.kind != 'class':
					self.error(t, f"UFUNCTION in struct {decl.name}: only classes have reflected functions")
				decl.functions.append(self.parse_function(access))
				continue
			if t.kind == 'id' and (t.text in TYPE_MARKERS or t.text.startswith('DECLARE_DYNAMIC_')):
				self.error(t, f"{t.text} must be used at file scope, not inside {what} {decl.name}")
			self.skip_member(decl)
		if not self.accept(';'):
			self.error(self.peek(), f"expected ';' after the definition of {decl.name}")
		if not decl.body_macro:
			marker = 'UCLASS' if decl.kind == 'class' else 'USTRUCT'
			self.error(decl.line, f"{marker} {decl.name} has no GENERATED_BODY()")

	def parse_body_macro(self, decl, access):
		t = self.next()
		if decl.body_macro:
			self.error(t, f"{decl.name} has more than one {t.text}")
		if t.text == 'GENERATED_UCLASS_BODY' and decl.kind != 'class':
			self.error(t, f"GENERATED_UCLASS_BODY in struct {decl.name}; use GENERATED_BODY")
		if t.text == 'GENERATED_USTRUCT_BODY' and decl.kind != 'struct':
			self.error(t, f"GENERATED_USTRUCT_BODY in class {decl.name}; use GENERATED_BODY")
		self.take_group(f"expected '()' after {t.text}")
		self.accept(';')
		decl.body_macro = t.text
		decl.body_line = t.line
		if t.text == 'GENERATED_UCLASS_BODY':
			# The old-style body declares the initializer constructor and leaves the section public.
			decl.has_initializer_ctor = True
			access = 'public'
		decl.access_after_body = access
		return access

	def skip_member(self, decl):
		"""Walks over one plain C++ member: up to its ';' or past its function body."""
		start = self.pos
		i = start
		while i < len(self.toks) and self.toks[i].kind == 'id' and (
				self.toks[i].text in _FUNCTION_MODIFIERS or API_MACRO.match(self.toks[i].text)):
			i += 1
		if (decl.kind == 'class' and i + 1 < len(self.toks) and self.toks[i].is_id(decl.name)
				and self.toks[i + 1].is_punct('(')):
			end = self.skip_group(i + 1)
			if any(t.is_id('FObjectInitializer') for t in self.toks[i + 2:end - 1]):
				decl.has_initializer_ctor = True

		saw_call = False
		i = start
		while i < len(self.toks):
			t = self.toks[i]
			if t.kind == 'punct':
				if t.text in ('(', '['):
					saw_call = saw_call or t.text == '('
					i = self.skip_group(i)
					continue
				if t.text == '{':
					i = self.skip_group(i)
					nxt = self.toks[i] if i < len(self.toks) else self.eof
					if nxt.is_punct(';'):
						i += 1
						break
					# A function body ends the member; braced initializers of a constructor's
					# initializer list are followed by ',' or by the body itself.
					if saw_call and not nxt.is_punct(',') and not nxt.is_punct('{'):
						break
					continue
				if t.text == ';':
					i += 1
					break
				if t.text == '}':
					break
				if t.text in (')', ']'):
					self.error(t, f"unbalanced '{t.text}'")
			i += 1
		# Markers inside plain nested types or bodies would silently vanish: refuse them.
		for t in self.toks[start:i]:
			if t.kind == 'id' and (t.text in MEMBER_MARKERS or t.text in TYPE_MARKERS or t.text in BODY_MACROS):
				self.error(t, f"{t.text} inside a plain C++ member or nested type of {decl.name}")
		self.pos = i

	# ---- UPROPERTY ----

	def read_declaration(self, marker):
		"""Tokens of a member declaration up to its ';' (consumed), initializer braces included."""
		message = f"cannot read the declaration after {marker.text}: expected 'Type Name;'"
		start = self.pos
		i = start
		while True:
			if i >= len(self.toks):
				self.error(marker, message)
			t = self.toks[i]
			if t.kind == 'punct':
				if t.text in _CLOSERS:
					i = self.skip_group(i)
					continue
				if t.text == ';':
					break
				if t.text in ('}', ')', ']'):
					self.error(marker, message)
			elif t.kind == 'id' and (t.text in MEMBER_MARKERS or t.text in BODY_MACROS or t.text in ACCESS_WORDS):
				self.error(marker, message)
			i += 1
		self.pos = i + 1
		return self.toks[start:i]

	def parse_property(self, access):
		marker = self.peek()
		specifiers = self.parse_specifiers(marker)
		toks = self.read_declaration(marker)
		if not toks:
			self.error(marker, "cannot read the declaration after UPROPERTY: expected 'Type Name;'")
		cut = len(toks)
		for k, t in enumerate(toks):
			if t.is_punct('=') or t.is_punct('{'):
				cut = k
				break
			if t.is_punct('('):
				self.error(t, "UPROPERTY must be followed by a member variable; use UFUNCTION for functions")
			if t.is_punct('['):
				self.error(t, "fixed-size array properties are not supported")
			if t.is_punct(':'):
				self.error(t, "bit-field properties are not supported")
		decl = toks[:cut]
		if len(decl) < 2 or decl[-1].kind != 'id':
			self.error(marker, "cannot read the declaration after UPROPERTY: expected 'Type Name;'")
		name = decl[-1]
		ptype = self.parse_type(decl[:-1], "the UPROPERTY")
		flags = Markers.property_flags(specifiers, access, self.path)
		return Property(name=name.text, type=ptype, specifiers=specifiers, access=access, line=name.line, flags=flags)

	# ---- UFUNCTION ----

	def parse_function(self, access):
		marker = self.peek()
		specifiers = self.parse_specifiers(marker)
		start = marker
		is_static = is_virtual = False
		while self.peek().kind == 'id' and (self.peek().text in _FUNCTION_MODIFIERS or API_MACRO.match(self.peek().text)):
			word = self.next().text
			is_static = is_static or word == 'static'
			is_virtual = is_virtual or word == 'virtual'

		# The name is the identifier right before the parameter list, outside any template arguments.
		ret_start = self.pos
		i = ret_start
		angles = 0
		while True:
			t = self.toks[i] if i < len(self.toks) else self.eof
			if t.kind == 'eof' or t.is_punct(';') or t.is_punct('{') or t.is_punct('}') or (
					t.kind == 'id' and t.text in MEMBER_MARKERS + ACCESS_WORDS):
				self.error(start, "UFUNCTION must be followed by a function declaration")
			if t.is_punct('<'):
				angles += 1
			elif t.is_punct('>'):
				angles -= 1
			elif t.is_punct('(') and angles == 0:
				break
			i += 1
		if i == ret_start or self.toks[i - 1].kind != 'id':
			self.error(start, "UFUNCTION must be followed by a function declaration")
		name = self.toks[i - 1]
		if name.text == 'operator' or (i - 2 >= ret_start and self.toks[i - 2].is_id('operator')):
			self.error(name, "operators cannot be reflected functions")
		ret_toks = self.toks[ret_start:i - 1]
		if not ret_toks:
			self.error(name, f"reflected function {name.text} needs a return type")
		ret = None
		if not (len(ret_toks) == 1 and ret_toks[0].is_id('void')):
			ret = self.parse_type(ret_toks, f"the result of {name.text}")
		self.pos = i
		params = self.parse_params(self.take_group("expected '('"), name)

		is_const = False
		while True:
			t = self.peek()
			if t.is_id('const'):
				is_const = True
			elif t.kind == 'id' and t.text in ('override', 'final', 'noexcept'):
				pass
			else:
				break
			self.pos += 1
		has_body = False
		t = self.peek()
		if t.is_punct(';'):
			self.pos += 1
		elif t.is_punct('{'):
			self.pos = self.skip_group(self.pos)
			self.accept(';')
			has_body = True
		elif t.is_punct('='):
			self.error(t, f"reflected function {name.text} cannot be pure virtual, defaulted or deleted")
		else:
			self.error(t, f"unexpected '{t.text}' after the declaration of {name.text}")
		if is_static and is_const:
			self.error(name, f"static function {name.text} cannot be const")

		fn = Function(name=name.text, ret=ret, params=params, specifiers=specifiers, access=access,
			is_static=is_static, is_virtual=is_virtual, is_const=is_const, has_body=has_body, line=name.line)
		fn.kind, fn.flags = Markers.function_kind_and_flags(fn, self.path)
		return fn

	def parse_params(self, toks, fn_name):
		if not toks or (len(toks) == 1 and toks[0].is_id('void')):
			return []
		params = []
		for chunk in _split_commas(toks, angles=True):
			if not chunk:
				self.error(fn_name, f"empty parameter in {fn_name.text}")
			if chunk[0].is_id('UPARAM'):
				if len(chunk) < 2 or not chunk[1].is_punct('('):
					self.error(chunk[0], "expected '(' after UPARAM")
				end = _group_end(chunk, 1)
				Markers.check_param(self.split_specifiers(chunk[2:end - 1], chunk[0]), self.path)
				chunk = chunk[end:]
			for k, t in enumerate(chunk):
				if t.is_punct('='):
					chunk = chunk[:k]
					break
			if len(chunk) < 2 or chunk[-1].kind != 'id' or chunk[-1].text in _BUILTIN_WORDS:
				where = chunk[0] if chunk else fn_name
				self.error(where, f"every parameter of reflected function {fn_name.text} needs a type and a name")
			ptype = self.parse_type(chunk[:-1], f"parameter {chunk[-1].text}")
			params.append(Param(name=chunk[-1].text, type=ptype, line=chunk[-1].line))
		names = [p.name for p in params]
		for p in params:
			if names.count(p.name) > 1:
				self.error(p.line, f"parameter {p.name} of {fn_name.text} is declared twice")
		return params

	# ---- types ----

	def parse_type(self, toks, what):
		if not toks:
			self.error(self.peek(), f"missing type of {what}")
		ptype, used = self._parse_type_at(toks, 0, what)
		if used != len(toks):
			t = toks[used]
			self.error(t, f"cannot read the type of {what}: unexpected '{t.text}'")
		return ptype

	def _parse_type_at(self, toks, i, what, depth=0):
		if i >= len(toks):
			self.error(toks[-1], f"cannot read the template arguments in the type of {what}")
		first = toks[i]
		if depth > MAX_NESTING:
			self.error(first, f"template arguments nested more than {MAX_NESTING} deep in the type of {what}")
		is_const = False
		while i < len(toks) and toks[i].kind == 'id' and toks[i].text in ('const', 'class', 'struct', 'enum'):
			is_const = is_const or toks[i].text == 'const'
			i += 1
		if i < len(toks) and toks[i].kind == 'id' and toks[i].text in _STORAGE_WORDS:
			self.error(toks[i], f"'{toks[i].text}' members cannot be reflected ({what})")
		if i >= len(toks) or toks[i].kind != 'id':
			self.error(toks[min(i, len(toks) - 1)], f"cannot read the type of {what}")
		words = []
		while i < len(toks) and toks[i].kind == 'id' and toks[i].text in _BUILTIN_WORDS and (
				not words or words[-1] in _BUILTIN_WORDS):
			words.append(toks[i].text)
			i += 1
		if words:
			name = ' '.join(words)
		else:
			name = toks[i].text
			i += 1
			while i + 1 < len(toks) and toks[i].is_punct('::') and toks[i + 1].kind == 'id':
				name += '::' + toks[i + 1].text
				i += 2
		args = []
		if i < len(toks) and toks[i].is_punct('<'):
			i += 1
			while True:
				arg, i = self._parse_type_at(toks, i, what, depth + 1)
				args.append(arg)
				if i < len(toks) and toks[i].is_punct(','):
					i += 1
					continue
				if i < len(toks) and toks[i].is_punct('>'):
					i += 1
					break
				self.error(toks[min(i, len(toks) - 1)], f"cannot read the template arguments in the type of {what}")
		if i < len(toks) and toks[i].is_id('const'):
			is_const = True
			i += 1
		is_pointer = False
		if i < len(toks) and toks[i].is_punct('*'):
			is_pointer = True
			i += 1
			if i < len(toks) and (toks[i].is_id('const') or toks[i].is_punct('*')):
				self.error(toks[i], f"unsupported pointer type in {what}")
		is_ref = False
		if i < len(toks) and toks[i].is_punct('&'):
			is_ref = True
			i += 1
		return TypeSyntax(name=name, args=args, is_const=is_const, is_pointer=is_pointer, is_ref=is_ref,
			line=first.line), i

	# ---- UENUM ----

	def parse_enum(self):
		marker = self.peek()
		specifiers = self.parse_specifiers(marker)
		Markers.check_enum(specifiers, self.path)
		t = self.peek()
		if t.is_id('namespace'):
			self.error(t, "namespaced enums are not supported; use 'enum class E : uint8'")
		if not t.is_id('enum'):
			self.error(t, "UENUM must be followed by an enum declaration")
		self.pos += 1
		is_class = self.accept('class') or self.accept('struct')
		name = self.expect_id("expected the enum name")
		underlying = None
		if self.accept(':'):
			words = []
			while self.peek().kind == 'id':
				words.append(self.next().text)
			underlying = ' '.join(words)
			if not underlying:
				self.error(self.peek(), f"expected the underlying type of {name.text}")
		if self.peek().is_punct(';'):
			self.error(self.peek(), f"UENUM must be followed by the definition of {name.text}, not a forward declaration")
		if is_class and underlying != 'uint8':
			self.error(name, f"reflected enum class {name.text} must have the underlying type uint8 (': uint8')")
		self.expect('{', f"expected '{{' to open enum {name.text}")
		values = []
		known = {}
		next_value = 0
		while True:
			t = self.peek()
			if t.is_punct('}'):
				self.pos += 1
				break
			entry = self.expect_id(f"expected an enumerator of {name.text}")
			value_toks = []
			while True:
				t = self.peek()
				if t.kind == 'eof':
					self.error(name, f"enum {name.text} is never closed")
				if t.is_id('UMETA'):
					self.pos += 1
					self.take_group("expected '(' after UMETA")
					continue
				if t.is_punct(',') or t.is_punct('}'):
					break
				if t.is_punct('=') and not value_toks:
					self.pos += 1
					value_toks.append(None)
					continue
				if not value_toks:
					self.error(t, f"unexpected '{t.text}' after enumerator {entry.text}")
				if t.is_punct('('):
					end = self.skip_group(self.pos)
					value_toks += self.toks[self.pos:end]
					self.pos = end
					continue
				value_toks.append(t)
				self.pos += 1
			if value_toks:
				expr = value_toks[1:]
				if not expr:
					self.error(entry, f"missing value of enumerator {entry.text}")
				next_value = _eval_enum_value(expr, known, name.text, self, entry)
			if next_value > _INT64_MAX:
				# The reflected enum holds its values as int64.
				self.error(entry, f"enumerator {entry.text} = {next_value} is above the largest value of a reflected enum "
					f"({_INT64_MAX})")
			limits = _UNDERLYING_RANGES.get(underlying)
			if limits and not limits[0] <= next_value <= limits[1]:
				self.error(entry, f"enumerator {entry.text} = {next_value} is outside the range of the underlying type "
					f"{underlying} of {name.text} ({limits[0]} to {limits[1]})")
			if entry.text in known:
				self.error(entry, f"enumerator {entry.text} is declared twice")
			known[entry.text] = next_value
			values.append((entry.text, next_value))
			next_value += 1
			self.accept(',')
		if not self.accept(';'):
			self.error(self.peek(), f"expected ';' after the definition of enum {name.text}")
		return EnumDecl(name=name.text, is_class=is_class, underlying=underlying, values=values,
			specifiers=specifiers, line=marker.line)

	# ---- delegates ----

	def parse_delegate(self):
		macro = self.next()
		count = DELEGATE_MACROS.get(macro.text)
		if count is None:
			self.error(macro, f"{macro.text} is not supported: only dynamic multicast delegates with up to three parameters are")
		args = _split_commas(self.take_group(f"expected '(' after {macro.text}"), angles=False)
		self.accept(';')
		if len(args) != 1 + 2 * count or any(not a for a in args):
			self.error(macro, f"{macro.text} takes the delegate name and {count} type and name pairs")
		name_toks = args[0]
		if len(name_toks) != 1 or not re.match(r'^F[A-Za-z0-9_]+$', name_toks[0].text):
			self.error(macro, "the delegate name must be one identifier starting with F")
		params = []
		for k in range(count):
			type_toks = args[1 + 2 * k]
			name_tok = args[2 + 2 * k]
			if len(name_tok) != 1 or name_tok[0].kind != 'id':
				self.error(macro, f"parameter {k + 1} of {name_toks[0].text} needs a single name")
			ptype = self.parse_type(type_toks, f"parameter {name_tok[0].text} of {name_toks[0].text}")
			params.append(Param(name=name_tok[0].text, type=ptype, line=name_tok[0].line))
		names = [p.name for p in params]
		if len(set(names)) != len(names):
			self.error(macro, f"delegate {name_toks[0].text} declares a parameter name twice")
		return DelegateDecl(name=name_toks[0].text, params=params, line=macro.line)


def _group_end(toks, i):
	depth = 0
	for k in range(i, len(toks)):
		if toks[k].kind == 'punct':
			if toks[k].text in _CLOSERS:
				depth += 1
			elif toks[k].text in (')', ']', '}'):
				depth -= 1
				if depth == 0:
					return k + 1
	return len(toks)


def _split_commas(toks, angles):
	"""Splits at top-level commas; template angles count as nesting in declarations only."""
	if not toks:
		return []
	parts = [[]]
	depth = 0
	angle = 0
	in_default = False
	for t in toks:
		if t.kind == 'punct':
			if t.text in _CLOSERS:
				depth += 1
			elif t.text in (')', ']', '}'):
				depth -= 1
			elif angles and not in_default and depth == 0 and t.text == '<':
				angle += 1
			elif angles and not in_default and depth == 0 and t.text == '>':
				angle -= 1
			elif angles and depth == 0 and angle == 0 and t.text == '=':
				in_default = True
			elif t.text == ',' and depth == 0 and angle == 0:
				parts.append([])
				in_default = False
				continue
		parts[-1].append(t)
	return parts


_UNDERLYING_RANGES = {
	'uint8': (0, (1 << 8) - 1), 'int8': (-(1 << 7), (1 << 7) - 1),
	'uint16': (0, (1 << 16) - 1), 'int16': (-(1 << 15), (1 << 15) - 1),
	'uint32': (0, (1 << 32) - 1), 'int32': (-(1 << 31), (1 << 31) - 1),
	'uint64': (0, (1 << 64) - 1), 'int64': (-(1 << 63), (1 << 63) - 1),
}

# Enumerator values: integer literals, earlier enumerators and the usual integer operators.
_BINARY = [
	('|',), ('^',), ('&',), ('<<', '>>'), ('+', '-'), ('*', '/', '%'),
]


def _eval_enum_value(toks, known, enum_name, parser, entry):
	# Join '<' '<' back into shifts; the tokenizer keeps single angle brackets.
	items = []
	k = 0
	while k < len(toks):
		t = toks[k]
		if t.kind == 'punct' and t.text in ('<', '>') and k + 1 < len(toks) and toks[k + 1].is_punct(t.text):
			items.append(t.text * 2)
			k += 2
			continue
		if t.kind == 'id' and k + 2 < len(toks) and toks[k + 1].is_punct('::') and toks[k + 2].kind == 'id':
			if t.text != enum_name:
				parser.error(t, f"cannot evaluate the value of enumerator {entry.text}")
			items.append(('id', toks[k + 2].text))
			k += 3
			continue
		if t.kind == 'num':
			items.append(('num', t.text))
		elif t.kind == 'id':
			items.append(('id', t.text))
		elif t.kind == 'punct':
			items.append(t.text)
		else:
			parser.error(t, f"cannot evaluate the value of enumerator {entry.text}")
		k += 1

	pos = [0]

	def fail():
		parser.error(entry, f"cannot evaluate the value of enumerator {entry.text}")

	def peek():
		return items[pos[0]] if pos[0] < len(items) else None

	def nested(depth):
		if depth > MAX_NESTING:
			parser.error(entry, f"the value of enumerator {entry.text} is nested more than {MAX_NESTING} deep")
		return depth + 1

	def in_range(v):
		# Every step stays within 64 bits, as the compiler's constant evaluation does.
		if not _INT_MIN <= v <= _UINT_MAX:
			parser.error(entry, f"the value of enumerator {entry.text} does not fit in 64 bits")
		return v

	def binary(level, depth):
		if level == len(_BINARY):
			return unary(depth)
		left = binary(level + 1, depth)
		while peek() in _BINARY[level]:
			op = peek()
			pos[0] += 1
			right = binary(level + 1, depth)
			if op in ('/', '%') and right == 0:
				fail()
			if op in ('<<', '>>') and not 0 <= right < 64:
				parser.error(entry, f"the value of enumerator {entry.text} shifts by {right}: shifts take 0 to 63")
			left = in_range({
				'|': lambda a, b: a | b, '^': lambda a, b: a ^ b, '&': lambda a, b: a & b,
				'<<': lambda a, b: a << b, '>>': lambda a, b: a >> b, '+': lambda a, b: a + b,
				'-': lambda a, b: a - b, '*': lambda a, b: a * b,
				'/': _divide, '%': lambda a, b: a - _divide(a, b) * b,
			}[op](left, right))
		return left

	def unary(depth):
		depth = nested(depth)
		t = peek()
		if t in ('-', '+', '~'):
			pos[0] += 1
			v = unary(depth)
			return in_range(-v if t == '-' else ~v if t == '~' else v)
		if t == '(':
			pos[0] += 1
			v = binary(0, depth)
			if peek() != ')':
				fail()
			pos[0] += 1
			return v
		if isinstance(t, tuple):
			pos[0] += 1
			if t[0] == 'num':
				return in_range(_int_literal(t[1], fail))
			if t[1] in known:
				return known[t[1]]
		fail()

	value = binary(0, 0)
	if pos[0] != len(items):
		fail()
	return value


_INT_MIN = -(1 << 63)
_INT64_MAX = (1 << 63) - 1
_UINT_MAX = (1 << 64) - 1


def _divide(a, b):
	"""Integer division truncating toward zero, as C++ divides."""
	q = abs(a) // abs(b)
	return q if (a < 0) == (b < 0) else -q


def _int_literal(text, fail):
	digits = text.replace("'", '')
	digits = re.sub(r'[uUlL]+$', '', digits)
	try:
		if re.match(r'^0[xX][0-9a-fA-F]+$', digits):
			return int(digits, 16)
		if re.match(r'^0[bB][01]+$', digits):
			return int(digits[2:], 2)
		if re.match(r'^0[0-7]*$', digits):
			return int(digits, 8) if len(digits) > 1 else 0
		if re.match(r'^[1-9][0-9]*$', digits):
			return int(digits)
	except ValueError:
		pass
	fail()
