#!/usr/bin/env bash
# Redraws docs/dependencies.svg and its source docs/dependencies.dot: the link
# graph of the project's own library and program targets (no system libraries,
# no tests, tools or benchmarks), read from CMake's graph of a configured build
# and coloured headless or GUI by scripts/check-layers.py, which also checks it.
# Run it after a change to a target's links and commit both files.
#   scripts/dependency-graph.sh [build-dir]      (default build/graph)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${1:-build/graph}"
bash scripts/install-deps.sh --graph

if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake --graphviz="$BUILD_DIR/layers/targets.dot" "$BUILD_DIR" >/dev/null
else
  cmake -S . -B "$BUILD_DIR" -G Ninja --graphviz="$BUILD_DIR/layers/targets.dot" >/dev/null
fi

# The picture is drawn even when the check fails: it is how a bad edge is found.
status=0
python3 scripts/check-layers.py --build-dir "$BUILD_DIR" --dot "$BUILD_DIR/layers/targets.dot" \
  --graph-out docs/dependencies.dot || status=$?
dot -Tsvg docs/dependencies.dot -o docs/dependencies.svg
echo "Wrote docs/dependencies.dot and docs/dependencies.svg"
exit $status
