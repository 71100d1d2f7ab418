#!/bin/sh
# Peak memory of the game on its screens, as /usr/bin/time reports it (maximum resident
# set size), beside the floor and Pattern, under a virtual display:
#     bench/memory.sh [RUNS] [SECONDS]     (after a build; defaults 5 and 4)
# Each program runs SECONDS and quits; the median of RUNS is printed in MB. The lesson
# starts from a fresh data folder, the board on --level 45, the museum from a folder
# past its first start, the level select from there by the museum's Puzzles button and
# the board's menu button.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
runs=${1:-5}
seconds=${2:-4}
tmp=$(mktemp -d)
. "$here/bench/screens_setup.sh"
game="$build/tavoro --quit-after $seconds"
peak() { # kB, of one run
    /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
row() { # NAME COMMAND...
    name=$1
    shift
    i=0
    while [ $i -lt "$runs" ]; do
        peak "$@"
        i=$((i + 1))
    done | median | awk -v n="$name" '{printf "| %s | %.1f |\n", n, $1 / 1024}'
}
echo "| program | peak RSS, median MB |"
echo "|---|---|"
row floor env SDL_FRAMEBUFFER_ACCELERATION=0 "$build/tools/artkit/tavoro_sdl_floor" "$font" "$seconds"
row lesson sh -c "rm -rf $tmp/lesson && exec $game --data-dir $tmp/lesson"
row board $game --data-dir "$tmp/board" --level 45
row museum $game --data-dir "$tmp/museum"
row menu $game --data-dir "$tmp/menu" --script "$tmp/to_menu.txt"
if [ -x /usr/games/sgt-pattern ]; then row pattern timeout "$seconds" /usr/games/sgt-pattern 10x10; fi
