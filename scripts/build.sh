#!/usr/bin/env bash
# Configures (once) and builds the project into build/ (or $TAVORO_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TAVORO_BUILD_DIR:-$root/build}
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${TAVORO_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
