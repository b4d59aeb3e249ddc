#!/usr/bin/env bash
# Regenerates docs/screenshots/models.png: every model of the game drawn by
# the GL renderer without a display. Builds in build-model-sheet/ unless
# BUILD_DIR says otherwise.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-model-sheet}"

cmake -S "$root" -B "$build" -G Ninja >/dev/null
ninja -C "$build" drovenne-model-sheet
mkdir -p "$root/docs/screenshots"
SDL_VIDEODRIVER=offscreen "$build/bin/drovenne-model-sheet" "$root/assets" "$root/docs/screenshots/models.png"
