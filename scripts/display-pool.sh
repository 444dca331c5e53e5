#!/usr/bin/env bash
# Runs a command beside a pool of virtual X servers (Xvfb) and stops every one
# of them when the command ends, however it ends (success, failure, Ctrl+C).
#   scripts/display-pool.sh <servers> <resource-file> <command> [arguments...]
# <resource-file> receives ctest's list of resources with one "display"
# resource per server, its id the display number; handed to
# ctest as its file of resources, it lets each GUI test have a server of its own
# (tests/CMakeLists.txt, tests/support/GuiMain.cpp). At the end the file is
# as it was before: put back when there was one, else removed.
# The servers take free display numbers themselves (-displayfd), so pools and
# xvfb-run's servers of other runs on the machine never collide, and only
# clients holding this pool's cookie (in $XAUTHORITY) may connect.
set -euo pipefail

COUNT="$1"
POOL_FILE="$2"
shift 2
SCREEN="1600x1000x24"

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tickora-displays-XXXXXX")"
SERVERS=()
stop_servers() {
  if [ ${#SERVERS[@]} -gt 0 ]; then
    kill "${SERVERS[@]}" 2>/dev/null || true
    wait "${SERVERS[@]}" 2>/dev/null || true
  fi
  SERVERS=()
  if [ -f "$WORK/previous-resources" ]; then
    mv -f "$WORK/previous-resources" "$POOL_FILE"
  else
    rm -f "$POOL_FILE"
  fi
  rm -rf "$WORK"
}
# On a signal the servers go first, then this script ends by the same signal,
# so that a calling script stops as well instead of going on to its next step.
interrupted() {
  stop_servers
  trap - "$1" EXIT
  kill -"$1" $$
}
trap stop_servers EXIT
trap 'interrupted INT' INT
trap 'interrupted TERM' TERM
trap 'interrupted HUP' HUP

# A build's own file (its one inherited display) comes back once the pool ends.
if [ -f "$POOL_FILE" ]; then
  cp -p "$POOL_FILE" "$WORK/previous-resources"
fi

export XAUTHORITY="$WORK/Xauthority"
(umask 077 && : >"$XAUTHORITY")
COOKIE="$(mcookie)"
# The servers read the cookie from this file as they start; clients look it up
# by display number, added below once each server has said its number.
xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$COOKIE"

for i in $(seq 1 "$COUNT"); do
  Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp -auth "$XAUTHORITY" \
    3>"$WORK/display-$i" 2>"$WORK/server-$i.log" &
  SERVERS+=($!)
done

DISPLAYS=()
for i in $(seq 1 "$COUNT"); do
  # A server writes its number once it accepts clients.
  for _ in $(seq 1 300); do
    [ -s "$WORK/display-$i" ] && break
    if ! kill -0 "${SERVERS[$((i - 1))]}" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  number="$(tr -dc 0-9 <"$WORK/display-$i")"
  if [ -z "$number" ]; then
    echo "X server $i of the pool did not start:" >&2
    cat "$WORK/server-$i.log" >&2
    exit 1
  fi
  xauth -q -f "$XAUTHORITY" add ":$number" MIT-MAGIC-COOKIE-1 "$COOKIE"
  DISPLAYS+=("$number")
done

{
  echo '{"version": {"major": 1, "minor": 0}, "local": [{"display": ['
  for j in "${!DISPLAYS[@]}"; do
    [ "$j" -gt 0 ] && echo ','
    echo "{\"id\": \"${DISPLAYS[$j]}\"}"
  done
  echo ']}]}'
} >"$POOL_FILE"

# Only what is handed a server uses one: a test that opens windows without
# asking ctest for a display fails instead of sharing another test's screen.
unset DISPLAY
status=0
"$@" || status=$?
exit $status
