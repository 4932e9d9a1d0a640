#!/usr/bin/env bash
# A manual page as man reads it: not one warning.
# Usage: manual_warnings.sh MAN PAGE
set -uo pipefail
warnings=$("$1" --warnings -E UTF-8 -l "$2" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
