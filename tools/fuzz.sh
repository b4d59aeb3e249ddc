#!/usr/bin/env bash
# tools/fuzz.sh SECONDS [BUILD_DIR]: builds the libFuzzer targets of fuzz/
# (clang-16, AddressSanitizer and UBSan; BUILD_DIR defaults to build-fuzz,
# and may be a sanitizer build made with -DDROVENNE_FUZZ=ON and tests on)
# and runs each for SECONDS, as many at once as there are cores, seeded
# with the shipped files and fuzz/seeds/TARGET/. What a target learns is kept
# in BUILD_DIR/fuzz-corpus/TARGET for the next run; an input that crashes,
# hangs or trips a sanitizer is written to BUILD_DIR/fuzz-findings/TARGET/
# (emptied at the start of each run) and fails the run. Prints each target's
# executions, coverage and findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS [BUILD_DIR]}
build=${2:-build-fuzz}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DDROVENNE_FUZZ=ON -DDROVENNE_TESTS=OFF -DDROVENNE_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
fi
cmake --build "$build" --target drovenne-fuzz

# The shipped files as seeds; the data and model targets read a first byte
# that picks the reader (the order of their switch).
seed_dir=$build/fuzz-seeds
rm -rf "$seed_dir"
mkdir -p "$seed_dir"/{DataFilesFuzz,ModelsFuzz,TextTableFuzz}
prefixed() { # byte file out
    { printf "\\x$(printf '%02x' "$1")"; cat "$2"; } >"$3"
}
prefixed 0 assets/data/GameParameters.json "$seed_dir/DataFilesFuzz/GameParameters"
prefixed 1 assets/data/MapData.json "$seed_dir/DataFilesFuzz/MapData"
prefixed 2 assets/data/ObjectivesData.json "$seed_dir/DataFilesFuzz/ObjectivesData"
for level in assets/data/levels/*.json; do
    prefixed 3 "$level" "$seed_dir/DataFilesFuzz/$(basename "$level" .json)"
done
prefixed 0 assets/models/palette.json "$seed_dir/ModelsFuzz/palette"
prefixed 1 assets/models/components.json "$seed_dir/ModelsFuzz/components"
byte=2
for group in stations destinations coinGenerators landmarks decorations parcels railway misc; do
    prefixed "$byte" "assets/models/$group.json" "$seed_dir/ModelsFuzz/$group"
    byte=$((byte + 1))
done
cp assets/lang/*.json "$seed_dir/TextTableFuzz/"

# One target per core at a time: each fuzzes on a single thread.
fuzz_target() { # target
    local target=$1 corpus=$build/fuzz-corpus/$1 findings=$build/fuzz-findings/$1 code=0
    rm -rf "$findings"
    mkdir -p "$corpus" "$findings" "$seed_dir/$target"
    "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "$seed_dir/$target" "fuzz/seeds/$target" >"$build/fuzz-$target.log" 2>&1 || code=$?
    echo "$code" >"$build/fuzz-$target.exit"
}
targets=(DataFilesFuzz ModelsFuzz TextTableFuzz ScriptFuzz DeviceRecordsFuzz MapSaveFuzz)
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
        wait -n || true
    done
    fuzz_target "$target" &
done
wait

status=0
summary=()
for target in "${targets[@]}"; do
    log=$build/fuzz-$target.log
    findings=$build/fuzz-findings/$target
    code=$(cat "$build/fuzz-$target.exit")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    found=$(find "$findings" -type f | wc -l)
    summary+=("$target: ${runs:-?} executions, coverage ${coverage:-?}, $found findings")
    if [ "$code" -ne 0 ] || [ "$found" -ne 0 ]; then
        echo "fuzz: $target failed (exit $code); see $log and $findings" >&2
        status=1
    fi
done
printf 'fuzz: %s\n' "${summary[@]}"
exit $status
