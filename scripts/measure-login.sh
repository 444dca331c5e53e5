#!/usr/bin/env bash
# Times the login against the simulated broker: from the login click (the
# command-line login presses it by itself) to the main window being shown,
# as the program notes both moments (TICKORA_MILESTONES).
#   bash scripts/measure-login.sh              5 logins, build/measure
#   bash scripts/measure-login.sh 10           10 logins
#   BUILD_DIR=build/dev bash scripts/measure-login.sh    another build folder
#   JOBS=6 bash scripts/measure-login.sh       more build jobs (3 by default)
#   KEEP_SETTINGS=1 bash scripts/measure-login.sh
#                                              each login starts from the settings
#                                              file the login before it left, as a
#                                              customer's does (by default each gets
#                                              a new one, as a first login does)
# The build folder is configured as a Release build when it is new.
# Runs under xvfb-run when no display is set. Prints each login in
# milliseconds (to the main window shown, and to its first drawing done:
# toolbars, centre and status bar each drawn once), then the medians.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
RUNS="${1:-5}"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@"
fi

BUILD_DIR="${BUILD_DIR:-build/measure}"
source scripts/measure-sim.sh
start_sim ${SIM_LOG:+--log "$SIM_LOG"}

TIMES=()
DRAWN_TIMES=()
for run in $(seq 1 "$RUNS"); do
  DIR="$WORK/run$run"
  mkdir -p "$DIR"
  if [ -n "${KEEP_SETTINGS:-}" ] && [ "$run" -gt 1 ]; then
    cp "$WORK/run$((run - 1))/Tickora.ini" "$DIR/Tickora.ini"
  else
    bash scripts/sim-settings.sh "$DIR/Tickora.ini" "$HTTPS_PORT" "$STREAM_PORT" "$CA_FILE"
  fi
  export TICKORA_MILESTONES="$DIR/milestones.txt"
  # demo02 has no syariah account: no splash comes first.
  (cd "$DIR" && exec "$ROOT/$BUILD_DIR/app/Tickora" demo02 'Tickora#02' > "$DIR/output.txt" 2>&1) &
  APP_PID=$!
  for _ in $(seq 1 300); do
    grep -q '^main-window-drawn ' "$DIR/milestones.txt" 2>/dev/null && break
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  CLICK="$(sed -n 's/^login-click //p' "$DIR/milestones.txt" 2>/dev/null | head -1)"
  SHOWN="$(sed -n 's/^main-window //p' "$DIR/milestones.txt" 2>/dev/null | head -1)"
  if [ -z "$CLICK" ] || [ -z "$SHOWN" ]; then
    echo "login $run: no main window (see the program's output below)" >&2
    cat "$DIR/output.txt" >&2
    exit 1
  fi
  REPLY="$(sed -n 's/^login-reply //p' "$DIR/milestones.txt" | head -1)"
  LOADED="$(sed -n 's/^loading-done //p' "$DIR/milestones.txt" | head -1)"
  DRAWN="$(sed -n 's/^main-window-drawn //p' "$DIR/milestones.txt" | head -1)"
  MS="$(awk -v a="$CLICK" -v b="$SHOWN" 'BEGIN { printf "%.1f", (b - a) / 1000 }')"
  awk -v c="$CLICK" -v r="${REPLY:-$CLICK}" -v l="${LOADED:-$CLICK}" -v s="$SHOWN" -v d="${DRAWN:-}" -v n="$run" 'BEGIN {
    printf "login %d: %.1f ms (login reply %.1f, loading %.1f, main window %.1f)", n, (s - c) / 1000,
      (r - c) / 1000, (l - r) / 1000, (s - l) / 1000
    if (d != "") printf ", drawn at %.1f ms", (d - c) / 1000
    printf "\n" }'
  TIMES+=("$MS")
  [ -n "$DRAWN" ] && DRAWN_TIMES+=("$(awk -v a="$CLICK" -v b="$DRAWN" 'BEGIN { printf "%.1f", (b - a) / 1000 }')")
done
median() { sort -n | awk -v what="$1" '{ v[NR] = $1 } END { if (NR) printf "%s: %.1f ms\n", what, v[int((NR + 1) / 2)] }'; }
printf '%s\n' "${TIMES[@]}" | median "median"
[ "${#DRAWN_TIMES[@]}" -gt 0 ] && printf '%s\n' "${DRAWN_TIMES[@]}" | median "median, drawn"
true
