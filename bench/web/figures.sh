#!/usr/bin/env bash
# The browser build's figures, measured on this machine in one run:
#   the page's weight (every file a player's browser fetches, raw and gzip-compressed), and
#   the game logic's cost per frame of the Port scene, WebAssembly (Node.js) against native:
#   the same headless run (same seed, same game time) in each, its start-up taken out by
#   timing a short and a long run and dividing the difference by the frames between them.
# Needs the web build (cmake --build --preset web) and the release build.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
web="$here/build/web"
native="$here/build/release/portlot"
node_game="$here/build/web-build/portlot-node.js"
for f in "$web/portlot.wasm" "$native" "$node_game"; do
  [ -e "$f" ] || { echo "figures: $f is not built" >&2; exit 2; }
done
calc() { awk "BEGIN { print $1 }"; }
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

raw=0
packed=0
echo "page weight (build/web):"
while IFS= read -r -d '' f; do
  r=$(stat -c %s "$f")
  g=$(gzip -9 -c "$f" | wc -c)
  raw=$((raw + r))
  packed=$((packed + g))
  printf '  %-28s %10d bytes raw %10d gzip\n' "${f#"$web"/}" "$r" "$g"
done < <(find "$web" -type f -print0 | sort -z)
printf '  %-28s %10.2f MB raw  %8.2f MB gzip\n' "total" "$(calc "$raw / 1048576")" "$(calc "$packed / 1048576")"

# Seconds of one headless run of S seconds of game time.
run() {
  local dir
  dir=$(mktemp -d)
  local start end
  start=$(date +%s.%N)
  "$@" --headless --seconds "$S" --seed 5 --save-dir "$dir" >/dev/null 2>&1
  end=$(date +%s.%N)
  rm -rf "$dir"
  calc "$end - $start"
}
short=60
long=1200
frames=$(((long - short) * 60))
best() {  # the fastest of three, as the machine's noise only ever adds
  local b=
  for _ in 1 2 3; do
    local t
    t=$(S=$1 run "${@:2}")
    if [ -z "$b" ] || [ "$(calc "($t < $b) ? 1 : 0")" = 1 ]; then b=$t; fi
  done
  echo "$b"
}
n_short=$(best $short "$native")
n_long=$(best $long "$native")
w_short=$(best $short node --no-experimental-fetch "$node_game")
w_long=$(best $long node --no-experimental-fetch "$node_game")
n_us=$(calc "($n_long - $n_short) * 1000000 / $frames")
w_us=$(calc "($w_long - $w_short) * 1000000 / $frames")
printf 'game logic per Port frame (%d frames, headless): native %.1f us, WebAssembly %.1f us: %.2fx\n' \
  "$frames" "$n_us" "$w_us" "$(calc "$w_us / $n_us")"
