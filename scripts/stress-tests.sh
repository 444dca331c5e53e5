#!/usr/bin/env bash
# Runs every test while every core is kept busy by a CPU burner: the suite
# must hold on a loaded machine, and this is how to see that it does.
#   scripts/stress-tests.sh [rounds]             default 3 rounds, plain build
#   scripts/stress-tests.sh 3 --sanitize thread  extra arguments go to scripts/test.sh
#   scripts/stress-tests.sh 3 --one-display      the GUI tests take turns on one
#                                                X server (xvfb-run), as a plain
#                                                `xvfb-run -a ctest` runs them
# The burners are bounded in time (STRESS_LIMIT seconds each round, default
# 3600) and stopped when the round ends or the script is interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

ROUNDS="${1:-3}"
[ $# -gt 0 ] && shift
LIMIT="${STRESS_LIMIT:-3600}"
ONE_DISPLAY=0
if [ "${1:-}" = --one-display ]; then
  ONE_DISPLAY=1
  shift
fi
# The folder scripts/test.sh builds in for these arguments (--build-dir
# before the one --sanitize names, wherever each stands).
BUILD_DIR="build/test"
GIVEN_DIR=""
args=("$@")
for i in "${!args[@]}"; do
  case "${args[$i]}" in
    --sanitize) BUILD_DIR="build/test-${args[$((i + 1))]//,/-}" ;;
    --build-dir) GIVEN_DIR="${args[$((i + 1))]}" ;;
  esac
done
BUILD_DIR="${GIVEN_DIR:-$BUILD_DIR}"

# Build (and list the tests) before any burner runs: the load is for the tests.
bash scripts/test.sh "$@" -- -N >/dev/null

BURNERS=()
stop_burners() {
  if [ ${#BURNERS[@]} -gt 0 ]; then
    kill "${BURNERS[@]}" 2>/dev/null || true
    wait "${BURNERS[@]}" 2>/dev/null || true
  fi
  BURNERS=()
}
trap stop_burners EXIT INT TERM

for round in $(seq 1 "$ROUNDS"); do
  for _ in $(seq 1 "$(nproc)"); do
    timeout "$LIMIT" yes >/dev/null &
    BURNERS+=($!)
  done
  echo "stress round $round of $ROUNDS: $(nproc) burners, load $(cut -d' ' -f1-3 /proc/loadavg)"
  status=0
  if [ "$ONE_DISPLAY" = 1 ]; then
    (source scripts/sanitizer-options.sh && cd "$BUILD_DIR" &&
      xvfb-run -a -s "-screen 0 1600x1000x24" ctest --output-on-failure -j "$(($(nproc) * 2))") || status=$?
  else
    bash scripts/test.sh "$@" || status=$?
  fi
  stop_burners
  if [ "$status" -ne 0 ]; then
    echo "stress round $round failed"
    exit "$status"
  fi
done
echo "all $ROUNDS stress rounds passed"
