#!/usr/bin/env bash
# Builds the browser version into build-web/site (or $TAVORO_WEB_BUILD_DIR/site):
# installs what is missing (scripts/packages-web.txt), makes the desktop build's
# resources (its tools write them), then compiles the game with emscripten.
# Prints the folder it made on standard output; everything else goes to standard error.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TAVORO_BUILD_DIR:-$root/build}
web=${TAVORO_WEB_BUILD_DIR:-$root/build-web}
mapfile -t web_packages < <(grep -v '^\s*#' "$root/scripts/packages-web.txt" | grep -v '^\s*$')
"$root/scripts/setup.sh" "${web_packages[@]}" >&2
# Debian's node comes without npm; a node from elsewhere may bring its own.
command -v npm >/dev/null || "$root/scripts/setup.sh" npm >&2
# The resources only: the level generator, the art kit and the sound tool run on this machine.
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${TAVORO_BUILD_TYPE:-RelWithDebInfo} >/dev/null
fi
cmake --build "$build" --target tavoro_assets --parallel "${TAVORO_JOBS:-$(nproc)}" >&2
# Debian's emscripten runs its JavaScript tools with the machine's node, which looks
# for their modules (acorn) where Debian puts them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [[ ! -f "$web/build.ninja" ]]; then
  emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVORO_HOST_ASSETS="$build/assets" \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$web" --parallel "${TAVORO_JOBS:-$(nproc)}" >&2
echo "$web/site"
