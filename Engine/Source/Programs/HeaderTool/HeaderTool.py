#!/usr/bin/env python3
"""HeaderTool: turns the reflection markers of a module's headers into code.

Usage:
  HeaderTool.py --module Varnhollow --package /Script/Varnhollow --api VARNHOLLOW_API
                --root <project root> --out <dir> [--import <Other.types.json>]... <headers...>

Writes <out>/<Header>.generated.h for every header, <out>/<Module>.init.gen.cpp and
<out>/<Module>.types.json (what other modules pass to --import). Headers are read in
the order given; that order fixes the order of the package's delegate signatures.
Anything that cannot be read is reported as 'path:line: message' and nothing is written.
"""

import argparse
import json
import os
import re
import sys

# The tool runs from the source tree during builds: keep that tree free of bytecode caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import HtCodeGen  # noqa: E402
from HtParser import parse_header  # noqa: E402
from HtTokens import HeaderError  # noqa: E402
from HtTypes import TYPES_FORMAT, KnownType, TypeTable  # noqa: E402


class RunError(Exception):
	def __init__(self, errors):
		super().__init__('\n'.join(str(e) for e in errors))
		self.errors = errors


def _relpath(header, root):
	rel = os.path.relpath(os.path.abspath(header), os.path.abspath(root)).replace(os.sep, '/')
	if rel == '..' or rel.startswith('../'):
		raise HeaderError(header, 1, f"header is not under the project root {root}")
	return rel


def parse_all(headers, root, module, api):
	models = []
	errors = []
	bases = {}
	for header in headers:
		try:
			rel = _relpath(header, root)
			base = rel.rsplit('/', 1)[-1]
			if base in bases:
				raise HeaderError(header, 1, f"{base} is given twice, or shares its name with {bases[base]}: "
					"generated headers are named after the header's file name")
			bases[base] = header
			try:
				with open(header, encoding='utf-8-sig') as f:
					text = f.read()
			except (OSError, UnicodeDecodeError) as e:
				raise HeaderError(header, 1, f"cannot read the header: {e}")
			models.append(parse_header(header, text, rel, module, api))
		except HeaderError as e:
			errors.append(e)
	if errors:
		raise RunError(errors)
	return models


def register_types(models, table, module):
	reflected = {}
	for h in models:
		for item in h.items:
			# Classes and structs share one namespace of reflected names in the package.
			if item.kind in ('class', 'struct'):
				other = reflected.get(item.reflected_name)
				if other is not None:
					raise HeaderError(h.path, item.line,
						f"{item.name} and {other} would both be reflected as {item.reflected_name}")
				reflected[item.reflected_name] = item.name
			table.add(_known_type(h, item, module), h.path, item.line)


def _known_type(h, item, module):
	known = KnownType(item.name, item.kind, module, h.relpath, h.include)
	if item.kind == 'enum':
		known.enum_form = 'EnumClass' if item.is_class else 'Regular'
		known.underlying = item.underlying
	if item.kind in ('class', 'struct'):
		known.super_name = item.super_name
		known.properties = [p.name for p in item.properties]
	return known


def resolve(models, table):
	"""Checks what needs the whole run's types and resolves every property type."""
	errors = []
	for h in models:
		for item in h.items:
			try:
				_resolve_item(h.path, item, table)
			except HeaderError as e:
				errors.append(e)
	if errors:
		raise RunError(errors)


def _resolve_item(path, item, table):
	if item.kind == 'delegate':
		for p in item.params:
			p.rtype = table.resolve(p.type, 'delegate_param', path)
		return
	if item.kind == 'enum':
		return

	if item.kind == 'class':
		base = table.get(item.super_name)
		if base is None or base.kind != 'class':
			raise HeaderError(path, item.line,
				f"unknown base class {item.super_name} of {item.name}: declare it with UCLASS or import the types of its module")
		if item.within:
			# An unknown within class is trusted to exist with the usual U prefix; the compiler checks it.
			within = table.class_by_reflected_name(item.within)
			item.within = within.name if within else (
				item.within if re.match(r'^U[A-Z]', item.within) else 'U' + item.within)
	elif item.super_name:
		base = table.get(item.super_name)
		if base is None or base.kind != 'struct':
			raise HeaderError(path, item.line,
				f"unknown base struct {item.super_name} of {item.name}: declare it with USTRUCT or import the types of its module")

	inherited = {}
	for name, owner in table.inherited_properties(item.super_name):
		inherited.setdefault(name, owner)
	members = {}
	for p in item.properties:
		if p.name in members:
			raise HeaderError(path, p.line, f"{item.name} reflects two members named {p.name}")
		if p.name in inherited:
			raise HeaderError(path, p.line, f"{item.name} cannot reflect {p.name}: its base {inherited[p.name]} "
				"already reflects a property of that name (shadowing is not allowed)")
		members[p.name] = p
		p.rtype = table.resolve(p.type, 'property', path)
		if 'CPF_BlueprintAssignable' in p.flags and p.rtype.kind != 'delegate':
			raise HeaderError(path, p.line, f"BlueprintAssignable property {p.name} must be a multicast delegate")
	for fn in getattr(item, 'functions', []):
		if fn.name in members:
			raise HeaderError(path, fn.line, f"{item.name} reflects two members named {fn.name} (overloads cannot be reflected)")
		members[fn.name] = fn
		for p in fn.params:
			p.rtype = table.resolve(p.type, 'param', path)
		fn.rret = table.resolve(fn.ret, 'result', path) if fn.ret is not None else None


def types_json(models, module, package):
	entries = []
	for h in models:
		for item in h.items:
			entries.append(_known_type(h, item, module).to_json())
	data = {'format': TYPES_FORMAT, 'module': module, 'package': package, 'types': entries}
	return json.dumps(data, indent='\t', sort_keys=True) + '\n'


def generate(args):
	"""Returns {output path: content}; raises RunError when anything cannot be read."""
	models = parse_all(args.headers, args.root, args.module, args.api)
	table = TypeTable(args.module)
	errors = []
	for path in args.imports:
		try:
			table.load_import(path)
		except HeaderError as e:
			errors.append(e)
	if errors:
		raise RunError(errors)
	try:
		register_types(models, table, args.module)
	except HeaderError as e:
		raise RunError([e])
	resolve(models, table)

	names = HtCodeGen.Names(args.module, args.package)
	outputs = {}
	for h in models:
		outputs[os.path.join(args.out, h.generated_name)] = HtCodeGen.generate_header(h, names)
	outputs[os.path.join(args.out, f"{args.module}.init.gen.cpp")] = HtCodeGen.SourceWriter(models, names, table).generate()
	outputs[os.path.join(args.out, f"{args.module}.types.json")] = types_json(models, args.module, args.package)
	return outputs


def write_outputs(outputs):
	"""Writes only what changed, so builds depending on unchanged files stay up to date."""
	written = []
	for path, content in outputs.items():
		data = content.encode('utf-8')
		try:
			with open(path, 'rb') as f:
				if f.read() == data:
					continue
		except OSError:
			pass
		os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
		temp = path + '.tmp'
		with open(temp, 'wb') as f:
			f.write(data)
		os.replace(temp, path)
		written.append(path)
	return written


def build_arg_parser():
	p = argparse.ArgumentParser(description="Generates reflection code for the headers of one module.")
	p.add_argument('--module', required=True, help="module name, e.g. Varnhollow")
	p.add_argument('--package', required=True, help="script package, e.g. /Script/Varnhollow")
	p.add_argument('--api', required=True, help="export macro of the module, e.g. VARNHOLLOW_API")
	p.add_argument('--root', required=True, help="project root; file ids are built from paths relative to it")
	p.add_argument('--out', required=True, help="directory for the generated files")
	p.add_argument('--import', dest='imports', action='append', default=[], metavar='TYPES_JSON',
		help="types of another module (its <Module>.types.json); may be repeated")
	p.add_argument('headers', nargs='*', help="headers of the module, in registration order")
	return p


def main(argv=None):
	args = build_arg_parser().parse_args(argv)
	if not re.match(r'^[A-Za-z_][A-Za-z0-9_]*$', args.module):
		print(f"HeaderTool: invalid module name '{args.module}'", file=sys.stderr)
		return 2
	try:
		outputs = generate(args)
	except RunError as e:
		for err in e.errors:
			print(err, file=sys.stderr)
		return 1
	write_outputs(outputs)
	return 0


if __name__ == '__main__':
	sys.exit(main())
