#!/usr/bin/env bash
# Installs, builds and runs every test (headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instaleaza.sh
bash scripts/construieste.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
