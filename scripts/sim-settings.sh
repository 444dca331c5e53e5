#!/usr/bin/env bash
# Points a Tickora.ini at a running simulated broker:
#   scripts/sim-settings.sh FILE HTTPS_PORT STREAM_PORT CA_FILE [UPDATE_PORT]
# The connection keys are replaced; every other line of the file stays. A new
# file also gets the demo user as the default user. With UPDATE_PORT the
# launcher's update keys point at the broker's update server too.
set -euo pipefail
FILE="$1" HTTPS_PORT="$2" STREAM_PORT="$3" CA_FILE="$4" UPDATE_PORT="${5:-}"

NEW_FILE=0
[ -f "$FILE" ] || { NEW_FILE=1; : > "$FILE"; }

KEYS="Server=127.0.0.1
SecurePort=$HTTPS_PORT
DefaultHttpsPort=$HTTPS_PORT
StreamServer=127.0.0.1
StreamPort=$STREAM_PORT
CABundle=$CA_FILE
BannerListURL=https://127.0.0.1:$HTTPS_PORT/banners/tikopro3desktop.json
ChartHost=127.0.0.1:$HTTPS_PORT
PNServer=https://127.0.0.1:$HTTPS_PORT
FinanceReportServerBase=https://127.0.0.1:$HTTPS_PORT/api/v1/financereport
CompanyProfileServer=https://127.0.0.1:$HTTPS_PORT/api/v1/corporate/profile
CorpActionServer=https://127.0.0.1:$HTTPS_PORT/api/v1/corporate/actions
TaxReportServer=https://127.0.0.1:$HTTPS_PORT/api/v1/TaxReport"
if [ -n "$UPDATE_PORT" ]; then
  KEYS="$KEYS
UpdateServer=127.0.0.1
Port=$UPDATE_PORT
UpdateURL=/tk2/Updater/Tickora"
fi
if [ "$NEW_FILE" = 1 ]; then
  KEYS="$KEYS
DefaultUser=demo01"
fi

TMP="$(mktemp "$FILE.XXXXXX")"
awk -v keys="$KEYS" '
  BEGIN {
    n = split(keys, lines, "\n")
    for (i = 1; i <= n; i++) { split(lines[i], kv, "="); managed[kv[1]] = 1 }
  }
  /^\[/ {
    group = $0
    print
    if (group == "[Connection]") { print keys; seen = 1 }
    next
  }
  {
    if (group == "[Connection]") {
      key = $0; sub(/=.*/, "", key)
      if (key in managed) next
    }
    print
  }
  END { if (!seen) { print "[Connection]"; print keys } }
' "$FILE" > "$TMP"
mv "$TMP" "$FILE"
