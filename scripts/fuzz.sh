#!/usr/bin/env bash
# Builds the stream decoder's libFuzzer target with clang and runs it.
#   scripts/fuzz.sh [seconds]        default 60; e.g. scripts/fuzz.sh 600
# New inputs go to build/fuzz/corpus (the saved seeds in fuzz/corpus are read,
# never written); a crash leaves its input in build/fuzz/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN="${1:-60}"
bash scripts/install-deps.sh --fuzz

BUILD_DIR="build/fuzz"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTICKORA_BUILD_TESTS=OFF -DTICKORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target tickora_stream_fuzz

mkdir -p "$BUILD_DIR/corpus"
cd "$BUILD_DIR"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
./fuzz/tickora_stream_fuzz -max_total_time="$SECONDS_TO_RUN" -print_final_stats=1 \
  -max_len=20000 corpus ../../fuzz/corpus
