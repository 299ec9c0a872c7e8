#!/usr/bin/env bash
# Sets up everything Portlot needs, builds it, and runs every test (unit tests and scenario files)
# through ctest. ./test.sh --asan runs the same suite built with address and undefined-behaviour
# sanitizers (g++); ./test.sh --clang runs it built with clang, which also has those sanitizers
# (the build the fuzzing harnesses need). --long adds the long runs (the ten-minute window run, the
# ten hours of bot play, the thirteen hundred kills), and with --clang a minute of fuzzing for each
# harness. ./test.sh --long alone is everything CI runs: the release suite with its long runs,
# built with warnings as errors; the whole clang suite with its long runs and the fuzzing, under
# the sanitizers; the tests of the game's threads, adverts and store under the thread sanitizer
# (the tsan preset); and the browser version: built to WebAssembly, its scenario suite under
# Node.js and its tests in headless Chromium. ./test.sh --web runs only the browser version's
# suite. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
preset=release
long=0
web=0
for arg in "$@"; do
  case "$arg" in
    --asan) preset=asan ;;
    --long) long=1 ;;
    --clang) preset=clang ;;
    --web) web=1 ;;
    *) echo "usage: ./test.sh [--asan | --clang] [--long] | ./test.sh --web" >&2; exit 2 ;;
  esac
done
jobs=$(nproc 2>/dev/null || echo 2)

# The browser version: its packages and its libraries (built once into build/web-deps), the web
# preset, and its suite (the scenario files under Node.js, the browser tests in headless
# Chromium; the fifty kills of the browser are in the web build's long label, run by hand).
web_suite() {
  . scripts/web-deps.sh
  portlot_step "installing what the browser version needs"
  portlot_web_install_missing
  portlot_step "building the browser version's libraries (once)"
  portlot_web_deps
  portlot_step "building the browser version"
  portlot_build web
  portlot_step "running the browser version's suite"
  ctest --preset web -j "$jobs"
}

if [ "$web" -eq 1 ]; then
  portlot_step "installing what is missing"
  portlot_install_missing
  web_suite
  portlot_step "done"
  exit 0
fi

portlot_step "installing what is missing"
portlot_install_missing

if [ "$long" -eq 0 ] || [ "$preset" != release ]; then
  skip=(-LE long)
  [ "$long" -eq 1 ] && skip=()
  portlot_step "building $preset"
  portlot_build "$preset"
  portlot_step "running the $preset suite${skip[*]:+ (without the long runs)}"
  ctest --preset "$preset" -j "$jobs" "${skip[@]}"
  portlot_step "done"
  exit 0
fi

# The long suite, ordered for a machine with few cores: each build's suite starts in the
# background as soon as that build is done, its long runs first (their COST), so that the
# ten-minute window runs, which mostly wait on the frame clock, overlap the next builds instead of
# coming one after the other at the end. The fuzzing comes last, alone, so that each harness has a
# core to itself for its minute as it always had. Each background suite's output is shown whole
# when it ends.
background=()
background_names=()
stop_background() {
  local pid
  for pid in "${background[@]}"; do
    kill -- "-$pid" 2>/dev/null || true
  done
}
trap stop_background EXIT
trap 'exit 130' INT TERM
# start_suite NAME LOG CTEST-ARGUMENTS...: the suite in its own process group (stopped with the
# script if the script fails first).
start_suite() {
  local name=$1 log=$2
  shift 2
  portlot_step "starting the $name suite in the background (its output: $log)"
  setsid -w ctest "$@" >"$log" 2>&1 </dev/null &
  background+=($!)
  background_names+=("$name:$log")
}
# finish_suites: waits for every background suite, shows its output, fails if any failed.
finish_suites() {
  local failed=() i name log
  for i in "${!background[@]}"; do
    name=${background_names[$i]%%:*}
    log=${background_names[$i]#*:}
    if wait "${background[$i]}"; then
      portlot_step "the $name suite passed; its output follows"
    else
      portlot_step "the $name suite FAILED; its output follows"
      failed+=("$name")
    fi
    cat "$log"
  done
  background=()
  background_names=()
  if [ ${#failed[@]} -gt 0 ]; then
    portlot_step "failed: ${failed[*]}"
    return 1
  fi
}

# The release build carries the strict warnings (warnings as errors, as the dev preset has them),
# so no separate build is made for them.
portlot_step "building release, warnings as errors"
portlot_build release -DPORTLOT_STRICT=ON
start_suite release build/release/suite.log --preset release -j "$((jobs + 1))"

portlot_step "building clang (libFuzzer, address and undefined-behaviour sanitizers)"
portlot_build clang
start_suite "clang (sanitized)" build/clang/suite.log --preset clang -j "$((jobs + 1))" -LE fuzz

portlot_step "building tsan"
portlot_build tsan
portlot_step "running the tsan suite"
ctest --preset tsan -j "$jobs"

web_suite

portlot_step "waiting for the background suites"
finish_suites

portlot_step "fuzzing"
ctest --preset clang -j "$jobs" -L fuzz
portlot_step "done"
