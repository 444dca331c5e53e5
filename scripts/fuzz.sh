#!/usr/bin/env bash
# Builds a libFuzzer target with clang and runs it.
#   scripts/fuzz.sh [seconds] [target]   default 60 and "stream"; e.g. scripts/fuzz.sh 600 accountdata
# Targets: "stream" (the stream decoder), "history" (the history replies'
# readers), "watchlist" (the watch lists' readers), "accountdata" (the
# account-report readers), "research" (the research lists' reader),
# "heldorders" (the GTC and trailing order lists' merges), "ranking" (the
# broker ranking of a past day), "pnl" (the profit-and-loss replies'
# readers), "fundhistory" (the fund-activity reader), "bonds" (the bond
# service's replies, the fund product list and account lists). New inputs go to
# build/fuzz/corpus-<target> (the saved seeds are read, never written); a crash leaves its input in build/fuzz/ and fails
# the run. Keep a find worth keeping in the target's saved corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN="${1:-60}"
TARGET="${2:-stream}"
case "$TARGET" in
  stream) SEEDS=(../../fuzz/corpus); MAX_LEN=20000 ;;
  history) SEEDS=(../../fuzz/history-corpus); MAX_LEN=4000 ;;
  pnl) SEEDS=(../../fuzz/pnl-corpus); MAX_LEN=4000 ;;
  fundhistory) SEEDS=(../../fuzz/fundhistory-corpus); MAX_LEN=4000 ;;
  watchlist) SEEDS=(../../fuzz/watchlist-corpus); MAX_LEN=4000 ;;
  accountdata) SEEDS=(../../fuzz/accountdata-corpus ../../tests/data/accountdata); MAX_LEN=4000 ;;
  research) SEEDS=(../../fuzz/research-corpus ../../sim/data/research); MAX_LEN=4000 ;;
  heldorders) SEEDS=(../../fuzz/heldorders-corpus ../../tests/data/heldorders); MAX_LEN=4000 ;;
  ranking) SEEDS=(../../fuzz/ranking-corpus); MAX_LEN=4000 ;;
  bonds) SEEDS=(../../fuzz/bonds-corpus ../../tests/data/bonds); MAX_LEN=4000 ;;
  *) echo "unknown target: $TARGET" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh --fuzz

BUILD_DIR="build/fuzz"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTICKORA_BUILD_TESTS=OFF -DTICKORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target "tickora_${TARGET}_fuzz"

mkdir -p "$BUILD_DIR/corpus-$TARGET"
cd "$BUILD_DIR"
# RapidJSON's own stack trips one check the suppressions name.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$PWD/../../fuzz/ubsan.supp}"
"./fuzz/tickora_${TARGET}_fuzz" -max_total_time="$SECONDS_TO_RUN" -print_final_stats=1 \
  -max_len="$MAX_LEN" "corpus-$TARGET" "${SEEDS[@]}"
