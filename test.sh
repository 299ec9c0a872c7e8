#!/usr/bin/env bash
# Sets up everything Portlot needs, builds it, and runs every test (unit tests and scenario files)
# through ctest. ./test.sh --asan runs the same suite built with address and undefined-behaviour
# sanitizers; ./test.sh --long adds the ten-minute window run. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
preset=release
skip=(-LE long)
for arg in "$@"; do
  case "$arg" in
    --asan) preset=asan ;;
    --long) skip=() ;;
    *) echo "usage: ./test.sh [--asan] [--long]" >&2; exit 2 ;;
  esac
done
portlot_install_missing
portlot_build "$preset"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --preset "$preset" -j "$jobs" "${skip[@]}"
