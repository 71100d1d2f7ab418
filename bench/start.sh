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
display=:$((80 + $$ % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT INT TERM
sleep 1
export DISPLAY=$display
font=$(fc-match -f '%{file}' 'VL Gothic' 2>/dev/null || true)
game="$build/tavoro --report-first-frame"
# A data folder past its first start: the museum opens (its daily dialog once).
"$build/tavoro" --data-dir "$tmp/museum" --quit-after 1 >/dev/null 2>&1 || true
# One whose daily dialog has been seen today, for the way to the level select.
"$build/tavoro" --data-dir "$tmp/menu" --quit-after 1 >/dev/null 2>&1 || true
"$build/tavoro" --data-dir "$tmp/menu" --quit-after 1 >/dev/null 2>&1 || true
printf '0.3 tap on Play\n1.2 tap on MenuButton\n' >"$tmp/to_menu.txt"
set -- \
  "floor=env SDL_FRAMEBUFFER_ACCELERATION=0 $build/tools/artkit/tavoro_sdl_floor $font 600" \
  "lesson=$game --data-dir $tmp/lesson{run}" \
  "board=$game --data-dir $tmp/board --level 45" \
  "museum=$game --data-dir $tmp/museum" \
  "menu=$game --data-dir $tmp/menu --script $tmp/to_menu.txt"
if [ -x /usr/games/sgt-pattern ]; then set -- "$@" "pattern=/usr/games/sgt-pattern 10x10"; fi
"$build/tools/startbench/tavoro_startbench" --runs "$runs" --settle 2.5 --idle "$idle" "$@"
