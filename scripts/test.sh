#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
#   scripts/test.sh                      plain build (build/test)
#   scripts/test.sh --sanitize address,undefined   (build/test-address-undefined)
#   scripts/test.sh --sanitize thread
#   --build-dir DIR   build there instead (e.g. a fresh folder to time a cold build)
#   --jobs N          compile jobs; default: the CPUs this process may use
#                     (nproc honours taskset and the container's CPU set)
#   --test-jobs N     test jobs (and X servers); default: twice the compile jobs and two
#   --bench           adds the Release build of every target without batches
#                     and the benchmarks' run (CI, where CI=true, always does;
#                     --no-bench leaves it out there too)
#   --fuzz            adds the fuzz targets' clang build (CI always does;
#                     --no-fuzz leaves it out there too)
# Extra arguments after -- go to ctest (e.g. -- -R DataTable).
# Each step prints how long it took, so CI logs show where the time goes.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"

SANITIZE=""
BUILD_DIR=""
JOBS=""
TEST_JOBS=""
BENCH=0
FUZZ=0
if [ "${CI:-}" = true ]; then
  BENCH=1
  FUZZ=1
fi
CTEST_ARGS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) SANITIZE="$2"; shift 2 ;;
    --build-dir) BUILD_DIR="$2"; shift 2 ;;
    --jobs) JOBS="$2"; shift 2 ;;
    --test-jobs) TEST_JOBS="$2"; shift 2 ;;
    --bench) BENCH=1; shift ;;
    --no-bench) BENCH=0; shift ;;
    --fuzz) FUZZ=1; shift ;;
    --no-fuzz) FUZZ=0; shift ;;
    --) shift; CTEST_ARGS=("$@"); break ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

if [ -z "$BUILD_DIR" ]; then
  BUILD_DIR="build/test"
  if [ -n "$SANITIZE" ]; then
    BUILD_DIR="build/test-${SANITIZE//,/-}"
  fi
fi
JOBS="${JOBS:-$(nproc)}"
# A GUI test spends much of its time waiting for its X server, its window
# manager and the simulated broker: twice as many test jobs as CPUs keeps
# the CPUs busy (on two cores the test step took about half as long), and two
# more fill what that still leaves idle on a small machine (on two cores four
# jobs kept them 85% busy, six 95%, the step a seventh shorter).
TEST_JOBS="${TEST_JOBS:-$((JOBS * 2 + 2))}"

# The CPU seconds (user and system) of every process this script has waited
# for: beside the wall time it tells a step that waits (the tests, on their X
# servers and the simulator) from one that keeps every core busy (a build).
# SELF is the shell whose children count: the script, or the low-priority
# shell below that keeps its own steps.
SELF=$$
children_cpu() {
  # Fields 16 and 17 of the shell's own stat line (after the parenthesised
  # name): its waited-for children's user and system time, in clock ticks.
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%d", ($14 + $15) / hz }' "/proc/$SELF/stat"
}
step_start=$SECONDS
step_cpu=$(children_cpu)
step_done() {
  local cpu
  cpu=$(children_cpu)
  echo "== $1: $((SECONDS - step_start)) s, CPU $((cpu - step_cpu)) s"
  step_start=$SECONDS
  step_cpu=$cpu
}

bash scripts/install-deps.sh --test
step_done "dependencies"

bash scripts/check-format.sh
# A renamed or removed file must not leave a dead reference in the documents.
python3 scripts/check-doc-links.py
step_done "format and document checks"

# The benchmarks are built once: in the Release build when it runs (below,
# where they also run), else here. The tests use none of them; configured
# here all the same, their headers are checked with their own flags.
BENCH_IN_ALL=ON
if [ "$BENCH" = 1 ]; then
  BENCH_IN_ALL=OFF
fi

# Warnings are errors wherever the project checks itself; a plain configure
# only shows them (cmake/Warnings.cmake).
# lld links the test executables (each with its line tables, some of them a few
# hundred MB) in a third of GNU ld's time (cmake/BuildSpeed.cmake).
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTICKORA_WERROR=ON \
  -DTICKORA_SANITIZE="$SANITIZE" -DTICKORA_BUILD_TESTS=ON -DTICKORA_BUILD_BENCH=ON -DTICKORA_BENCH_IN_ALL="$BENCH_IN_ALL" -DTICKORA_UNITY_BUILD=ON \
  -DTICKORA_LINKER=lld \
  --graphviz="$BUILD_DIR/layers/targets.dot" >/dev/null
# CMake links a cycle of static libraries and lets a headless library include a
# window's header; the layer check refuses both before anything is compiled.
python3 scripts/check-layers.py --build-dir "$BUILD_DIR" --dot "$BUILD_DIR/layers/targets.dot"
step_done "configure and layer check"
# The header check, the Release build and the fuzz build only compile and
# need nothing of the sanitized build. They run beside it and the tests at the
# lowest priority, so they take only the CPU time those leave idle (the
# build's last links, the tests' waits on their X servers and the simulator:
# on two cores the test step had kept them 93% busy, the build 99%), and the
# script waits for them at the end; their output comes after the tests', each
# step's time counted from when it started.
BESIDE_LOG="$(cd "$BUILD_DIR" && pwd)/beside.log"
beside() {
  SELF=$BASHPID
  step_start=$SECONDS
  step_cpu=$(children_cpu)
  local failed=0
  # Unity batches and precompiled headers hide a header that does not include
  # what it uses; compiled alone, without either, it fails here (CONTRIBUTING.md,
  # "Checks that run before or beside the build").
  python3 scripts/check-headers.py --build-dir "$BUILD_DIR" --jobs "$JOBS" || failed=1
  step_done "header check (beside)"

  # Every program and library (benchmarks included, tests not) as the
  # optimiser builds them for a user's Release configure: at -O3 g++ warns of
  # things the other builds do not (some of them false alarms, which must be
  # written around the day they appear, or a user's build of the next release
  # shows them). In unity batches, as the sanitized build: each source
  # compiled alone optimised again every inline function of the headers it
  # shares with the others, and took the build 2.4 times the CPU time (its
  # sources compile alone in every developer's build, build/dev). The tests as
  # well would add about as much again to CI's time. Then the headless
  # benchmarks, each run once for a moment: they must keep compiling and
  # running; their figures are not checked.
  if [ "$BENCH" = 1 ]; then
    local bench_dir="build/bench-release"
    if cmake -S . -B "$bench_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTICKORA_SANITIZE= -DTICKORA_WERROR=ON \
      -DTICKORA_BUILD_TESTS=OFF -DTICKORA_BUILD_BENCH=ON -DTICKORA_UNITY_BUILD=ON >/dev/null &&
      cmake --build "$bench_dir" -j "$JOBS"; then
      "$bench_dir/bench/tickora_bench" --benchmark_min_time=0.001 || failed=1
    else
      failed=1
    fi
    step_done "Release build of every target and benchmarks (beside)"
  fi

  # The fuzz targets compile with clang only (the suite replays their corpora
  # with g++): a clang-only error shows here the day it is written.
  if [ "$FUZZ" = 1 ]; then
    bash scripts/fuzz.sh --build-only --jobs "$JOBS" --build-dir build/fuzz-check || failed=1
    step_done "fuzz targets, clang build (beside)"
  fi
  return $failed
}
# Its own process group (set -m), so that the script's end stops all of it.
set -m
(
  # Its commands stay in its group, as a script's do.
  set +m
  renice -n 19 -p "$BASHPID" >/dev/null
  beside
) </dev/null >"$BESIDE_LOG" 2>&1 &
BESIDE_PID=$!
set +m
trap 'kill -- -"$BESIDE_PID" 2>/dev/null || true' EXIT
cmake --build "$BUILD_DIR" -j "$JOBS"
step_done "build"

# The sanitizers' options and suppressions (scripts/sanitizer-options.sh).
source scripts/sanitizer-options.sh

# GUI tests open real windows: one X server per test job, and ctest hands each
# GUI test a server to itself (scripts/display-pool.sh stops them all at the end).
# ctest reads the servers from the build's displays.json (CMakeLists.txt),
# which the pool fills while it runs.
status=0
POOL_FILE="$(cd "$BUILD_DIR" && pwd)/displays.json"
run_tests() {
  (cd "$BUILD_DIR" && bash "$ROOT/scripts/display-pool.sh" "$TEST_JOBS" "$POOL_FILE" \
    ctest --output-on-failure -j "$TEST_JOBS" "$@")
}
run_tests "${CTEST_ARGS[@]}" || status=$?
if [ "$status" -ne 0 ] && [[ "$SANITIZE" == *address* || "$SANITIZE" == *undefined* ]] &&
  [[ "$ASAN_OPTIONS:$LSAN_OPTIONS" == *symbolize=0* ]] && [ -f "$BUILD_DIR/Testing/Temporary/LastTestsFailed.log" ]; then
  echo "== the failed tests once more, their reports' frames named (the verdict above stands)"
  ASAN_OPTIONS="${ASAN_OPTIONS//symbolize=0/symbolize=1}" LSAN_OPTIONS="${LSAN_OPTIONS//symbolize=0/symbolize=1}" \
    run_tests --rerun-failed || true
fi
step_done "tests"

# What ran beside: its output, then the wait for what is left of it.
beside_status=0
wait "$BESIDE_PID" || beside_status=$?
trap - EXIT
cat "$BESIDE_LOG"
if [ "$beside_status" -ne 0 ]; then
  echo "== the header check, Release or fuzz build failed (above)" >&2
  status=1
fi
step_done "the rest of the header check, Release and fuzz builds"
exit $status
