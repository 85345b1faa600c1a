#!/usr/bin/env bash
# Builds the standard C++ core for 64-bit Windows with MinGW-w64 (preset windows-core, into ./build-windows:
# the model, text map and compiler libraries, compile.exe, quarrymark-cli.exe and the core tests), runs
# those tests under Wine, and compiles a table of maps with this machine's Linux compile and with
# compile.exe, which must give the same six files byte for byte. Installs what is missing first.
#   scripts/run-windows-tests.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start=$(date +%s)
bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64

# Wine keeps its own Windows below the build folder; no Mono or Gecko prompts, no debug chatter. Names
# reach Windows programs in UTF-8 only under a UTF-8 locale.
export WINEPREFIX="$root/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake --preset windows-core "${launcher[@]}" >/dev/null
nice cmake --build --preset windows-core -j "$(nproc)"
built=$(date +%s)

mkdir -p "$WINEPREFIX"
wineboot --init >/dev/null 2>&1 || true
ctest --preset windows-core
tested=$(date +%s)

# The same maps through both compilers, from a folder whose name no 8-bit code page holds, and each
# compiled level read back by both command lines' import into the same text map.
bin=build/bin
if [ -f build/build.ninja ]; then
    cmake --build build --target compile quarrymark-cli >/dev/null
else
    cmake -S . -B build-core -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_CORE_ONLY=ON "${launcher[@]}" >/dev/null
    cmake --build build-core --target compile quarrymark-cli >/dev/null
    bin=build-core/bin
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/maps"
# The examples, the golden level, and a level with a computer keeper, level values, texts outside ASCII
# and a script on several starts.
cp data/examples/*.map tests/fixtures/golden/Golden.map tests/fixtures/StoryAndSetup.map "$work/maps/"
sed 's/\r$//' tests/fixtures/golden/Golden.map >"$work/maps/Golden with line feeds.map"
export SOURCE_DATE_EPOCH=1700000000
failed=0
for map in "$work"/maps/*.map; do
    name=$(basename "$map" .map)
    for system in linux windows; do
        folder="$work/$system/Zoë 地図"
        mkdir -p "$folder"
        cp "$map" "$folder/Château 地図 $name.map"
        if [ "$system" = linux ]; then
            run=("$root/$bin/compile") import=("$root/$bin/quarrymark-cli")
        else
            run=(wine "$root/build-windows/bin/compile.exe") import=(wine "$root/build-windows/bin/quarrymark-cli.exe")
        fi
        # The compiler's notes are the same on both sides; only a failure is shown.
        (cd "$folder" && "${run[@]}" "Château 地図 $name.map" --name "$name" 2>"$work/$system.log") ||
            { cat "$work/$system.log" >&2; exit 1; }
        status=0
        (cd "$folder" && "${import[@]}" import Send.Kwd "Back 地図 $name.map" >"$work/$system.log") || status=$?
        [ $status -le 1 ] || { echo "$name: import on $system exited $status" >&2; exit 1; }
    done
    same=yes
    for file in Send.Kwd SendMap.Kld SendPlayers.Kld SendThings.Kld SendTriggers.Kld SendVariables.Kld \
                "Back 地図 $name.map"; do
        if ! cmp "$work/linux/Zoë 地図/$file" "$work/windows/Zoë 地図/$file"; then
            echo "$name: $file differs between Linux and Windows" >&2
            same=no
            failed=1
        fi
    done
    [ $same = yes ] && echo "$name: the six compiled files and the imported map are the same on both systems"
    rm -rf "$work/linux" "$work/windows"
done
compared=$(date +%s)
echo "Windows core: built in $((built - start)) s, tests under Wine $((tested - built)) s," \
     "compilers compared in $((compared - tested)) s; $((compared - start)) s in all"
exit $failed
