#!/usr/bin/env bash
# Builds Quarrymark (installing what is missing) and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/bin/quarrymark
