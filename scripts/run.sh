#!/usr/bin/env bash
# Installs what is missing, builds Tickora, its launcher and the simulated
# broker, starts the broker on free ports of 127.0.0.1 and runs the programs
# against it from the folder run/ (their Tickora.ini, pictures and caches
# live there).
#   bash scripts/run.sh                        as a user starts it: the launcher
#                                              updates run/ from the broker's
#                                              update server, then starts
#                                              Tickora's login dialog
#   bash scripts/run.sh demo01                 Tickora itself, logging in by
#                                              itself (the launcher passes no
#                                              arguments); asks for the
#                                              password, or takes it from
#                                              TICKORA_PASSWORD, and hands it
#                                              on in Tickora's environment,
#                                              never on a command line
#   bash scripts/run.sh demo01 'Tickora#01'    the same, the password given
#                                              here (visible in ps while this
#                                              script runs: demo users only)
# Needs a graphical session ($DISPLAY); on a machine without one:
#   xvfb-run -a bash scripts/run.sh
# On a screen without a window manager (a bare virtual screen) it starts
# openbox for the run: without one, dialogs have no close box and the
# keyboard follows the pointer. When the user's locale groups no digits
# (C.UTF-8), Tickora runs with the Indonesian number format (LC_NUMERIC
# id_ID.UTF-8), as an Indonesian customer reads amounts; a user who wants
# another sets LC_NUMERIC (or LANG) to a locale with grouping before the run.
# Dates take the numbers' locale (LC_TIME) unless LC_TIME or LC_ALL is set.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tickora needs a graphical session: no DISPLAY is set." >&2
  echo "Run it from a desktop terminal, or under a virtual screen: xvfb-run -a bash scripts/run.sh" >&2
  exit 2
fi

bash scripts/install-deps.sh --run

BUILD_DIR="build/run"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTICKORA_BUILD_TESTS=OFF -DTICKORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target Tickora QUIRTALauncher tickora-sim

RUN_DIR="$ROOT/run"
mkdir -p "$RUN_DIR"
cp -f resources/*.png resources/*.ico "$RUN_DIR"/
# The programs live in the folder they run from, as installed; the launcher
# starts "Tickora" from there.
cp -f "$BUILD_DIR/app/Tickora" "$BUILD_DIR/launcher/gui/QUIRTALauncher" "$RUN_DIR"/

SIM_OUT="$(mktemp)"
"$ROOT/$BUILD_DIR/sim/tickora-sim" --https-port 0 --stream-port 0 --update-port 0 \
  --log "$RUN_DIR/tickora-sim.log" > "$SIM_OUT" &
SIM_PID=$!
# Tickora as the launcher starts it runs in a session of its own, out of the
# terminal's reach: Ctrl+C here ends it through this script.
# One find over /proc: a readlink per process took seconds on a busy machine,
# and the script ended that much after Tickora did.
tickora_pids() {
  find /proc/[0-9]*/exe -maxdepth 0 -lname "$RUN_DIR/Tickora" 2>/dev/null | cut -d/ -f3 || true
  return 0
}
WM_PID=""
cleanup() {
  for pid in $(tickora_pids); do
    kill -TERM "$pid" 2>/dev/null || true
  done
  kill "$SIM_PID" 2>/dev/null || true
  wait "$SIM_PID" 2>/dev/null || true
  if [ -n "$WM_PID" ]; then
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
  fi
  rm -f "$SIM_OUT"
}
trap cleanup EXIT

# A window manager says so on the root window (EWMH); a bare X screen has none.
window_manager_runs() {
  xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
if [ -n "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && ! window_manager_runs; then
  echo "No window manager runs on $DISPLAY: starting openbox for this run"
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  for _ in $(seq 1 50); do
    window_manager_runs && break
    sleep 0.1
  done
fi

for _ in $(seq 1 100); do
  grep -q '^ready$' "$SIM_OUT" && break
  if ! kill -0 "$SIM_PID" 2>/dev/null; then
    echo "the simulated broker did not start" >&2
    exit 1
  fi
  sleep 0.1
done
HTTPS_PORT="$(sed -n 's/^https 127.0.0.1:\([0-9]*\)$/\1/p' "$SIM_OUT")"
STREAM_PORT="$(sed -n 's/^stream 127.0.0.1:\([0-9]*\)$/\1/p' "$SIM_OUT")"
UPDATE_PORT="$(sed -n 's/^update 127.0.0.1:\([0-9]*\)$/\1/p' "$SIM_OUT")"
CA_FILE="$(sed -n 's/^ca //p' "$SIM_OUT")"
if [ -z "$HTTPS_PORT" ] || [ -z "$STREAM_PORT" ] || [ -z "$UPDATE_PORT" ] || [ -z "$CA_FILE" ]; then
  echo "the simulated broker did not say its ports" >&2
  exit 1
fi
echo "Simulated broker: HTTPS 127.0.0.1:$HTTPS_PORT, stream 127.0.0.1:$STREAM_PORT, updates 127.0.0.1:$UPDATE_PORT"
echo "What it receives is traced in run/tickora-sim.log"

# Every address points at the simulated broker; its throw-away authority is
# the only one the program trusts for this run. The simulator's ports change
# from run to run, so the connection keys are rewritten each time while the
# rest of the file (window position, skin, last user) stays. Tickora puts its
# own update server back at every start, so the launcher's keys are set again
# each time too.
bash scripts/sim-settings.sh "$RUN_DIR/Tickora.ini" "$HTTPS_PORT" "$STREAM_PORT" "$CA_FILE" "$UPDATE_PORT"

# The file dialogs keep their settings in memory: without a desktop session
# there is no settings service, and every dialog warned about it.
export GSETTINGS_BACKEND=memory

# Numbers follow the user's locale; one that groups no digits shows
# 1234567 where the customer reads 1.234.567.
if [ -z "$(locale thousands_sep 2>/dev/null)" ] && locale -a 2>/dev/null | grep -qix 'id_ID\.utf-\?8'; then
  if [ -n "${LC_ALL:-}" ]; then
    export LANG="$LC_ALL"
    unset LC_ALL
  fi
  export LC_NUMERIC=id_ID.UTF-8
  echo "Your locale groups no digits: numbers are shown in the Indonesian format (LC_NUMERIC=id_ID.UTF-8)"
fi
# Dates follow the numbers: "28/12/26" beside "25.000.000", never the C
# locale's "12/28/26". A date format the user chose (LC_TIME, LC_ALL) stays.
if [ -z "${LC_ALL:-}" ] && [ -z "${LC_TIME:-}" ]; then
  NUMBERS_LOCALE="$(locale 2>/dev/null | sed -n 's/^LC_NUMERIC="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p')"
  if [ -n "$NUMBERS_LOCALE" ]; then
    export LC_TIME="$NUMBERS_LOCALE"
  fi
fi

cd "$RUN_DIR"
if [ "$#" -gt 0 ]; then
  USER_NAME="$1"
  PASSWORD="${2:-${TICKORA_PASSWORD:-}}"
  unset TICKORA_PASSWORD
  if [ -z "$PASSWORD" ]; then
    read -rsp "Password for $USER_NAME: " PASSWORD
    echo
  fi
  # Only Tickora's environment holds it, which only this user can read;
  # Tickora takes it from there and removes it.
  TICKORA_PASSWORD="$PASSWORD" ./Tickora "$USER_NAME"
  exit
fi

./QUIRTALauncher
# The launcher started Tickora on its own and ended; the broker stays until
# that Tickora ends too.
while [ -n "$(tickora_pids)" ]; do
  sleep 0.2
done
