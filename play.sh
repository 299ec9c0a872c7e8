#!/usr/bin/env bash
# Sets up everything Portlot needs, builds it, and starts the game. Extra arguments go to the game
# (./play.sh --help lists them).
#
# ./play.sh --web [PORT] builds the browser version instead and serves it on this machine at
# http://127.0.0.1:8080/ (or PORT) until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

if [ "${1:-}" = "--web" ]; then
  if [ $# -gt 2 ]; then
    echo "usage: ./play.sh --web [PORT]" >&2
    exit 2
  fi
  port=${2:-8080}
  . scripts/web-deps.sh
  portlot_install_missing
  portlot_web_install_missing
  if ! cmake --list-presets=configure 2>/dev/null | grep -q '"web"'; then
    echo "This checkout has no 'web' build preset in CMakePresets.json yet, so the browser version cannot be built here." >&2
    exit 1
  fi
  portlot_web_deps
  cmake --preset web
  cmake --build --preset web
  if [ ! -f build/web/index.html ] || [ ! -f build/web/files.json ]; then
    echo "The web build finished without the page (build/web/index.html, build/web/files.json): it must include web/WebPage.cmake." >&2
    exit 1
  fi
  exec scripts/web-serve build/web "$port"
fi

portlot_install_missing
# The player's build never fails on a warning (./test.sh --long turns warnings into errors in the
# same folder).
portlot_build release -DPORTLOT_STRICT=OFF
exec build/release/portlot "$@"
