#!/usr/bin/env bash
# The second pass of CI: every test program built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the asan preset, build-asan/) and the suite run on it.
# Only what the tests need is built (the test programs, the app they start and the
# assets), not the benchmark. The soak plays fewer levels here (TAVORO_SOAK_LEVELS,
# default 8): the sanitizers slow each frame about tenfold.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TAVORO_ASAN_BUILD_DIR:-$root/build-asan}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVORO_SANITIZE=ON "${launcher[@]}" >/dev/null
fi
targets=(tavoro)
for dir in "$root"/tests/*/; do
  name=$(basename "$dir")
  compgen -G "$dir*.cpp" >/dev/null && targets+=("tests_$name")
done
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
cd "$build"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
export TAVORO_SOAK_LEVELS=${TAVORO_SOAK_LEVELS:-8}
ctest --output-on-failure --parallel "$(nproc)" "$@"
