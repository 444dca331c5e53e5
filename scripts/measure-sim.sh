# Sourced by the measuring scripts (measure-login.sh, measure-live.sh) after
# they set ROOT and BUILD_DIR: builds Tickora and tickora-sim, makes the
# temporary folder WORK (removed at exit with the simulator and APP_PID),
# and start_sim runs the simulator with the arguments given, setting
# SIM_PID, HTTPS_PORT, STREAM_PORT, CONTROL_PORT and CA_FILE.
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTICKORA_BUILD_TESTS=OFF -DTICKORA_BUILD_BENCH=OFF >/dev/null
fi
# Three jobs at most: the machine is shared with other builds while it measures.
cmake --build "$BUILD_DIR" -j "${JOBS:-3}" --target Tickora tickora-sim >/dev/null

WORK="$(mktemp -d)"
SIM_PID=""
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

start_sim() {
  "$ROOT/$BUILD_DIR/sim/tickora-sim" --https-port 0 --stream-port 0 "$@" > "$WORK/sim.out" &
  SIM_PID=$!
  for _ in $(seq 1 100); do
    grep -q '^ready$' "$WORK/sim.out" && break
    kill -0 "$SIM_PID" 2>/dev/null || { echo "the simulated broker did not start" >&2; exit 1; }
    sleep 0.1
  done
  HTTPS_PORT="$(sed -n 's/^https 127.0.0.1:\([0-9]*\)$/\1/p' "$WORK/sim.out")"
  STREAM_PORT="$(sed -n 's/^stream 127.0.0.1:\([0-9]*\)$/\1/p' "$WORK/sim.out")"
  CONTROL_PORT="$(sed -n 's/^control 127.0.0.1:\([0-9]*\)$/\1/p' "$WORK/sim.out")"
  CA_FILE="$(sed -n 's/^ca //p' "$WORK/sim.out")"
}
