#!/usr/bin/env bash
# Checks every tracked .cpp and .h against the repository's .clang-format and
# names the files that differ; scripts/test.sh (so CI) runs it before building.
#   bash scripts/check-format.sh         check, fail on a difference
#   bash scripts/check-format.sh --fix   format those files in place
# The formatting is that of Debian 12's clang-format (14), which
# scripts/install-deps.sh installs; another version may place a few things
# differently, so a check that fails elsewhere is settled with that one.
set -euo pipefail
cd "$(dirname "$0")/.."

FIX=0
case "${1:-}" in
  "") ;;
  --fix) FIX=1 ;;
  *) echo "unknown argument: $1" >&2; exit 2 ;;
esac

CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "check-format: $CLANG_FORMAT not found (bash scripts/install-deps.sh installs it)" >&2
  exit 2
fi

if [ $FIX -eq 1 ]; then
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 50 -P "$(nproc)" "$CLANG_FORMAT" -i
  exit 0
fi

# --dry-run names each place that would change as "file:line:col: error: ...";
# a failure with no such line (a broken .clang-format, say) is shown whole.
status=0
out="$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -r -n 50 -P "$(nproc)" "$CLANG_FORMAT" --dry-run --Werror 2>&1)" || status=$?
files="$(grep -oP '^.+?(?=:\d+:\d+: error: code should be clang-formatted)' <<<"$out" | sort -u || true)"

if [ -n "$files" ]; then
  echo "check-format: these files differ from .clang-format ($("$CLANG_FORMAT" --version)):"
  sed 's/^/  /' <<<"$files"
  echo "Format them with: clang-format -i <file>   (or bash scripts/check-format.sh --fix)"
  exit 1
fi
if [ $status -ne 0 ]; then
  echo "check-format: $CLANG_FORMAT failed:" >&2
  echo "$out" >&2
  exit 1
fi
echo "check-format: $(git ls-files -- '*.cpp' '*.h' | wc -l) files match .clang-format"
