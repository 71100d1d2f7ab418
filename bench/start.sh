#!/bin/sh
# Start-up, peak memory and idle cost of the game beside a bare SDL2 window (the floor)
# and Debian's Pattern (sgt-puzzles), started interleaved under a virtual display:
#     bench/start.sh [RUNS] [IDLE_SECONDS]        (after a build; defaults 10 and 0)
# The game is started on its first-start lesson (a fresh data folder each run), on a
# board (--level 45), on the museum (a data folder past its first start) and on the
# level select (the museum's Puzzles button, then the board's menu button: its memory
# is the menu's; its first frame is the museum's). Needs Xvfb; the floor draws in
# software as the game does. Pattern is left out when sgt-puzzles is not installed.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
runs=${1:-10}
idle=${2:-0}
tmp=$(mktemp -d)
. "$here/bench/screens_setup.sh"
game="$build/tavoro --report-first-frame"
set -- \
  "floor=env SDL_FRAMEBUFFER_ACCELERATION=0 $build/tools/artkit/tavoro_sdl_floor $font 600" \
  "lesson=$game --data-dir $tmp/lesson{run}" \
  "board=$game --data-dir $tmp/board --level 45" \
  "museum=$game --data-dir $tmp/museum" \
  "menu=$game --data-dir $tmp/menu --script $tmp/to_menu.txt"
if [ -x /usr/games/sgt-pattern ]; then set -- "$@" "pattern=/usr/games/sgt-pattern 10x10"; fi
"$build/tools/startbench/tavoro_startbench" --runs "$runs" --settle 2.5 --idle "$idle" "$@"
