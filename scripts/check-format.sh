#!/usr/bin/env bash
# Fails, naming each file, when any C++ file of the project differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "Some files are not formatted: run clang-format -i on the files named above." >&2
    exit 1
fi
