#!/usr/bin/env bash
# Installs what a new machine lacks for building and testing the project; "setup.sh fuzz" adds
# clang with libFuzzer and the sanitizer runtimes, and llvm-symbolizer for readable stacks.
set -euo pipefail

packages=(cmake ninja-build g++ python3 libgtest-dev libbenchmark-dev nlohmann-json3-dev)
if [ "${1:-}" = fuzz ]; then
	packages+=(clang libclang-rt-14-dev llvm)
fi
missing=()
for package in "${packages[@]}"; do
	if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
		missing+=("$package")
	fi
done

if [ ${#missing[@]} -eq 0 ]; then
	exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
	echo "Missing packages: ${missing[*]}" >&2
	echo "Run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
	exit 1
fi

echo "Installing ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
