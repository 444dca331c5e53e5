#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them.
#   scripts/fuzz.sh [seconds] [target]   one target, default 60 s and "stream"
#                                        (e.g. scripts/fuzz.sh 600 accountdata)
#   scripts/fuzz.sh [seconds] all        every target in turn, that long each
#   scripts/fuzz.sh --list               the targets' names
#   scripts/fuzz.sh --build-only         builds every target, runs none (CI)
# Options, before the rest:
#   --jobs N         compile jobs (default: the CPUs this process may use)
#   --build-dir DIR  build there (default build/fuzz)
# The targets are those fuzz/CMakeLists.txt declares, each with its saved
# corpus folders and longest input. New inputs go to
# <build dir>/corpus-<target> (the saved seeds are read, never written); a
# crash leaves its input in the build folder and fails the run (with "all",
# after the other targets have had their turn). Keep a find worth keeping in
# the target's saved corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"

JOBS="$(nproc)"
BUILD_DIR="build/fuzz"
BUILD_ONLY=0
LIST=0
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) JOBS="$2"; shift 2 ;;
    --build-dir) BUILD_DIR="$2"; shift 2 ;;
    --build-only) BUILD_ONLY=1; shift ;;
    --list) LIST=1; shift ;;
    *) break ;;
  esac
done
SECONDS_TO_RUN="${1:-60}"
TARGET="${2:-stream}"

bash scripts/install-deps.sh --fuzz
# A run builds only what it fuzzes, without the tests. The build for CI
# (--build-only) only has to show that every target compiles: unoptimised,
# without debug information and in unity batches (the header check finds
# what batches hide), it takes a fraction of the time; warnings are errors
# there, as in the project's other checks.
if [ "$BUILD_ONLY" = 1 ]; then
  BUILD=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0
         -DTICKORA_WERROR=ON -DTICKORA_UNITY_BUILD=ON)
else
  BUILD=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTICKORA_WERROR=OFF -DTICKORA_UNITY_BUILD=OFF)
fi
cmake -S . -B "$BUILD_DIR" -G Ninja "${BUILD[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTICKORA_BUILD_TESTS=OFF -DTICKORA_BUILD_BENCH=OFF -DTICKORA_SANITIZE= >/dev/null
BUILD_DIR="$(cd "$BUILD_DIR" && pwd)"

# name, longest input, corpus folders: one line per target.
declare -A MAX_LEN SEEDS
NAMES=()
while read -r name max folders; do
  [ -n "$name" ] || continue
  NAMES+=("$name")
  MAX_LEN[$name]="$max"
  SEEDS[$name]="$folders"
done <"$BUILD_DIR/fuzz/targets.txt"

if [ "$LIST" = 1 ]; then
  printf '%s\n' "${NAMES[@]}"
  exit 0
fi
if [ "$BUILD_ONLY" = 1 ]; then
  RUN=("${NAMES[@]}")
elif [ "$TARGET" = all ]; then
  RUN=("${NAMES[@]}")
elif [ -n "${MAX_LEN[$TARGET]:-}" ]; then
  RUN=("$TARGET")
else
  echo "unknown target: $TARGET (known: ${NAMES[*]})" >&2
  exit 2
fi
TARGETS=()
for name in "${RUN[@]}"; do
  TARGETS+=("tickora_${name}_fuzz")
done
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${TARGETS[@]}"
[ "$BUILD_ONLY" = 1 ] && exit 0

cd "$BUILD_DIR"
# RapidJSON's own stack trips one check the suppressions name.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$ROOT/fuzz/ubsan.supp}"
status=0
failed=()
for name in "${RUN[@]}"; do
  mkdir -p "corpus-$name"
  read -r -a seeds <<<"${SEEDS[$name]}"
  echo "== fuzzing $name for $SECONDS_TO_RUN s"
  "./fuzz/tickora_${name}_fuzz" -max_total_time="$SECONDS_TO_RUN" -print_final_stats=1 \
    -max_len="${MAX_LEN[$name]}" "corpus-$name" "${seeds[@]}" || { status=1; failed+=("$name"); }
done
if [ "$status" -ne 0 ]; then
  echo "failed: ${failed[*]}" >&2
fi
exit $status
