#!/usr/bin/env bash
# tools/tidy.sh [BUILD_DIR]: clang-tidy (.clang-tidy) over our own sources
# (src/, tests/, bench/, tools/), in parallel, from BUILD_DIR's compile
# commands (default build/). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=$PWD

log=$(mktemp)
trap 'rm -f "$log"' EXIT
files="$root/(src|tests|bench|tools)/"
if ! run-clang-tidy-16 -quiet -p "$build" -j "$(nproc)" -header-filter="$files" "$files" >"$log" 2>&1; then
    grep -E '(error|warning):' "$log" | sort -u | sed "s#^$root/##" >&2 || cat "$log" >&2
    echo "tidy: failed (the checks and the names they allow are in .clang-tidy)" >&2
    exit 1
fi
echo "tidy: ok"
