#!/usr/bin/env bash
# Sets up everything Portlot needs, builds it, and runs every test (unit tests and scenario files)
# through ctest. ./test.sh --asan runs the same suite built with address and undefined-behaviour
# sanitizers; ./test.sh --long adds the long runs (the ten-minute window run, the thousand kills)
# and, built with clang and libFuzzer, a minute of fuzzing for each harness. ./test.sh --clang runs
# the suite built with clang. The long suite also builds everything with warnings as errors (the
# dev preset) and runs the tests of the game's threads, adverts and store built with the thread
# sanitizer (the tsan preset). Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
preset=release
skip=(-LE long)
for arg in "$@"; do
  case "$arg" in
    --asan) preset=asan ;;
    --long) skip=() ;;
    --clang) preset=clang ;;
    *) echo "usage: ./test.sh [--asan | --clang] [--long]" >&2; exit 2 ;;
  esac
done
portlot_install_missing
portlot_build "$preset"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --preset "$preset" -j "$jobs" "${skip[@]}"
# The long suite also builds everything with warnings as errors (the dev preset), runs the
# threaded tests under the thread sanitizer, and fuzzes; the last two are built with clang (so CI
# builds with both compilers).
if [ ${#skip[@]} -eq 0 ] && [ "$preset" = release ]; then
  portlot_build dev
  portlot_build tsan
  ctest --preset tsan -j "$jobs"
  portlot_build clang
  ctest --preset clang -j "$jobs" -L fuzz
fi
