#!/usr/bin/env bash
# tools/build.sh DIR [CMAKE OPTIONS...]: configure once with Ninja, then build.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "$@"
else
  cmake "$dir" "$@" >/dev/null
fi
cmake --build "$dir"
