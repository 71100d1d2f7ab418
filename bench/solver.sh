#!/bin/sh
# The line solver beside Pattern's (Debian's sgt-puzzles) on the same 10 x 10 puzzles:
# the catalogue's, and 300 Pattern generates from a fixed seed.
#     bench/solver.sh [REPEAT]            (after a build; default 100; needs sgt-puzzles)
# Ours: tavoro_solve --time-ids, the solver alone. Pattern solves a puzzle only to print
# its solution, so its figure is a difference of two runs over the same puzzles repeated
# REPEAT times: printed with their solutions, less printed without (an upper bound: it
# includes drawing the solution pages), and less printed twice without (about the
# solver alone, when a solution page costs what a puzzle page does). CPU time from
# perf stat when it is there, else from /usr/bin/time (10 ms steps). Pin it to one
# core with taskset on a busy machine.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
repeat=${1:-100}
pattern=/usr/games/sgt-pattern
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
"$build/tools/solver/tavoro_solve" --catalogue "$build/assets/levels" --print-ids | grep '^10x10:' >"$tmp/catalogue" || true
[ -x "$pattern" ] && "$pattern" --generate 300 '10x10#tavoro' >"$tmp/generated"
# CPU milliseconds of a command reading FILE
cpu_ms() {
    file=$1
    shift
    if command -v perf >/dev/null 2>&1; then
        perf stat -x, -e task-clock "$@" <"$file" 2>&1 >/dev/null | awk -F, '/task-clock/ {print $1}'
    else
        /usr/bin/time -f '%U %S' "$@" <"$file" 2>&1 >/dev/null | tail -1 | awk '{print ($1 + $2) * 1000}'
    fi
}
# the median of five
median5() { for i in 1 2 3 4 5; do "$@"; done | sort -n | sed -n 3p; }
for set in catalogue generated; do
    [ -s "$tmp/$set" ] || continue
    n=$(wc -l <"$tmp/$set")
    ours=$(for i in 1 2 3 4 5; do "$build/tools/solver/tavoro_solve" --time-ids "$tmp/$set" --repeat $((repeat * 5)); done |
        sed 's/.*, \([0-9.]*\) us per puzzle/\1/' | sort -n | sed -n 3p)
    line="$set: $n puzzles, ours $ours us a puzzle"
    if [ -x "$pattern" ]; then
        : >"$tmp/once" && : >"$tmp/twice"
        i=0
        while [ $i -lt "$repeat" ]; do cat "$tmp/$set" >>"$tmp/once"; i=$((i + 1)); done
        cat "$tmp/once" "$tmp/once" >"$tmp/twice"
        with=$(median5 cpu_ms "$tmp/once" "$pattern" --print 1x1 --with-solutions)
        without=$(median5 cpu_ms "$tmp/once" "$pattern" --print 1x1)
        twice=$(median5 cpu_ms "$tmp/twice" "$pattern" --print 1x1)
        line="$line, Pattern's $(awk -v a="$with" -v b="$twice" -v n="$n" -v r="$repeat" 'BEGIN {printf "%.2f", (a - b) * 1000 / (n * r)}') to $(awk -v a="$with" -v b="$without" -v n="$n" -v r="$repeat" 'BEGIN {printf "%.2f", (a - b) * 1000 / (n * r)}') us"
    fi
    echo "$line"
done
