#!/usr/bin/env bash
# Builds Portlot and runs every benchmark, then prints one table: figure, target, measured.
# The window's frame rates are measured too, in a real window on a virtual display (Xvfb) with
# the bot playing for 60 seconds at each quality level. ./bench.sh --no-window skips those.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
window=1
for arg in "$@"; do
  case "$arg" in
    --no-window) window=0 ;;
    *) echo "usage: ./bench.sh [--no-window]" >&2; exit 2 ;;
  esac
done
portlot_install_missing
portlot_build release
bin=build/release
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for program in "$bin"/*Bench; do
  b=$(basename "$program")
  echo "running $b ..." >&2
  "$bin/$b" --benchmark_out="$out/$b.json" --benchmark_out_format=json >"$out/$b.txt" 2>&1 ||
    { echo "$b failed:" >&2; tail -n 5 "$out/$b.txt" >&2; }
done

# value BENCH NAME KEY: a field (a counter, or real_time) of the run named NAME in BENCH's results.
value() {
  awk -v want="$2" -v key="$3" '
    match($0, /"name": "[^"]*"/) { name = substr($0, RSTART + 9, RLENGTH - 10); next }
    name == want && match($0, "\"" key "\": [-0-9.e+]+") {
      v = substr($0, RSTART + length(key) + 4, RLENGTH - length(key) - 4); print v + 0; exit
    }
  ' "$out/$1.json" 2>/dev/null
}

rows=()
row() { rows+=("$1|$2|$3"); }
# ns per frame from the time column of a median row, in microseconds.
us() { local v; v=$(value "$1" "$2" real_time); [ -n "$v" ] && awk -v v="$v" 'BEGIN { printf "%.1f us", v / 1000 }' || echo "n/a"; }
ms() { local v; v=$(value "$1" "$2" real_time); [ -n "$v" ] && awk -v v="$v" 'BEGIN { printf "%.1f ms", v }' || echo "n/a"; }
num() { local v; v=$(value "$1" "$2" "$3"); [ -n "$v" ] && awk -v v="$v" -v f="$4" 'BEGIN { printf f, v }' || echo "n/a"; }

row "Port frame, every lot full, character walking (median)" "<= 10 us" "$(us FrameBench BM_FramePortEveryLotFull/repeats:10_median)"
row "Port frame, yard at rest (median)" "-" "$(us FrameBench BM_FramePortScene/repeats:10_median)"
row "Port frame, character walking (median)" "-" "$(us PlayerBench BM_PortFrameWalking/repeats:10_median)"
row "Race track frame, car driving laps (median)" "<= 40 us" "$(us RaceBench BM_RaceFrameDriving/repeats:10_median)"
row "Frame of 1000 small components (median)" "-" "$(us FrameBench BM_FrameThousandComponents/repeats:10_median)"
store=BM_StoreCommitCompared/iterations:5000/manual_time
row "Store commit of a frame, 10 keys (median, no checkpoint)" "-" "$(num StoreBench $store store_us '%.1f us')"
row "  same commit through raw SQLite, WAL, synchronous=NORMAL" "-" "$(num StoreBench $store sqlite_us '%.1f us')"
row "  same keys, whole file rewritten" "-" "$(num StoreBench $store rewrite_us '%.1f us')"
row "  store / raw SQLite" "-" "$(num StoreBench $store store_per_sqlite '%.2f')"
row "  store / whole-file rewrite" "-" "$(num StoreBench $store store_per_rewrite '%.2f')"
row "  a commit that checkpoints the log (median; store, raw)" "-" "$(num StoreBench $store store_checkpoint_us '%.0f us'); $(num StoreBench $store sqlite_checkpoint_us '%.0f us')"
row "Store read (median)" "-" "$(num StoreBench BM_StoreRead/repeats:10_median real_time '%.1f ns')"
row "Garage scene created with 24 cars (median)" "-" "$(ms ParkingBench BM_CreateParkingScene/repeats:10_median)"
row "One promo-code check at the shipped costs (median)" "about 100 ms" "$(ms PromoBench BM_PromoCheck/repeats:5_median)"
for level in Low Medium High; do
  target=-
  [ $level = Low ] && target="<= 16.7 ms (60 fps)"
  [ $level = Medium ] && target="<= 22.2 ms (45 fps)"
  name=BM_PortFrame/$level/repeats:3/real_time_median
  row "Drawn frame 1280x720, $level (median, to the last pixel)" "$target" "$(ms RenderBench $name); $(num RenderBench $name cpu_ms '%.0f ms') CPU in all threads"
done
m=BM_WholeMarathonByBot/iterations:1/manual_time
row "Whole marathon played by the bot, headless: wall time" "<= 60 s" "$(num MarathonBench $m wall_s '%.1f s') for $(num MarathonBench $m game_h '%.1f h') of game time"
row "  times faster than real time" ">= 600" "$(num MarathonBench $m x_real_time '%.0f')"

if [ $window = 1 ]; then
  for level in Low Medium; do
    echo "measuring the window at $level ..." >&2
    work=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xpid=$!
    disp=
    for _ in $(seq 100); do disp=$(cat "$work/display" 2>/dev/null || true); [ -n "$disp" ] && break; sleep 0.1; done
    fps=n/a
    if [ -n "$disp" ]; then
      DISPLAY=":$disp" "$bin/portlot" --autoplay --seconds 60 --quality $level --seed 5 --save-dir "$work/save" >"$work/run.txt" 2>&1 || true
      frames=$(sed -n 's/.*played \([0-9]*\) frames (\([0-9.]*\) s).*/\1 \2/p' "$work/run.txt")
      [ -n "$frames" ] && fps=$(echo "$frames" | awk '{ printf "%.0f fps", $1 / $2 }')
    fi
    kill $xpid 2>/dev/null; wait $xpid 2>/dev/null || true
    rm -rf "$work"
    target=">= 60 fps"; [ $level = Medium ] && target=">= 45 fps"
    row "Window 1280x720 under Xvfb, $level, bot playing 60 s" "$target" "$fps"
  done
fi

printf '\n%-62s %-22s %s\n' "figure" "target" "measured"
printf '%-62s %-22s %s\n' "------" "------" "--------"
for r in "${rows[@]}"; do
  IFS='|' read -r f t m <<<"$r"
  printf '%-62s %-22s %s\n' "$f" "$t" "$m"
done
