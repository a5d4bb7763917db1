#!/usr/bin/env bash
# Builds, then runs every test headless with the machine loaded: stress-ng keeps twice as many
# CPU workers busy as there are cores for as long as the tests run, as a busy build machine
# would. Arguments go to ctest (for example -R tst_printing). Prints the run's length.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/setup.sh" stress-ng
bash "$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
workers=$((2 * $(nproc)))

# Its own time limit too, so that a load is never left behind by a run killed outright.
stress-ng --cpu "$workers" --timeout 3h --quiet &
load=$!
trap 'kill "$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true' EXIT

export QT_QPA_PLATFORM=offscreen
cd "$build"
started=$(date +%s)
status=0
ctest --output-on-failure -j"$(nproc)" "$@" || status=$?
echo "Under $workers CPU workers of stress-ng: $(($(date +%s) - started)) s, ctest status $status"
exit "$status"
