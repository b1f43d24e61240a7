"""The reflected types a run knows, and how each C++ type maps to a property.

A run knows its own declarations, the types of the modules it imports (their
<Module>.types.json) and the few that CoreUObject declares by hand.
"""

import json
import re
from dataclasses import dataclass, field
from typing import List, Optional

from HtTokens import HeaderError

TYPES_FORMAT = 1


@dataclass
class KnownType:
	name: str  # native name, e.g. UTimer, FTimerEvent, AbilityType
	kind: str  # 'class', 'struct', 'enum' or 'delegate'
	module: str
	header: str  # relative to the project root of its module's run
	include: str  # how that module's generated source includes the header
	builtin: bool = False  # declared by the headers that generated sources include anyway
	enum_form: Optional[str] = None  # 'EnumClass' or 'Regular'
	underlying: Optional[str] = None
	super_name: Optional[str] = None  # base of a class or struct
	properties: List[str] = field(default_factory=list)  # reflected property names of a class or struct

	def to_json(self):
		data = {'name': self.name, 'kind': self.kind, 'module': self.module, 'header': self.header,
			'include': self.include}
		if self.kind == 'enum':
			data['form'] = self.enum_form
			if self.underlying:
				data['underlying'] = self.underlying
		if self.kind in ('class', 'struct'):
			if self.super_name:
				data['super'] = self.super_name
			data['properties'] = list(self.properties)
		return data


# Declared by CoreUObject without the header tool.
BUILTIN_TYPES = [
	KnownType('UObject', 'class', 'CoreUObject', 'UObject/Object.h', 'UObject/Object.h', builtin=True),
	KnownType('FVector', 'struct', 'CoreUObject', 'UObject/NoExportTypes.h', 'UObject/NoExportTypes.h', builtin=True),
	KnownType('FRotator', 'struct', 'CoreUObject', 'UObject/NoExportTypes.h', 'UObject/NoExportTypes.h', builtin=True),
]


@dataclass
class PropType:
	kind: str  # float, int, bool, name, byte, enum_byte, enum, object, struct, array, delegate
	cpp: str  # the value type as a parameter block or template argument spells it
	ref: Optional[KnownType] = None
	inner: Optional['PropType'] = None


_SIMPLE = {
	'float': 'float',
	'int32': 'int',
	'bool': 'bool',
	'FName': 'name',
	'uint8': 'byte',
}
# Spelled differently from what the reflected property types expect.
_HINTS = {
	'int': "use int32",
	'unsigned char': "use uint8",
	'double': "only float is supported",
	'FString': "strings are not supported; use FName",
	'FText': "texts are not supported; use FName",
}


_IDENTIFIER = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')
_TYPE_WORDS = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*(?: [A-Za-z_][A-Za-z0-9_]*)*$')
_KINDS = ('class', 'struct', 'enum', 'delegate')
_FORMS = ('EnumClass', 'Regular')


def _import_entry(e, k):
	"""One entry of an imported types file, checked field by field: the generated code is built from them."""
	if not isinstance(e, dict):
		raise ValueError(f"type {k} is not an object")

	def text(key, optional=False):
		value = e.get(key)
		if value is None and optional:
			return None
		if not isinstance(value, str) or not value or '\n' in value or '"' in value:
			raise ValueError(f"type {k} needs '{key}' as a one-line text")
		return value

	name = text('name')
	if not _IDENTIFIER.match(name):
		raise ValueError(f"type {k} has the invalid name {name!r}")
	kind = text('kind')
	if kind not in _KINDS:
		raise ValueError(f"unknown kind {kind!r}")
	module = text('module')
	if not _IDENTIFIER.match(module):
		raise ValueError(f"type {k} has the invalid module {module!r}")
	known = KnownType(name, kind, module, text('header'), text('include'))
	if kind == 'enum':
		known.enum_form = text('form')
		if known.enum_form not in _FORMS:
			raise ValueError(f"unknown enum form {known.enum_form!r}")
		known.underlying = text('underlying', optional=True)
		if known.underlying is not None and not _TYPE_WORDS.match(known.underlying):
			raise ValueError(f"type {k} has the invalid underlying type {known.underlying!r}")
	if kind in ('class', 'struct'):
		known.super_name = text('super', optional=True)
		if known.super_name is not None and not _IDENTIFIER.match(known.super_name):
			raise ValueError(f"type {k} has the invalid base {known.super_name!r}")
		properties = e.get('properties', [])
		if not isinstance(properties, list) or not all(isinstance(p, str) and _IDENTIFIER.match(p) for p in properties):
			raise ValueError(f"type {k} needs 'properties' as a list of names")
		known.properties = properties
	return known


class TypeTable:
	def __init__(self, module):
		self.module = module
		self.types = {}
		for t in BUILTIN_TYPES:
			self.types[t.name] = t

	def add(self, known, path, line):
		old = self.types.get(known.name)
		if old is not None:
			where = 'CoreUObject' if old.builtin else f"{old.header} ({old.module})"
			raise HeaderError(path, line, f"{known.name} is already declared in {where}")
		self.types[known.name] = known

	def load_import(self, path):
		try:
			with open(path, encoding='utf-8') as f:
				data = json.load(f)
			if not isinstance(data, dict):
				raise ValueError("expected an object")
			if data.get('format') != TYPES_FORMAT:
				raise ValueError(f"unknown format {data.get('format')!r}")
			entries = data.get('types')
			if not isinstance(entries, list):
				raise ValueError("'types' must be a list")
			for k, e in enumerate(entries):
				self.add(_import_entry(e, k), path, 1)
		except HeaderError:
			raise
		except (OSError, ValueError) as e:
			raise HeaderError(path, 1, f"cannot read imported types: {e}")
		except RecursionError:
			raise HeaderError(path, 1, "cannot read imported types: nested too deeply")

	def get(self, name, kind=None):
		t = self.types.get(name)
		if t is not None and kind is not None and t.kind != kind:
			return None
		return t

	def inherited_properties(self, super_name):
		"""(property, owner) pairs of a base and its bases; a chain that comes back on itself ends there."""
		seen = set()
		while super_name and super_name not in seen:
			seen.add(super_name)
			known = self.types.get(super_name)
			if known is None:
				return
			for name in known.properties:
				yield name, known.name
			super_name = known.super_name

	def class_by_reflected_name(self, name):
		for t in self.types.values():
			if t.kind == 'class' and (t.name[1:] == name or t.name == name):
				return t
		return None

	# ---- resolution ----

	def resolve(self, syntax, context, path):
		"""Maps a parsed type to a property type; context is 'property', 'param', 'result',
		'delegate_param' or 'inner'."""
		def fail(message):
			raise HeaderError(path, syntax.line, message)

		spelled = syntax.text()
		where = {
			'property': 'a reflected property', 'param': 'a reflected function parameter',
			'result': 'a reflected function result', 'delegate_param': 'a delegate parameter',
			'inner': 'an array element',
		}[context]
		if syntax.is_ref:
			if context not in ('param', 'delegate_param'):
				fail(f"references cannot be {where} ('{spelled}')")
			if not syntax.is_const:
				fail(f"non-const reference parameters (output parameters) are not supported ('{spelled}')")
		if syntax.is_const and context in ('property', 'result', 'inner'):
			fail(f"const types cannot be {where} ('{spelled}')")
		if syntax.is_pointer and syntax.is_const:
			fail(f"pointers to const objects are not supported ('{spelled}')")
		if syntax.is_pointer and syntax.is_ref:
			fail(f"references to pointers are not supported ('{spelled}')")

		name = syntax.name
		if syntax.is_pointer:
			if syntax.args:
				fail(f"unsupported type '{spelled}' for {where}")
			known = self.get(name)
			if known is None or known.kind != 'class':
				if name[:1] in ('U', 'A') and known is None:
					fail(f"unknown class {name} in '{spelled}': declare it with UCLASS or import the types of its module")
				fail(f"unsupported type '{spelled}' for {where}: only pointers to reflected classes are")
			return PropType('object', name + '*', ref=known)

		if name in _SIMPLE and not syntax.args:
			return PropType(_SIMPLE[name], name)
		if name == 'TArray':
			if len(syntax.args) != 1:
				fail(f"TArray takes one element type ('{spelled}')")
			if context == 'inner':
				fail(f"arrays of arrays are not supported ('{spelled}')")
			inner = self.resolve(syntax.args[0], 'inner', path)
			if inner.kind == 'delegate':
				fail(f"arrays of delegates are not supported ('{spelled}')")
			return PropType('array', f"TArray<{inner.cpp}>", inner=inner)
		if name == 'TEnumAsByte':
			arg = syntax.args[0] if len(syntax.args) == 1 else None
			known = self.get(arg.name, 'enum') if arg is not None and not arg.args and not arg.is_pointer else None
			if known is None:
				fail(f"TEnumAsByte needs a reflected enum ('{spelled}')")
			return PropType('enum_byte', f"TEnumAsByte<{known.name}>", ref=known)
		if syntax.args:
			fail(f"unsupported type '{spelled}' for {where}")

		known = self.get(name)
		if known is not None:
			if known.kind == 'enum':
				if known.enum_form != 'EnumClass':
					# A plain enum parameter travels as a byte, as the engine's tool passes it.
					if context in ('param', 'delegate_param'):
						return PropType('enum_byte', f"TEnumAsByte<{name}>", ref=known)
					fail(f"the plain enum {name} is stored as TEnumAsByte<{name}>")
				return PropType('enum', name, ref=known)
			if known.kind == 'struct':
				return PropType('struct', name, ref=known)
			if known.kind == 'delegate':
				if context != 'property':
					fail(f"the delegate {name} can only be a reflected property")
				return PropType('delegate', name, ref=known)
			fail(f"objects are referenced through pointers ('{name}*'), not by value")
		hint = _HINTS.get(name)
		if hint:
			fail(f"unsupported type '{spelled}' for {where}: {hint}")
		fail(f"unsupported type '{spelled}' for {where}")
