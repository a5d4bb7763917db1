#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
# A short run of the embedded database's fuzz targets, where clang is at hand.
if command -v clang++ >/dev/null; then
    bash "$root/scripts/fuzz.sh" 60
else
    echo "clang++ not found: the fuzz run is skipped (bash scripts/fuzz.sh installs clang and runs it)"
fi
