#!/usr/bin/env bash
# Builds the program into build/ (without the tests), or, with "teste", the program
# and its tests into build-teste/ (optimised lightly and without debug symbols, which
# halves the build time of the test run).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "teste" ]; then
  cmake -S . -B build-teste -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DBUILD_TESTING=ON >/dev/null
  ninja -C build-teste
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  ninja -C build zarn
fi
