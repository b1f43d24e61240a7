#!/usr/bin/env bash
# Builds the game and runs it headless; arguments go to the game.
set -euo pipefail

cd "$(dirname "$0")/.."
bash Scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target Varnhollow
exec ./Build/default/Binaries/Varnhollow Varnhollow.uproject -input=Demo/Input/Demo.txt "$@"
