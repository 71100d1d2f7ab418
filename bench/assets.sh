#!/bin/sh
# Time the build's two generators as the build runs them: the art kit drawing and
# writing every interface picture (PNG), and the sound generator synthesising and
# writing every effect (WAV), each into a fresh folder:
#     bench/assets.sh [RUNS]        (after a build; default 5)
# Prints each tool's mean, fastest and slowest wall time and what it wrote. The drawing
# and synthesis alone, without the files, are BM_ArtKitEveryPicture and
# BM_SynthesiseEveryEffect in tavoro_bench.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
runs=${1:-5}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
now() { date +%s%N; }
for tool in "$build/tools/artkit/tavoro_artkit" "$build/tools/sfxgen/tavoro_sfxgen"; do
    name=$(basename "$tool")
    total=0 min= max=0 i=0
    while [ "$i" -lt "$runs" ]; do
        out="$tmp/$name-$i"
        start=$(now)
        "$tool" "$out" >/dev/null
        ms=$(( ($(now) - start) / 1000000 ))
        total=$((total + ms))
        if [ -z "$min" ] || [ "$ms" -lt "$min" ]; then min=$ms; fi
        if [ "$ms" -gt "$max" ]; then max=$ms; fi
        i=$((i + 1))
    done
    files=$(find "$out" -type f | wc -l)
    bytes=$(du -sb "$out" | cut -f1)
    echo "$name: mean $((total / runs)) ms, fastest $min ms, slowest $max ms over $runs runs; $files files, $((bytes / 1024)) KiB"
done
