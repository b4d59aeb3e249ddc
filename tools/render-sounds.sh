#!/usr/bin/env bash
# tools/render-sounds.sh: renders the game's sounds from tools/sound/score.json
# into assets/audio/ (Ogg Vorbis), with FluidSynth and Debian's General MIDI
# soundfont. Only needed after changing the score: the rendered clips are
# committed, and the game does not need these packages.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --sound
build=build-sound
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDROVENNE_SOUND_TOOL=ON \
  -DDROVENNE_TESTS=OFF -DDROVENNE_BENCH=OFF >/dev/null
cmake --build "$build" --target drovenne-sound
"$build/bin/drovenne-sound" tools/sound/score.json assets/audio
