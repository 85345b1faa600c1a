#!/usr/bin/env bash
# Builds Quarrymark (installing what is missing) and runs every test headless; then builds the standard C++
# core for Windows and runs its tests under Wine (scripts/run-windows-tests.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bash scripts/check-format.sh
(
    export QT_QPA_PLATFORM=offscreen
    cd build
    ctest --output-on-failure -j "$(nproc)"
)
bash scripts/run-windows-tests.sh
