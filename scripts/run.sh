#!/usr/bin/env bash
# Installs what is missing, builds, and starts the demo host on the embedded database
# (created with the demo plant on first run). Extra arguments go to the host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: starting under a virtual X server." >&2
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$build/host/desossa-host" "$@"
fi
exec "$build/host/desossa-host" "$@"
