"""Marker specifiers and the engine flags they stand for.

Every marker has a closed table: a specifier that is not in it is an error, so a
typo fails the build instead of silently dropping out of the reflected interface.
Keys compare case-insensitively, as the engine's tool does.
"""

import re

from HtTokens import HeaderError

# Flags are emitted in the order of their bits, which keeps the output stable.
CPF_ORDER = [
	'CPF_Edit', 'CPF_ConstParm', 'CPF_BlueprintVisible', 'CPF_ExportObject', 'CPF_BlueprintReadOnly',
	'CPF_Parm', 'CPF_OutParm', 'CPF_ZeroConstructor', 'CPF_ReturnParm', 'CPF_Transient', 'CPF_Config',
	'CPF_DisableEditOnInstance', 'CPF_EditConst', 'CPF_InstancedReference', 'CPF_BlueprintAssignable',
	'CPF_IsPlainOldData', 'CPF_NoDestructor', 'CPF_Protected', 'CPF_HasGetValueTypeHash',
	'CPF_DisableEditOnTemplate',
]
FUNC_ORDER = [
	'FUNC_Final', 'FUNC_BlueprintAuthorityOnly', 'FUNC_Native', 'FUNC_Event', 'FUNC_Static',
	'FUNC_MulticastDelegate', 'FUNC_Public', 'FUNC_Private', 'FUNC_Protected', 'FUNC_Delegate',
	'FUNC_HasOutParms', 'FUNC_BlueprintCallable', 'FUNC_BlueprintEvent', 'FUNC_BlueprintPure', 'FUNC_Const',
]
# Native and RequiredAPI lead: every generated class has them, the declared ones follow.
CLASS_ORDER = [
	'CLASS_Native', 'CLASS_RequiredAPI', 'CLASS_Abstract', 'CLASS_DefaultConfig', 'CLASS_Config',
	'CLASS_Transient', 'CLASS_DefaultToInstanced', 'CLASS_EditInlineNew', 'CLASS_MinimalAPI',
]
STRUCT_ORDER = ['STRUCT_Native', 'STRUCT_Atomic', 'STRUCT_Immutable']


def join_flags(flags, order, none):
	unknown = set(flags) - set(order)
	assert not unknown, unknown
	ordered = [f for f in order if f in flags]
	return ' | '.join(ordered) if ordered else none


def cpf(flags):
	return join_flags(flags, CPF_ORDER, 'CPF_None')


def func(flags):
	return join_flags(flags, FUNC_ORDER, 'FUNC_None')


# Table entries: (what, flags). 'flag' takes no value, 'value' needs one, 'drop' is
# editor-only information that takes a value or not and is ignored.
_CLASS = {
	'transient': ('flag', ['CLASS_Transient']),
	'abstract': ('flag', ['CLASS_Abstract']),
	'defaulttoinstanced': ('flag', ['CLASS_DefaultToInstanced']),
	'editinlinenew': ('flag', ['CLASS_EditInlineNew']),
	'minimalapi': ('flag', ['CLASS_MinimalAPI']),
	'defaultconfig': ('flag', ['CLASS_DefaultConfig']),
	'config': ('value', ['CLASS_Config']),
	'within': ('value', []),
}
for _key in ('blueprinttype', 'blueprintable', 'notblueprintable', 'notblueprinttype', 'classgroup', 'meta',
		'hidecategories', 'showcategories', 'hidedropdown', 'placeable', 'notplaceable', 'category', 'displayname'):
	_CLASS[_key] = ('drop', [])

# Editing specifiers exclude each other, and so do the content access ones.
_EDIT = 'edit'
_ACCESS = 'access'
_PROPERTY = {
	'editanywhere': ('flag', ['CPF_Edit'], _EDIT),
	'editdefaultsonly': ('flag', ['CPF_Edit', 'CPF_DisableEditOnInstance'], _EDIT),
	'editinstanceonly': ('flag', ['CPF_Edit', 'CPF_DisableEditOnTemplate'], _EDIT),
	'visibleanywhere': ('flag', ['CPF_Edit', 'CPF_EditConst'], _EDIT),
	'visibledefaultsonly': ('flag', ['CPF_Edit', 'CPF_EditConst', 'CPF_DisableEditOnInstance'], _EDIT),
	'visibleinstanceonly': ('flag', ['CPF_Edit', 'CPF_EditConst', 'CPF_DisableEditOnTemplate'], _EDIT),
	'blueprintreadonly': ('flag', ['CPF_BlueprintVisible', 'CPF_BlueprintReadOnly'], _ACCESS),
	'blueprintreadwrite': ('flag', ['CPF_BlueprintVisible'], _ACCESS),
	'blueprintassignable': ('flag', ['CPF_BlueprintAssignable'], None),
	'transient': ('flag', ['CPF_Transient'], None),
	'config': ('flag', ['CPF_Config'], None),
}
for _key in ('category', 'meta', 'displayname', 'advanceddisplay', 'simpledisplay'):
	_PROPERTY[_key] = ('drop', [], None)
_CONTENT_ACCESS = ('blueprintreadonly', 'blueprintreadwrite', 'blueprintassignable')

_FUNCTION = {
	'blueprintcallable': ('flag', []),
	'blueprintpure': ('flag', []),
	'blueprintnativeevent': ('flag', []),
	'blueprintimplementableevent': ('flag', []),
}
for _key in ('category', 'meta', 'displayname', 'callineditor'):
	_FUNCTION[_key] = ('drop', [])

_STRUCT = {
	'atomic': ('flag', ['STRUCT_Atomic']),
	'immutable': ('flag', ['STRUCT_Immutable']),
}
for _key in ('blueprinttype', 'meta', 'displayname', 'category'):
	_STRUCT[_key] = ('drop', [])

_ENUM = {}
for _key in ('blueprinttype', 'meta', 'displayname', 'category'):
	_ENUM[_key] = ('drop', [])

_PARAM = {}
for _key in ('displayname', 'meta'):
	_PARAM[_key] = ('drop', [])


def _check(marker, table, specifiers, path):
	"""Validates every specifier against the table and returns (entry, specifier) pairs."""
	seen = {}
	result = []
	for given in specifiers:
		key = given.key.lower()
		entry = table.get(key)
		if entry is None:
			raise HeaderError(path, given.line, f"unknown {marker} specifier '{given.key}'")
		if key in seen:
			raise HeaderError(path, given.line, f"{marker} specifier '{given.key}' given twice")
		seen[key] = given
		what = entry[0]
		if what == 'flag' and given.value is not None:
			raise HeaderError(path, given.line, f"{marker} specifier '{given.key}' takes no value")
		if what == 'value' and not given.value:
			raise HeaderError(path, given.line, f"{marker} specifier '{given.key}' needs a value ({given.key}=...)")
		result.append((key, entry, given))
	return result


def class_flags(specifiers, path):
	"""Returns (declared flags, config name or None, within reflected name or None)."""
	flags = []
	config = None
	within = None
	for key, entry, given in _check('UCLASS', _CLASS, specifiers, path):
		flags += entry[1]
		if key == 'config':
			config = given.value
		elif key == 'within':
			within = given.value
	return flags, config, within


def property_flags(specifiers, access, path):
	flags = []
	groups = {}
	for key, entry, given in _check('UPROPERTY', _PROPERTY, specifiers, path):
		group = entry[2]
		if group is not None:
			if group in groups:
				raise HeaderError(path, given.line,
					f"UPROPERTY specifiers '{groups[group].key}' and '{given.key}' exclude each other")
			groups[group] = given
		flags += entry[1]
	if access == 'private' and not _allows_private_access(specifiers):
		# No flag tells content that a member is private: it would read and write it as public.
		for given in specifiers:
			if given.key.lower() in _CONTENT_ACCESS:
				raise HeaderError(path, given.line, f"{given.key} should not be used on private members "
					"(give meta = (AllowPrivateAccess = \"true\") to grant it)")
	if access == 'protected':
		flags.append('CPF_Protected')
	return flags


def _allows_private_access(specifiers):
	for given in specifiers:
		if given.key.lower() != 'meta' or not given.value:
			continue
		for item in re.findall(r'(?:[^,"]|"(?:[^"\\]|\\.)*")+', given.value):
			key, _, value = item.partition('=')
			if key.strip().lower() == 'allowprivateaccess' and value.strip().strip('"').lower() == 'true':
				return True
	return False


def function_kind_and_flags(fn, path):
	"""Returns ('native' | 'native_event' | 'implementable_event', flags) for a UFUNCTION."""
	found = {key: given for key, _entry, given in _check('UFUNCTION', _FUNCTION, fn.specifiers, path)}
	native_event = 'blueprintnativeevent' in found
	implementable = 'blueprintimplementableevent' in found
	pure = 'blueprintpure' in found
	callable_ = 'blueprintcallable' in found or pure
	if native_event and implementable:
		raise HeaderError(path, found['blueprintimplementableevent'].line,
			"BlueprintNativeEvent and BlueprintImplementableEvent exclude each other")
	if pure and fn.ret is None:
		raise HeaderError(path, found['blueprintpure'].line,
			f"BlueprintPure function {fn.name} must return a value")
	event = native_event or implementable
	if event and fn.is_static:
		raise HeaderError(path, fn.line, f"event {fn.name} cannot be static")
	if event and fn.is_virtual:
		raise HeaderError(path, fn.line,
			f"event {fn.name} must not be virtual: derived classes override {fn.name}_Implementation or implement it in content")
	if event and fn.has_body:
		raise HeaderError(path, fn.line,
			f"event {fn.name} must not have a body: the header tool generates it")

	flags = []
	if not implementable:
		flags.append('FUNC_Native')
		if not event:
			flags.append('FUNC_Final')
	if event:
		flags += ['FUNC_Event', 'FUNC_BlueprintEvent']
	if callable_:
		flags.append('FUNC_BlueprintCallable')
	if pure:
		flags.append('FUNC_BlueprintPure')
	if fn.is_static:
		flags.append('FUNC_Static')
	if fn.is_const:
		flags.append('FUNC_Const')
	flags.append({'public': 'FUNC_Public', 'protected': 'FUNC_Protected', 'private': 'FUNC_Private'}[fn.access])
	kind = 'native_event' if native_event else 'implementable_event' if implementable else 'native'
	return kind, flags


def struct_flags(specifiers, path):
	flags = ['STRUCT_Native']
	for _key, entry, _given in _check('USTRUCT', _STRUCT, specifiers, path):
		flags += entry[1]
	return flags


def check_enum(specifiers, path):
	_check('UENUM', _ENUM, specifiers, path)


def check_param(specifiers, path):
	_check('UPARAM', _PARAM, specifiers, path)
