#!/usr/bin/env bash
# Installs, builds and runs every test (headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instaleaza.sh
bash scripts/construieste.sh teste
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-teste --output-on-failure -j"$(nproc)"
