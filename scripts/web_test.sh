#!/usr/bin/env bash
# The browser build's test: builds the web folder (scripts/build_web.sh), installs
# playwright-core into tests/web/node_modules when it is missing (npm, the version
# its package-lock.json names), and runs tests/web/web.test.mjs in Debian's chromium,
# headless. Needs the desktop build too: the test compares against its screenshot.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TAVORO_BUILD_DIR:-$root/build}
web=${TAVORO_WEB_BUILD_DIR:-$root/build-web}
start=$(date +%s)
site=$("$root/scripts/build_web.sh" | tail -n 1)
echo "web: built $site in $(( $(date +%s) - start )) s"
cd "$root/tests/web"
if [[ ! -d node_modules/playwright-core ]]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
TAVORO_WEB_SITE="$site" TAVORO_APP="$build/tavoro" node --test web.test.mjs
