#!/bin/sh
# Regenerates the pictures in docs/screenshots/ from the scenarios in
# tools/screens/: the game plays each script offscreen, with its touch
# commands going through the interface and the map camera like the mouse,
# and writes the frame.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ ! -x "$build/bin/drovenne" ]; then
    cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
ninja -C "$build" drovenne >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$root/docs/screenshots
mkdir -p "$out"
shoot() { # script environment picture
    echo "screens: $3"
    SDL_VIDEODRIVER=offscreen "$build/bin/drovenne" --script "$root/tools/screens/$1" --env "$2" \
        --data-dir "$data" --screenshot "$out/$3" --frames 90 2>/dev/null
}
shoot fresh-day.jsonl day fresh-level-day.png
shoot late-game.jsonl night busy-network-night.png
shoot busy-rain.jsonl rain busy-network-rain.png
shoot build-panel.jsonl day hud-build-panel.png
shoot placing.jsonl day station-placing.png
