#!/usr/bin/env bash
# Installs what is missing, builds Tickora and the simulated broker, starts
# the broker on free ports of 127.0.0.1 and runs Tickora against it from the
# folder run/ (its Tickora.ini, pictures and caches live there).
#   bash scripts/run.sh                        the login dialog; log in by hand
#   bash scripts/run.sh demo01 'Tickora#01'    logs in by itself
# Needs a graphical session ($DISPLAY); on a machine without one:
#   xvfb-run -a bash scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tickora needs a graphical session: no DISPLAY is set." >&2
  echo "Run it from a desktop terminal, or under a virtual screen: xvfb-run -a bash scripts/run.sh" >&2
  exit 2
fi

bash scripts/install-deps.sh

BUILD_DIR="build/run"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTICKORA_BUILD_TESTS=OFF -DTICKORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target Tickora tickora-sim

RUN_DIR="$ROOT/run"
mkdir -p "$RUN_DIR"
cp -f resources/*.png resources/*.ico "$RUN_DIR"/

SIM_OUT="$(mktemp)"
"$ROOT/$BUILD_DIR/sim/tickora-sim" --https-port 0 --stream-port 0 --log "$RUN_DIR/tickora-sim.log" > "$SIM_OUT" &
SIM_PID=$!
cleanup() {
  kill "$SIM_PID" 2>/dev/null || true
  wait "$SIM_PID" 2>/dev/null || true
  rm -f "$SIM_OUT"
}
trap cleanup EXIT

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
CA_FILE="$(sed -n 's/^ca //p' "$SIM_OUT")"
if [ -z "$HTTPS_PORT" ] || [ -z "$STREAM_PORT" ] || [ -z "$CA_FILE" ]; then
  echo "the simulated broker did not say its ports" >&2
  exit 1
fi
echo "Simulated broker: HTTPS 127.0.0.1:$HTTPS_PORT, stream 127.0.0.1:$STREAM_PORT"
echo "What it receives is traced in run/tickora-sim.log"

# Every address points at the simulated broker; its throw-away authority is
# the only one the program trusts for this run. The simulator's ports change
# from run to run, so the connection keys are rewritten each time while the
# rest of the file (window position, skin, last user) stays.
bash scripts/sim-settings.sh "$RUN_DIR/Tickora.ini" "$HTTPS_PORT" "$STREAM_PORT" "$CA_FILE"

cd "$RUN_DIR"
"$ROOT/$BUILD_DIR/app/Tickora" "$@"
