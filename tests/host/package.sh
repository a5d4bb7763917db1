#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a scratch root and runs the
# installed host there on a fresh demo database: its version, a report printed to PDF, a grid
# exported to XLSX, and its screen, which must still be up after a while.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
deb=$(ls "$scratch"/package/desossa_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6sql6 libsqlite3-0 libxlsxwriter qt6-qpa-plugins fonts-liberation; do
    [[ $depends == *"$needed"* ]] || { echo "the package does not depend on $needed: $depends"; exit 1; }
done
# The yield window draws its chart with Qt Charts.
[[ $depends == *libqt6charts6* ]] || { echo "the package does not depend on libqt6charts6: $depends"; exit 1; }
dpkg-deb -x "$deb" "$scratch/root"
host=$(find "$scratch/root" -path '*/bin/desossa-host')
[ -x "$host" ] || { echo "no desossa-host in the package"; exit 1; }

export QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch"
export DESOSSA_CONFIG="$scratch/config/desossa.ini"
chmod 700 "$scratch"

version=$("$host" --version)
[[ $version == "desossa-host "* ]] || { echo "unexpected version line: $version"; exit 1; }

"$host" --print producao --format A --pdf "$scratch/producao.pdf"
[ "$(head -c 5 "$scratch/producao.pdf")" = "%PDF-" ] || { echo "no PDF written"; exit 1; }

"$host" --yield --from 01/01/2000 --to 31/12/2099 --pdf "$scratch/rendimento.pdf"
[ "$(head -c 5 "$scratch/rendimento.pdf")" = "%PDF-" ] || { echo "no yield PDF written"; exit 1; }

"$host" --export producao --format A --xlsx "$scratch/producao.xlsx"
[ "$(head -c 2 "$scratch/producao.xlsx")" = "PK" ] || { echo "no workbook written"; exit 1; }

# The screen is modal: a host that is still running after some seconds is showing it.
status=0
timeout 8 "$host" >"$scratch/host.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    cat "$scratch/host.log"
    echo "the installed host ended ($status) instead of showing its screen"
    exit 1
fi
echo "package $(basename "$deb"): installed host printed a report and the yield, exported a grid and showed its screen"
