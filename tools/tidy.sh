#!/usr/bin/env bash
# tools/tidy.sh [BUILD_DIR]: clang-tidy (.clang-tidy) over our own sources
# (src/, tests/, bench/, tools/), in parallel, from BUILD_DIR's compile
# commands (default build/). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=$PWD

# These folders write float literals as 1.0F (their .clang-tidy says so), all
# others as 1.0f. clang-tidy takes a header's options from the file that
# includes it, so each group is one run that reports only its own headers.
upper=(src/platform src/kit src/ui tests/platform tests/kit tests/ui tests/render)
lower=(bench tools)
for dir in src/*/ tests/*/; do
    dir=${dir%/}
    [[ " ${upper[*]} " == *" $dir "* ]] || lower+=("$dir")
done

log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0
for group in "${lower[*]}" "${upper[*]}"; do
    files="$root/(${group// /|})/"
    if ! run-clang-tidy-16 -quiet -p "$build" -j "$(nproc)" -header-filter="$files" "$files" >"$log" 2>&1; then
        if ! grep -E '(error|warning):' "$log" | sort -u | sed "s#^$root/##" >&2; then
            cat "$log" >&2
        fi
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "tidy: failed (the checks and the names they allow are in .clang-tidy)" >&2
    exit 1
fi
echo "tidy: ok"
