#!/usr/bin/env bash
# The build installed as a distribution's package build installs it, into
# a DESTDIR under /usr: the installed program runs through a whole session
# on its own, with nothing of the build folder (a library the install left
# out would stop it).
#
# Usage: install.sh CMAKE BUILD SESSION WORK
#   SESSION  sessions/NAME: NAME.in piped to the installed program must
#            give NAME.out
#   WORK     a folder of the test's own (emptied first)
set -euo pipefail
cmake=$1 build=$2 session=$3 work=$4
rm -rf "$work"
DESTDIR=$work/staging "$cmake" --install "$build" --prefix /usr >/dev/null
"$cmake" -DPROGRAM="$work/staging/usr/bin/ruxo" -DINPUT="$session.in" \
  -DEXPECTED="$session.out" -DACTUAL="$work/session.actual" \
  -P "$(dirname "$0")/run_session.cmake" ||
  { echo "The program installed into a DESTDIR failed the session $session"; exit 1; }
