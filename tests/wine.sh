#!/usr/bin/env bash
# The fixture "wine" of a Windows build's tests, run in the build's wine
# environment (cmake/wine.cmake).
#
# Usage: wine.sh start|end WINE WINESERVER
#   start  makes the prefix once (.made marks it whole: wineboot --init
#          also completes what an interrupted first run left), then starts
#          the server, unless a run cut short left one, and wine's system
#          processes, their output to the prefix's log: started by a
#          test's program, they would inherit its standard output and hold
#          it open after it ends. The server stays five minutes after its
#          last client, longer than any pause between the tests.
#   end    ends the server sooner, with every process it still has (a
#          program a killed test left running, the system processes).
set -uo pipefail
step=$1 wine=$2 wineserver=$3
if [ "$step" = end ]; then
  "$wineserver" -k 2>/dev/null
  exec "$wineserver" -w
fi
mkdir -p "$HOME" "$TMPDIR" || exit
{
  [ -e "$WINEPREFIX/.made" ] ||
    { "$wine" wineboot --init && "$wineserver" -w && : >"$WINEPREFIX/.made"; } &&
    if "$wineserver" -p300; then "$wine" wineboot; fi
} </dev/null >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log"; exit 1; }
