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
ninja -C "$build" drovenne drovenne-sim >/dev/null
# English unless told otherwise, whatever the desktop's language.
export LC_ALL=C
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$root/docs/screenshots
mkdir -p "$out"
shoot() { # script environment picture [window size]
    echo "screens: $3"
    SDL_VIDEODRIVER=offscreen "$build/bin/drovenne" --script "$root/tools/screens/$1" --env "$2" \
        --data-dir "$data" --screenshot "$out/$3" --frames 90 --size "${4:-1280x720}" 2>/dev/null
}
# The menus from a first start, each with a save folder of its own.
shoot_menus() { # script picture
    echo "screens: $2"
    mkdir -p "$data/$2"
    SDL_VIDEODRIVER=offscreen "$build/bin/drovenne" --script "$root/tools/screens/$1" --data-dir "$data/$2" \
        --screenshot "$out/$2" --frames 90 --size 1280x720 2>/dev/null
}
# The games service's screens, over a cloud folder that the games of two
# machines (data folders) filled.
shoot_service() { # script picture
    echo "screens: $2"
    for seed in 1 2; do
        "$build/bin/drovenne-sim" autoplay --level Paris --seed "$seed" --data-dir "$data/$2-$seed" \
            --cloud-dir "$data/$2-cloud" >/dev/null 2>&1
    done
    SDL_VIDEODRIVER=offscreen "$build/bin/drovenne" --script "$root/tools/screens/$1" --data-dir "$data/$2-1" \
        --cloud-dir "$data/$2-cloud" --screenshot "$out/$2" --frames 90 --size 1280x720 2>/dev/null
}
shoot_menus menu.jsonl menu.png
shoot_menus tutorial-offer.jsonl tutorial-offer.png
shoot_service leaderboard.jsonl service-leaderboard.png
shoot_service achievements.jsonl service-achievements.png
shoot_menus level-select.jsonl level-select.png
shoot_menus settings.jsonl settings.png
shoot_menus settings-languages.jsonl settings-languages.png
shoot_menus guidebook.jsonl guidebook.png
shoot fresh-day.jsonl day fresh-level-day.png
shoot late-game.jsonl night busy-network-night.png
shoot busy-rain.jsonl rain busy-network-rain.png
shoot build-panel.jsonl day hud-build-panel.png
shoot placing.jsonl day station-placing.png
shoot pause.jsonl day pause.png
shoot day-complete.jsonl day day-complete.png
shoot game-over.jsonl day game-over.png
# The interface at every window shape, with the warehouse selected.
for size in 800x600 1280x720 1920x1080 2560x1440 720x1280; do
    shoot sizes.jsonl day "size-$size.png" "$size"
done
# The main menu, a guidebook page and the build panel in five scripts, each
# language from a first start of its own, as the desktop's language.
for language in ar_SA ja_JP th_TH hi_IN ru_RU; do
    code=${language%_*}
    echo "screens: menu-$code.png guidebook-$code.png hud-build-panel-$code.png"
    mkdir -p "$data/$code"
    LC_ALL=$language.UTF-8 SDL_VIDEODRIVER=offscreen "$build/bin/drovenne" --script "$root/tools/screens/menu.jsonl" \
        --data-dir "$data/$code" --screenshot "$out/menu-$code.png" --frames 90 --size 1280x720 2>/dev/null
    mkdir -p "$data/guidebook-$code"
    LC_ALL=$language.UTF-8 SDL_VIDEODRIVER=offscreen "$build/bin/drovenne" --script "$root/tools/screens/guidebook.jsonl" \
        --data-dir "$data/guidebook-$code" --screenshot "$out/guidebook-$code.png" --frames 90 --size 1280x720 \
        2>/dev/null
    LC_ALL=$language.UTF-8 SDL_VIDEODRIVER=offscreen "$build/bin/drovenne" \
        --script "$root/tools/screens/build-panel.jsonl" --env day --data-dir "$data/$code" \
        --screenshot "$out/hud-build-panel-$code.png" --frames 90 --size 1280x720 2>/dev/null
done
# Each lesson of the tutorial with its popup, in English and in Arabic.
for lesson in warehouse hub first-destination building-generation second-building upgrade upgrade-tags \
    max-connections cost-multiplier package-lost; do
    shoot "tutorial-$lesson.jsonl" day "tutorial-$lesson.png"
    echo "screens: tutorial-$lesson-ar.png"
    mkdir -p "$data/tutorial-ar"
    LC_ALL=ar_SA.UTF-8 SDL_VIDEODRIVER=offscreen "$build/bin/drovenne" --script "$root/tools/screens/tutorial-$lesson.jsonl" \
        --env day --data-dir "$data/tutorial-ar" --screenshot "$out/tutorial-$lesson-ar.png" --frames 90 \
        --size 1280x720 2>/dev/null
done
