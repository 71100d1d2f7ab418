#!/usr/bin/env bash
# Takes the README's screenshots with the game's own offscreen back end (no display
# needed): a board mid-game and a solved board, plus a sheet of the art kit.
#     docs/make_screenshots.sh [LEVEL]      (after a build; default: the frog, found by its title)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TAVORO_BUILD_DIR:-$root/build}
level=${1:-$(grep ",Frog," "$build/assets/levels" | cut -d, -f1)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/tools/artkit/tavoro_shot_scripts" "$level" "$work"
# Each run starts from an empty data folder, so the board opens fresh.
"$build/tavoro" --data-dir "$work/mid" --lang en --level "$level" --script "$work/midgame.txt" \
    --screenshot "$root/docs/board-midgame.png" --after 4
"$build/tavoro" --data-dir "$work/solved" --lang en --level "$level" --script "$work/solved.txt" \
    --screenshot "$root/docs/board-solved.png" --after 9
"$build/tools/artkit/tavoro_artkit" "$work/art" --sheet "$root/docs/artkit.png" >/dev/null
echo "screenshots in $root/docs"
