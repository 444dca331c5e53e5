#!/usr/bin/env bash
# Ten windows on a live market: logs in against the simulated broker with the
# page of scripts/ten-windows.kxw opened after login (every market window a
# customer keeps moving: quotes, running trade, books, summaries, indices),
# lets the market run and prints the GUI thread's share of one core, the
# market records a second the broker sent, and the program's peak resident
# memory (VmHWM) at the end.
#   bash scripts/measure-live.sh                 45 s, about 18,000 records a second
#   SECONDS_RUN=90 bash scripts/measure-live.sh  a longer run
#   TICK_MS=20 bash scripts/measure-live.sh      the market moves every 20 ms
#   BUILD_DIR=build/dev bash scripts/measure-live.sh    another build folder
#   MEMORY_MIN=12 bash scripts/measure-live.sh   the memory run: 12 minutes
#       (at least 10), the program's anonymous resident memory (RssAnon, its
#       heap) read every SAMPLE_S (30 s), and its growth in MB a minute,
#       fitted by least squares to the samples from MEMORY_SKIP_MIN (2)
#       minutes on, when every window has filled
#   WITHOUT_TYPES=6 bash scripts/measure-live.sh the page without the windows
#       of these types (a comma-separated list; 6 is Transaction Details)
#   LAYOUT=file.kxw bash scripts/measure-live.sh another page
# The CPU share is counted from WARMUP_S (5 s) after the promotion shown over
# the page was closed (Esc) and is gone, to the end; VmHWM covers the whole
# run. Runs under xvfb-run when no display is set. PERF=1 records the GUI
# thread with perf into live.perf.data (PERF_HZ samples a second, 199);
# SHOT=file.png saves the screen at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"

bash scripts/install-deps.sh --measure

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@"
fi

BUILD_DIR="${BUILD_DIR:-build/measure}"
SECONDS_RUN="${SECONDS_RUN:-45}"
WARMUP_S="${WARMUP_S:-5}"
LAYOUT="${LAYOUT:-scripts/ten-windows.kxw}"
MEMORY_MIN="${MEMORY_MIN:-}"
SAMPLE_S="${SAMPLE_S:-30}"
MEMORY_SKIP_MIN="${MEMORY_SKIP_MIN:-2}"
if [ -n "$MEMORY_MIN" ]; then
  if [ "$MEMORY_MIN" -lt 10 ]; then
    echo "a memory run lasts at least 10 minutes (MEMORY_MIN=$MEMORY_MIN)" >&2
    exit 2
  fi
  SECONDS_RUN=$((MEMORY_MIN * 60))
fi
# With the ten windows' topics the market sends about 18,000 records a second
# at this pace.
TICK_MS="${TICK_MS:-25}"
source scripts/measure-sim.sh
start_sim --tick-ms "$TICK_MS"

published() {
  curl -s "http://127.0.0.1:$CONTROL_PORT/control/stream/published" | sed -n 's/.*"records":\([0-9]*\).*/\1/p'
}
# utime + stime of the GUI thread (the process's first thread), in clock ticks.
gui_ticks() {
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$APP_PID/task/$APP_PID/stat"
}

# The anonymous resident memory (the heap and the threads' arenas), in kB.
rss_anon_kb() {
  sed -n 's/^RssAnon:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$APP_PID/status"
}

bash scripts/sim-settings.sh "$WORK/Tickora.ini" "$HTTPS_PORT" "$STREAM_PORT" "$CA_FILE"
# The page, without the windows of WITHOUT_TYPES: a container left with no
# window goes too, and the others keep their order.
python3 - "$LAYOUT" "$WORK/ten-windows.kxw" "${WITHOUT_TYPES:-}" <<'EOF'
import json
import sys

source, target, dropped = sys.argv[1], sys.argv[2], {int(t) for t in sys.argv[3].split(",") if t}

def prune(node):
    if "Windows" in node:
        node["Windows"] = [w for w in node["Windows"] if w.get("WindowType") not in dropped]
    if "Children" in node:
        kept = [c for c in (prune(c) for c in node["Children"]) if c is not None]
        for index, child in enumerate(kept):
            if "Index" in child:
                child["Index"] = index
        node["Children"] = kept
    empty = "Windows" in node and not node["Windows"] and not node.get("Children")
    return None if empty else node

with open(source, encoding="utf-8") as f:
    records = [json.loads(line) for line in f.read().split("\n") if line.strip()]
kept = [r for r in (prune(r) for r in records) if r is not None]
with open(target, "w", encoding="utf-8") as f:
    f.write("\n\n".join(json.dumps(r, separators=(",", ":")) for r in kept) + "\n")
EOF
printf '[Display]\nDefaultWorkspace=ten-windows.kxw;\n[Positions]\nStatus=0\nPosX=0\nPosY=0\nSizeX=%s\nSizeY=%s\n' \
  "${WIDTH:-1580}" "${HEIGHT:-980}" >> "$WORK/Tickora.ini"
export TICKORA_MILESTONES="$WORK/milestones.txt"
# demo02 has no syariah account: no splash comes first.
(cd "$WORK" && exec "$ROOT/$BUILD_DIR/app/Tickora" demo02 'Tickora#02' > "$WORK/output.txt" 2>&1) &
APP_PID=$!
for _ in $(seq 1 300); do
  grep -q '^main-window ' "$WORK/milestones.txt" 2>/dev/null && break
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^main-window ' "$WORK/milestones.txt" 2>/dev/null; then
  echo "no main window (see the program's output below)" >&2
  cat "$WORK/output.txt" >&2
  exit 1
fi

# The promotion comes over the page once the page's windows are built, a
# second or more after the main window, and stands over four of them: it is
# closed as a customer does, with Esc through XTest (the promotion takes Esc
# in whichever window of the program has the focus), and the measure starts
# only once it is gone from the screen.
promotion_windows() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    case "$(xdotool getwindowname "$window" 2>/dev/null)" in
      "TIKO Pro"*) ;;
      *) echo "$window" ;;
    esac
  done
}
PROMOTION_WAIT_S="${PROMOTION_WAIT_S:-30}"
promotion=""
for _ in $(seq 1 $((PROMOTION_WAIT_S * 10))); do
  promotion="$(promotion_windows | head -1)"
  [ -n "$promotion" ] && break
  sleep 0.1
done
if [ -z "$promotion" ]; then
  echo "promotion: none shown within $PROMOTION_WAIT_S s" >&2
else
  closed=0
  for _ in $(seq 1 10); do
    xdotool windowfocus --sync "$promotion" 2>/dev/null || true
    xdotool key Escape 2>/dev/null || true
    for _ in $(seq 1 20); do
      if [ -z "$(promotion_windows)" ]; then
        closed=1
        break
      fi
      sleep 0.1
    done
    [ "$closed" = 1 ] && break
  done
  if [ "$closed" != 1 ]; then
    echo "the promotion stayed on the screen after Esc" >&2
    exit 1
  fi
  echo "promotion: closed" >&2
fi
sleep "$WARMUP_S"
HZ="$(getconf CLK_TCK)"
T0="$(gui_ticks)"
P0="$(published)"
S0="$(date +%s.%N)"
if [ "${PERF:-0}" = 1 ]; then
  perf record -F ${PERF_HZ:-199} --call-graph dwarf,8192 -t "$APP_PID" -o "$ROOT/live.perf.data" -- sleep "$((SECONDS_RUN - WARMUP_S))" 2>/dev/null
elif [ -n "$MEMORY_MIN" ]; then
  # Seconds since the main window showed, and the memory then.
  : > "$WORK/memory.txt"
  elapsed="$WARMUP_S"
  while [ "$elapsed" -lt "$SECONDS_RUN" ]; do
    echo "$elapsed $(rss_anon_kb)" >> "$WORK/memory.txt"
    step=$((SECONDS_RUN - elapsed < SAMPLE_S ? SECONDS_RUN - elapsed : SAMPLE_S))
    sleep "$step"
    elapsed=$((elapsed + step))
  done
  echo "$elapsed $(rss_anon_kb)" >> "$WORK/memory.txt"
else
  sleep "$((SECONDS_RUN - WARMUP_S))"
fi
T1="$(gui_ticks)"
P1="$(published)"
S1="$(date +%s.%N)"
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
HWM="$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$APP_PID/status")"
awk -v t0="$T0" -v t1="$T1" -v p0="$P0" -v p1="$P1" -v s0="$S0" -v s1="$S1" -v hz="$HZ" -v hwm="$HWM" \
  -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
    wall = s1 - s0
    printf "records a second: %.0f\n", (p1 - p0) / wall
    printf "GUI thread: %.1f %% of a core over %.0f s\n", 100 * (t1 - t0) / hz / wall, wall
    printf "VmHWM: %.1f MB\n", hwm / 1024
    printf "load: %s\n", load }'
if [ -n "$MEMORY_MIN" ]; then
  echo "layout: $LAYOUT${WITHOUT_TYPES:+ without window types $WITHOUT_TYPES}"
  awk -v skip="$((MEMORY_SKIP_MIN * 60))" '{
      printf "memory at %4d s: %.1f MB\n", $1, $2 / 1024
      if ($1 < skip) next
      n++; x = $1 / 60; y = $2 / 1024
      sx += x; sy += y; sxx += x * x; sxy += x * y
      if (n == 1) { x0 = x; y0 = y }
      x1 = x; y1 = y }
    END {
      if (n < 2) { print "memory growth: too few samples"; exit }
      printf "memory growth: %.3f MB/min (least squares over %d samples, %.1f to %.1f min); %.1f -> %.1f MB\n",
        (n * sxy - sx * sy) / (n * sxx - sx * sx), n, x0, x1, y0, y1 }' "$WORK/memory.txt"
fi
