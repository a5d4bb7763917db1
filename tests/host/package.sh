#!/usr/bin/env bash
# Builds the Debian package from a finished build and checks it as a Debian maintainer would:
# lintian finds no error or warning, the library sits in its private folder with its SONAME,
# every binary carries Debian's hardening, the changelog is the package's version. Then it
# unpacks the package into a scratch root and runs the installed host there on a fresh demo
# database: its version, a report printed to PDF, a grid exported to XLSX, and its screen, which
# must still be up after a while.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
deb=$(ls "$scratch"/package/desossa_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6sql6 libsqlite3-0 libxlsxwriter qt6-qpa-plugins \
    fonts-liberation qt6-translations-l10n; do
    [[ $depends == *"$needed"* ]] || { echo "the package does not depend on $needed: $depends"; exit 1; }
done
# The yield window draws its chart with Qt Charts.
[[ $depends == *libqt6charts6* ]] || { echo "the package does not depend on libqt6charts6: $depends"; exit 1; }

lintian --fail-on error,warning "$deb" ||
    { echo "lintian reports errors or warnings on $(basename "$deb")"; exit 1; }

# The library is loaded by path, never linked against: no shlibs, no ldconfig in the scripts.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
for script in shlibs triggers postinst postrm; do
    [[ $control != *"$script"* ]] || { echo "the package has a $script control file"; exit 1; }
done

dpkg-deb -x "$deb" "$scratch/root"
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
library=$scratch/root/usr/lib/$triplet/desossa/libdesossa.so.1
[ -f "$library" ] || { echo "no libdesossa.so.1 in usr/lib/$triplet/desossa"; exit 1; }
soname=$(readelf -dW "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libdesossa.so.1 ] || { echo "the library's SONAME is '$soname'"; exit 1; }
public=$(find "$scratch/root/usr/lib" -maxdepth 2 -name '*.so*')
[ -z "$public" ] || { echo "a library on the linker's path: $public"; exit 1; }

# Debian's hardening on every binary: read-only relocations bound at start-up, position
# independence and the stack protector.
elves=0
while IFS= read -r -d '' file; do
    readelf -h "$file" >/dev/null 2>&1 || continue
    elves=$((elves + 1))
    name=${file#"$scratch/root"}
    # Read whole: grep -q leaving a pipe early would fail the pipeline.
    elf=$(readelf -hlW --dynamic --dyn-syms "$file")
    grep -q 'Type: *DYN' <<<"$elf" || { echo "$name: not position independent"; exit 1; }
    grep -q GNU_RELRO <<<"$elf" || { echo "$name: no relro"; exit 1; }
    grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$elf" || { echo "$name: no bind-now"; exit 1; }
    grep -q ' __stack_chk_fail' <<<"$elf" || { echo "$name: no stack protector"; exit 1; }
done < <(find "$scratch/root" -type f -print0)
[ "$elves" -eq 3 ] ||
    { echo "$elves binaries in the package, not the library and the two programs"; exit 1; }

# _FORTIFY_SOURCE leaves no mark on these binaries: a call becomes a checked __*_chk one only
# where the compiler knows the buffer's size but not the length copied, and none of theirs is
# such. The build shows it instead: every object optimised and compiled with it.
commands=$(grep '"command":' "$build/compile_commands.json")
unfortified=$(grep -Ev -- '-D_FORTIFY_SOURCE=[23] ' <<<"$commands" || true)
[ -z "$unfortified" ] || { echo "compiled without _FORTIFY_SOURCE: $unfortified"; exit 1; }
unoptimised=$(grep -Ev -- ' -O[1-3s] ' <<<"$commands" || true)
[ -z "$unoptimised" ] || { echo "compiled without optimisation: $unoptimised"; exit 1; }

changelog=$(zcat "$scratch/root/usr/share/doc/desossa/changelog.gz" |
    dpkg-parsechangelog -l - -S Version)
packaged=$(dpkg-deb -f "$deb" Version)
[ "$changelog" = "$packaged" ] || { echo "changelog at $changelog, package at $packaged"; exit 1; }

host=$scratch/root/usr/bin/desossa-host
[ -x "$host" ] || { echo "no desossa-host in usr/bin"; exit 1; }

export QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch"
export XDG_STATE_HOME="$scratch/state"
export DESOSSA_CONFIG="$scratch/config/desossa.ini"
chmod 700 "$scratch"

version=$("$host" --version)
[[ $version == "desossa-host "* ]] || { echo "unexpected version line: $version"; exit 1; }

# The installed host finds the installed library, not the build's.
# The loader's trace goes to files of its own: a run without a window sends its standard error
# to the host's log once it has started.
LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/ld" "$host" --print producao --format A \
    --pdf "$scratch/producao.pdf" || exit 1
cat "$scratch"/ld.* | grep -q "file=$scratch/root/usr/lib/$triplet/desossa/libdesossa.so.1 " ||
    { echo "the installed host did not load the installed library"; exit 1; }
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
echo "package $(basename "$deb"): lintian clean, hardened; the installed host printed a report" \
    "and the yield, exported a grid and showed its screen"
