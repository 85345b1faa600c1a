#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into ./build-fuzz and runs each in turn, one at a
# time, for SECONDS seconds (default 60): the text map reader, the catalogue reader, the game-file reader,
# the opening of a game level.
# Each starts from its committed seeds (tests/fuzz/corpus) and keeps what it learns in build-fuzz/corpus.
# A crash leaves its input in build-fuzz/crashes and makes the script fail. Not part of CI.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

# clang, its libFuzzer and sanitizer runtimes, and what the configure step needs, when any is missing.
bash scripts/install-deps.sh clang libclang-rt-14-dev

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
targets=(textmap catalogue gamefile level)
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/crashes
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=()
for target in "${targets[@]}"; do
    corpus="build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$target-")
    [ -f "tests/fuzz/$target.dict" ] && options+=(-dict="tests/fuzz/$target.dict")
    [ "$target" = textmap ] && options+=(-max_len=8192) # room for a whole map
    echo "== fuzz_$target for $seconds s"
    if ! "build-fuzz/bin/fuzz_$target" "${options[@]}" "$corpus" "tests/fuzz/corpus/$target" \
        2>"build-fuzz/fuzz_$target.log"; then
        failed+=("$target")
    fi
    # The last progress line (runs, coverage, features) and the final figures.
    grep -E "^#[0-9]+.*(DONE|pulse|NEW|REDUCE)" "build-fuzz/fuzz_$target.log" | tail -n 1 || true
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "build-fuzz/fuzz_$target.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in: ${failed[*]} (inputs in build-fuzz/crashes, logs in build-fuzz/fuzz_*.log)" >&2
    exit 1
fi
echo "No findings."
