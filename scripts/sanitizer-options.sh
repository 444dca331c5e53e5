# Sourced by scripts/test.sh and scripts/stress-tests.sh: the options every
# sanitized test runs with, each kept where the caller has set it already.
# The suppression files name only the GUI stack's own caches and its
# uninstrumented locking (GTK, glib, fontconfig), glibc's time-zone lock and
# the simulator's HTTP library, never our code.
#
# The address and undefined-behaviour reports give each frame's module and
# offset, unnamed: LeakSanitizer matches every leak's allocation against the
# suppressions frame by frame, and the first frame (the allocator itself)
# matches no library, so a process that has a leak to suppress starts the
# symbolizer to name it. Every GUI test has one (the GUI stack's caches):
# half a second each, on two cores minutes of the step. The tests that fail
# run once more with named frames, for a report a person can read.
SUPP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/support"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:symbolize=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$SUPP/lsan.supp:print_suppressions=0:symbolize=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$SUPP/tsan.supp:halt_on_error=1:second_deadlock_stack=1}"
