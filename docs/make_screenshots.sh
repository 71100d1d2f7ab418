#!/usr/bin/env bash
# Takes the README's screenshots with the game's own offscreen back end (no display
# needed): every main screen in English, the lesson also in Japanese, and a
# sheet of the art kit.
#     docs/make_screenshots.sh [LEVEL]      (after a build; default: the frog, found by its title)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TAVORO_BUILD_DIR:-$root/build}
level=${1:-$(grep ",Frog," "$build/assets/levels" | cut -d, -f1)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/tools/artkit/tavoro_shot_scripts" "$level" "$work"
# shot NAME LANG SAVE SECONDS [tavoro options...]: one run from a fresh data folder,
# seeded with the save file SAVE ("-": none, a first start).
shot() {
    local name=$1 lang=$2 save=$3 after=$4
    shift 4
    local data="$work/run-$name"
    mkdir -p "$data"
    if [ "$save" != - ]; then cp "$work/$save/savedata.json" "$data/"; fi
    "$build/tavoro" --data-dir "$data" --lang "$lang" "$@" --screenshot "$root/docs/$name.png" --after "$after" >/dev/null
}
shot board-midgame en board 8 --script "$work/midgame.txt"
shot board-solved en board 15 --script "$work/solved.txt"
shot lesson en - 3 --script "$work/lesson.txt"
shot lesson-ja ja - 3 --script "$work/lesson.txt"
shot daily-bonus en returning 3
shot museum en museum 7
shot level-menu en museum 5 --script "$work/menu.txt"
shot settings en museum 6 --script "$work/settings.txt"
"$build/tools/artkit/tavoro_artkit" "$work/art" --sheet "$root/docs/artkit.png" >/dev/null
echo "screenshots in $root/docs"
