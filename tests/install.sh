#!/usr/bin/env bash
# The build installed as a packager and a user install it, under a umask
# that keeps everything private (077):
# - into a DESTDIR under /usr, as a distribution's package build does: the
#   installed program runs through a whole session on its own, with
#   nothing of the build folder (a library the install left out would
#   stop it), and every folder of the tree is 0755, as a package wants;
# - straight into a prefix whose folders are there already, as
#   /usr/local is (2775, group staff, on a Debian system that has
#   /etc/staff-group-for-usr-local): their modes are left as they were.
#
# Usage: install.sh CMAKE BUILD SESSION WORK
#   SESSION  sessions/NAME: NAME.in piped to the installed program must
#            give NAME.out
#   WORK     a folder of the test's own (emptied first)
set -euo pipefail
cmake=$1 build=$2 session=$3 work=$4
rm -rf "$work"
mkdir -p "$work/prefix/bin" "$work/prefix/share"
chmod 2775 "$work/prefix/bin" "$work/prefix/share"
status=0

umask 077
DESTDIR=$work/staging "$cmake" --install "$build" --prefix /usr >/dev/null
"$cmake" -DPROGRAM="$work/staging/usr/bin/ruxo" -DINPUT="$session.in" \
  -DEXPECTED="$session.out" -DACTUAL="$work/session.actual" \
  -P "$(dirname "$0")/run_session.cmake" ||
  { echo "The program installed into a DESTDIR failed the session $session"; status=1; }
narrow=$(find "$work/staging" -mindepth 1 -type d ! -perm 0755 -printf '%m %P\n')
if [ -n "$narrow" ]; then
  printf 'Installed to a DESTDIR, folders not 0755:\n%s\n' "$narrow"
  status=1
fi

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
for folder in bin share; do
  mode=$(stat -c %a "$work/prefix/$folder")
  if [ "$mode" != 2775 ]; then
    echo "Installed into a prefix, its folder $folder went from 2775 to $mode"
    status=1
  fi
done
exit "$status"
