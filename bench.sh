#!/usr/bin/env bash
# Builds Portlot and runs every benchmark, then prints one table: figure, target, measured, with
# the machine's load (the 1-minute load average) beside the figures that depend on it. The render
# benchmark draws into a real window on a virtual display (Xvfb, 2400x1080), and the game's own
# window is measured there too, with the bot playing for 60 seconds at each quality level.
# ./bench.sh --no-window skips everything that needs the display.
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

load() { cut -d' ' -f1 /proc/loadavg; }

# A virtual display for the window's figures, as large as a phone held sideways.
xpid=
display=
start_display() {
  Xvfb -displayfd 3 -screen 0 2400x1080x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
  xpid=$!
  for _ in $(seq 100); do display=$(cat "$out/display" 2>/dev/null || true); [ -n "$display" ] && break; sleep 0.1; done
}
stop_display() { [ -n "$xpid" ] && { kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true; }; xpid=; }
trap 'stop_display; rm -rf "$out"' EXIT
[ $window = 1 ] && start_display

declare -A loads
for program in "$bin"/*Bench; do
  b=$(basename "$program")
  echo "running $b (load $(load)) ..." >&2
  loads[$b]=$(load)
  env ${display:+DISPLAY=":$display"} "$bin/$b" --benchmark_out="$out/$b.json" --benchmark_out_format=json \
    >"$out/$b.txt" 2>&1 || { echo "$b failed:" >&2; tail -n 5 "$out/$b.txt" >&2; }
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
# The frame in the window, with the swap: median over ten repetitions, the spread (slowest less
# quickest repetition), at full resolution and with the automatic scale (and where it settled).
frame() {
  local name=BM_WindowFrame/$1/iterations:20/repeats:10/real_time v lo hi s
  v=$(value RenderBench "${name}_median" real_time)
  [ -z "$v" ] && { echo "n/a"; return; }
  lo=$(value RenderBench "${name}_min" real_time)
  hi=$(value RenderBench "${name}_max" real_time)
  s=$(value RenderBench "${name}_median" scene_scale)
  awk -v v="$v" -v lo="$lo" -v hi="$hi" -v s="$s" -v auto="${2:-}" 'BEGIN {
    printf "%.1f ms (%.0f fps) +-%.1f", v, 1000 / v, (hi - lo) / 2
    if (auto) printf " at %.0f %%", s * 100 }'
}
for scene in Port Desert Parking Port_race; do
  for size in 1280x720 2400x1080; do
    for level in Low Medium High; do
      target=-
      if [ $scene = Port ]; then
        [ $size = 2400x1080 ] && target=">= 55 fps (automatic)"
        [ $size = 1280x720 ] && [ $level = Low ] && target="<= 16.7 ms (automatic)"
        [ $size = 1280x720 ] && [ $level = Medium ] && target="<= 22.2 ms (automatic)"
      fi
      row "Window frame, $scene $size $level: full; automatic" "$target" \
        "$(frame "$scene/$size/$level/full"); $(frame "$scene/$size/$level/auto" 1)"
    done
  done
done
for size in 1280x720 2400x1080; do
  for level in Low Medium High; do
    for at in full floor; do
      p=BM_Passes/Port/$size/$level/$at/iterations:20/repeats:3/real_time_median
      what="at full resolution"
      [ $at = floor ] && what="at the lowest scale"
      row "  passes $what, Port $size $level" "-" \
        "shadows $(num RenderBench $p shadow_ms '%.1f'), scene $(num RenderBench $p scene_ms '%.1f'), labels $(num RenderBench $p labels_ms '%.1f'), scaling up $(num RenderBench $p upscale_ms '%.1f'), interface $(num RenderBench $p ui_ms '%.1f'), swap $(num RenderBench $p swap_ms '%.1f') ms"
    done
  done
done
row "  (render benchmark run at load)" "-" "${loads[RenderBench]:-n/a}"
m=BM_WholeMarathonByBot/iterations:1/repeats:5/manual_time
spread() { local lo hi; lo=$(value MarathonBench "${m}_min" "$1"); hi=$(value MarathonBench "${m}_max" "$1")
  [ -n "$lo" ] && awk -v lo="$lo" -v hi="$hi" -v f="$2" 'BEGIN { printf f, lo; printf " to "; printf f, hi }' || echo "n/a"; }
row "Whole marathon played by the bot, headless, 5 seeds: wall time (median)" "<= 60 s" "$(num MarathonBench ${m}_median wall_s '%.1f s') (seeds from $(spread wall_s '%.1f s')) for $(num MarathonBench ${m}_median game_h '%.1f h') of game time; load ${loads[MarathonBench]:-n/a}"
row "  times faster than real time (median)" ">= 600" "$(num MarathonBench ${m}_median x_real_time '%.0f') (seeds from $(spread x_real_time '%.0f'))"

# The game's own window with the bot playing for 60 s (the automatic scale on, as a new game has
# it): frames per second, and where the scene's scale went.
if [ -n "$display" ]; then
  for run in 1280x720:Low 1280x720:Medium 2400x1080:Low 2400x1080:Medium 2400x1080:High; do
    size=${run%%:*} level=${run##*:}
    echo "measuring the window at $size, $level (load $(load)) ..." >&2
    work=$(mktemp -d)
    before=$(load)
    DISPLAY=":$display" "$bin/portlot" --autoplay --seconds 60 --quality $level --window-size $size --seed 5 \
      --save-dir "$work/save" >"$work/run.txt" 2>&1 || true
    fps=n/a
    frames=$(sed -n 's/.*played \([0-9]*\) frames (\([0-9.]*\) s).*/\1 \2/p' "$work/run.txt")
    [ -n "$frames" ] && fps=$(echo "$frames" | awk '{ printf "%.0f fps", $1 / $2 }')
    scale=$(sed -n 's/.*scene drawn at \(.*\)$/\1/p' "$work/run.txt")
    rm -rf "$work"
    target=-
    [ $size = 1280x720 ] && { target=">= 60 fps"; [ $level = Medium ] && target=">= 45 fps"; }
    [ $size = 2400x1080 ] && target=">= 55 fps"
    row "Window $size under Xvfb, $level, bot playing 60 s" "$target" "$fps; scene ${scale:-n/a}; load $before"
  done
fi
stop_display

printf '\nmachine: %s cores; load average now %s\n' "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '\n%-72s %-24s %s\n' "figure" "target" "measured"
printf '%-72s %-24s %s\n' "------" "------" "--------"
for r in "${rows[@]}"; do
  IFS='|' read -r f t m <<<"$r"
  printf '%-72s %-24s %s\n' "$f" "$t" "$m"
done
