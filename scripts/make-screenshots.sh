#!/usr/bin/env bash
# Renders the editor's windows on a sample level into data/readme/, the readme's screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
QT_QPA_PLATFORM=offscreen ./build/bin/quarrymark_screenshots data/readme
