#!/usr/bin/env bash
# Makes the wine prefix WINEPREFIX ready for tests, before the first of
# them, and leaves its server running until it is stopped (wineserver -k).
#
# Usage: wine_prefix.sh WINE LOG
#   WINE  the wine loader
#   LOG   where wine's own messages go; shown when the prefix cannot be made
#
# Each step mends a way tests failed without it:
# - the prefix is made here, not by the tests' first runs of wine, which
#   would race to make it and write wine's messages on their standard error;
# - the server is started persistent once the prefix exists (it cannot be
#   before), so that it does not exit between two tests, while a third
#   connects;
# - the system processes (services.exe and the rest) are started here, with
#   their output to LOG: started by a test's program, they would inherit its
#   standard output and error and hold them open, and a test reading them to
#   their end would wait for its time-out.
set -euo pipefail
wine=$1 log=$2
wineserver=${wine%/*}/wineserver

mkdir -p "$(dirname "$WINEPREFIX")" "$(dirname "$log")"
boot() {
  "$wine" wineboot "$@" </dev/null >>"$log" 2>&1 || {
    cat "$log" >&2
    echo "wineboot $* failed in $WINEPREFIX" >&2
    exit 1
  }
}
: >"$log"
boot --init
"$wineserver" -w
"$wineserver" -p
boot
