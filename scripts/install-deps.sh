#!/usr/bin/env bash
# Installs the Debian 12 packages Quarrymark needs to build, test and run, when any is missing.
# Further packages named as arguments are installed with them (the fuzzers' clang, for one).
#   scripts/install-deps.sh [PACKAGE...]
set -euo pipefail
packages=(
    cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev libgl-dev
    libgtest-dev libbenchmark-dev clang-format
    xvfb xauth x11-utils x11-apps imagemagick fonts-dejavu-core
    "$@"
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
