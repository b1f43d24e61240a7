"""What the parser reads out of a header: plain records, no behaviour."""

from dataclasses import dataclass, field
from typing import List, Optional


@dataclass
class Specifier:
	key: str  # as written; compared case-insensitively
	value: Optional[str]
	line: int


@dataclass
class TypeSyntax:
	"""A C++ type as written: Name<Args...>, maybe const, a pointer or a reference."""
	name: str
	args: List['TypeSyntax']
	is_const: bool
	is_pointer: bool
	is_ref: bool
	line: int

	def value_text(self):
		"""The type without const and reference, as a parameter block member holds it."""
		text = self.name
		if self.args:
			text += '<' + ', '.join(a.text() for a in self.args) + '>'
		if self.is_pointer:
			text += '*'
		return text

	def text(self):
		text = self.value_text()
		if self.is_const:
			text = 'const ' + text
		if self.is_ref:
			text += '&'
		return text


@dataclass
class Param:
	name: str
	type: TypeSyntax
	line: int
	rtype: object = None  # resolved PropType


@dataclass
class Property:
	name: str
	type: TypeSyntax
	specifiers: List[Specifier]
	access: str
	line: int
	rtype: object = None
	flags: List[str] = field(default_factory=list)


@dataclass
class Function:
	name: str
	ret: Optional[TypeSyntax]
	params: List[Param]
	specifiers: List[Specifier]
	access: str
	is_static: bool
	is_virtual: bool
	is_const: bool
	has_body: bool
	line: int
	rret: object = None
	flags: List[str] = field(default_factory=list)
	kind: str = ''  # 'native', 'native_event' or 'implementable_event'

	@property
	def is_event(self):
		return self.kind in ('native_event', 'implementable_event')

	@property
	def has_thunk(self):
		return self.kind != 'implementable_event'

	@property
	def has_parms(self):
		return bool(self.params) or self.ret is not None


@dataclass
class ClassDecl:
	name: str
	super_name: str
	api: Optional[str]
	specifiers: List[Specifier]
	line: int
	body_line: int = 0
	body_macro: str = ''
	access_after_body: str = 'private'
	has_initializer_ctor: bool = False
	properties: List[Property] = field(default_factory=list)
	functions: List[Function] = field(default_factory=list)
	kind: str = 'class'
	flags: List[str] = field(default_factory=list)
	config_name: Optional[str] = None
	within: Optional[str] = None  # native name of the within class

	@property
	def reflected_name(self):
		return self.name[1:]


@dataclass
class StructDecl:
	name: str
	super_name: Optional[str]
	api: Optional[str]
	specifiers: List[Specifier]
	line: int
	body_line: int = 0
	body_macro: str = ''
	access_after_body: str = 'public'
	properties: List[Property] = field(default_factory=list)
	kind: str = 'struct'
	flags: List[str] = field(default_factory=list)

	@property
	def reflected_name(self):
		return self.name[1:]


@dataclass
class EnumDecl:
	name: str
	is_class: bool
	underlying: Optional[str]
	values: List[tuple]  # (name, value)
	specifiers: List[Specifier]
	line: int
	kind: str = 'enum'


@dataclass
class DelegateDecl:
	name: str
	params: List[Param]
	line: int
	kind: str = 'delegate'

	@property
	def reflected_name(self):
		return self.name[1:]


@dataclass
class HeaderModel:
	path: str  # as given on the command line, for messages
	relpath: str  # relative to the project root, '/' separated
	base: str  # file name without directories, e.g. Timer.h
	file_id: str
	items: list = field(default_factory=list)  # declarations in header order

	@property
	def include(self):
		"""How generated sources include the header: relative to the innermost Public, Classes or
		Private folder of its path, as the module's own headers include each other; else by name."""
		parts = self.relpath.split('/')
		for i in range(len(parts) - 2, -1, -1):
			if parts[i] in ('Public', 'Classes', 'Private'):
				return '/'.join(parts[i + 1:])
		return self.base

	@property
	def stem(self):
		return self.base.rsplit('.', 1)[0]

	@property
	def generated_name(self):
		return self.stem + '.generated.h'
