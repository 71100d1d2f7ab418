#!/usr/bin/env bash
# Runs the libFuzzer harnesses, each for a given time, from the committed corpus.
#     tests/fuzz/run.sh [SECONDS] [HARNESS ...]     (default: 60 s each, all harnesses)
# Harnesses: save catalogue daily_bonus art script settings remote_config png.
# Builds build-fuzz/ with clang (CXX=clang++ -DTAVORO_FUZZ=ON) the first time. New
# inputs the fuzzer finds go to build-fuzz/found/NAME (add the useful ones to
# tests/fuzz/corpus/NAME by hand, small); crashes to build-fuzz/crashes/NAME-*.
# Prints the runs per second of each harness at the end.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
all=(save catalogue daily_bonus art script settings remote_config png)
names=("$@")
[ ${#names[@]} -eq 0 ] && names=("${all[@]}")
build=${TAVORO_FUZZ_BUILD_DIR:-$root/build-fuzz}

# clang and its fuzzer runtime (scripts/packages-fuzz.txt), when missing.
mapfile -t fuzz_packages < <(grep -v '^\s*#' "$root/scripts/packages-fuzz.txt" | grep -v '^\s*$')
"$root/scripts/setup.sh" "${fuzz_packages[@]}"
command -v clang++ >/dev/null || { echo "fuzzing needs clang++ (scripts/packages-fuzz.txt)" >&2; exit 2; }
if [ ! -f "$build/build.ninja" ]; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVORO_FUZZ=ON \
        "${launcher[@]}" >/dev/null
fi
targets=()
for n in "${names[@]}"; do targets+=("tavoro_fuzz_$n"); done
cmake --build "$build" -j"${TAVORO_FUZZ_JOBS:-4}" --target "${targets[@]}"

mkdir -p "$build/crashes"
summary=()
status=0
for n in "${names[@]}"; do
    found="$build/found/$n"
    mkdir -p "$found"
    log="$build/fuzz-$n.log"
    echo "== $n: $seconds s"
    if ! "$build/tavoro_fuzz_$n" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/crashes/$n-" "$found" "$root/tests/fuzz/corpus/$n" >"$log" 2>&1; then
        echo "   FAILED: see $log and $build/crashes/" >&2
        status=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    secs=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    summary+=("$(printf '%-14s %10s runs %9s runs/s' "$n" "$runs" "$secs")")
done
echo
printf '%s\n' "${summary[@]}"
exit $status
