#!/usr/bin/env bash
# The stream guard: how much longer the engine thread takes for a busy
# market's records from the received bytes into the tables than the
# receiver's inflate of the same records alone (tickora_bench's
# BM_QuotesAndTradesIntoTheTables against BM_ReceiverInflateOfTheSameRecords,
# items per second of processor time).
#   bash scripts/measure-stream-guard.sh           15 runs of each, build/release
#   bash scripts/measure-stream-guard.sh 25        25 runs of each
#   BUILD_DIR=build/dev bash scripts/measure-stream-guard.sh
#   CPU=5 bash scripts/measure-stream-guard.sh     on core 5 (any core by default)
#   BENCH=/tmp/old/tickora_bench bash scripts/measure-stream-guard.sh   another build
# The runs of the two take turns in a random order, so that a load that comes
# and goes on a shared machine falls on both alike; the ratio is given both
# as that of the medians and as the median of each round's own ratio. Build the folder as Release with TICKORA_BUILD_BENCH=ON first.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-15}"
BUILD_DIR="${BUILD_DIR:-build/release}"
BENCH="${BENCH:-$BUILD_DIR/bench/tickora_bench}"
if [ ! -x "$BENCH" ]; then
  echo "no $BENCH: build the benchmarks first (ninja -C $BUILD_DIR tickora_bench)" >&2
  exit 1
fi
PIN=()
if [ -n "${CPU:-}" ]; then
  PIN=(taskset -c "$CPU")
fi

OUT="$(mktemp)"
trap 'rm -f "$OUT"' EXIT
LOAD_BEFORE="$(cut -d' ' -f1-3 /proc/loadavg)"
"${PIN[@]}" "$BENCH" \
  --benchmark_filter='^BM_(QuotesAndTradesIntoTheTables|ReceiverInflateOfTheSameRecords)$' \
  --benchmark_repetitions="$RUNS" --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.3 --benchmark_format=json --benchmark_out="$OUT" \
  --benchmark_out_format=json >/dev/null
LOAD_AFTER="$(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$OUT" "$LOAD_BEFORE" "$LOAD_AFTER" <<'EOF'
import json
import statistics
import sys

report = json.load(open(sys.argv[1]))
rates = {}
rounds = {}
for run in report["benchmarks"]:
    if run.get("run_type") == "iteration":
        rates.setdefault(run["run_name"], []).append(run["items_per_second"])
        rounds.setdefault(run["repetition_index"], {})[run["run_name"]] = run["items_per_second"]
tables = rates["BM_QuotesAndTradesIntoTheTables"]
inflate = rates["BM_ReceiverInflateOfTheSameRecords"]


def spread(values):
    quartiles = statistics.quantiles(values, n=4)
    return f"median {statistics.median(values) / 1e3:8.1f}k items/s, quartiles {quartiles[0] / 1e3:.1f}k..{quartiles[2] / 1e3:.1f}k"


print(f"load before {sys.argv[2]}, after {sys.argv[3]}; {len(tables)} runs of each")
print(f"bytes -> tables   {spread(tables)}")
print(f"receiver inflate  {spread(inflate)}")
print(f"guard ratio (inflate / tables, medians): {statistics.median(inflate) / statistics.median(tables):.2f}")
# Each round runs both once, one right after the other: its own ratio is
# spared most of a load that changes from one round to the next.
paired = [r["BM_ReceiverInflateOfTheSameRecords"] / r["BM_QuotesAndTradesIntoTheTables"] for r in rounds.values()]
quartiles = statistics.quantiles(paired, n=4)
print(f"guard ratio of each round: median {statistics.median(paired):.2f}, quartiles {quartiles[0]:.2f}..{quartiles[2]:.2f}")
EOF
