#!/usr/bin/env bash
# Builds the embedded database's fuzz targets with clang (installed when missing) and runs each
# for the given seconds (60 when left out) from a corpus seeded with the product's own
# statements and schema. Exits non-zero when a target finds a fault; the input that shows it
# is left in the fuzz build folder as crash-*, leak-* or timeout-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${BUILD_DIR:-$root/build}-fuzz

# clang, and its runtime libraries that hold libFuzzer and the sanitizers.
bash "$root/scripts/setup.sh" clang libclang-rt-dev

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDESOSSA_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_translator fuzz_driver -j"$(nproc)"

# The seeds: every statement file of the product, the schema one statement a file, and the
# statements the library and the host send from their code (seeds.sql, separated by '/').
seeds=$build/fuzz-seeds
rm -rf "$seeds"
mkdir -p "$seeds"
find "$root/src" -name '*.sql' -exec cp {} "$seeds/" \;
for file in "$root"/hostdb/schema/*.sql; do
    awk -v n=0 -v out="$seeds/$(basename "$file" .sql)-" \
        '{ print > (out n) } /;[ \t]*$/ { close(out n); n++ }' "$file"
done
awk -v n=0 -v out="$seeds/seeds-" '/^\/$/ { close(out n); n++; next } { print > (out n) }' \
    "$root/tests/hostdb/fuzz/seeds.sql"

export LSAN_OPTIONS=suppressions=$root/tests/hostdb/fuzz/lsan.supp
status=0
for target in fuzz_translator fuzz_driver; do
    corpus=$build/corpus/$target
    log=$build/$target.log
    mkdir -p "$corpus"
    echo "== $target, $seconds s (log: $log)"
    if ! (cd "$build" && "$build/tests/hostdb/fuzz/$target" -max_total_time="$seconds" \
            -timeout=10 -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1); then
        status=1
        echo "$target found a fault:"
        grep -E -A20 '^==[0-9]+==|FATAL|Fatal|runtime error' "$log" | head -40 || true
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$log" || true
done
exit $status
