#!/usr/bin/env bash
# Builds Quarrymark with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-sanitized and runs the
# whole test suite offscreen. A sanitizer report stops the program that made it, so its test fails: the run
# passes only when nothing is reported. Not part of CI (it takes several times as long as the plain suite).
#   scripts/run-sanitized-tests.sh            (ctest's parallel level: CTEST_PARALLEL_LEVEL, else all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

sanitize="-fsanitize=address,undefined"
cmake -S . -B build-sanitized -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$sanitize -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
# The suite and the programs it runs (the compiler, its stand-in, the command line tool).
cmake --build build-sanitized -j "$(nproc)" --target quarrymark_tests quarrymark_core_tests

export QT_QPA_PLATFORM=offscreen
# Any report ends the program with an error; leaks count as reports too.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd build-sanitized
ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
