#!/usr/bin/env bash
# The folders of an install, under a umask that keeps everything private
# (077): an install to a DESTDIR, a tree of the package's own, has every
# folder 0755, as a package wants them; an install straight into a prefix
# leaves the modes of the folders already there as they were (Debian's
# /usr/local/bin is 2775, group staff).
#
# Usage: install_modes.sh CMAKE BUILD WORK
#   WORK  a folder of the test's own (emptied first)
set -euo pipefail
cmake=$1 build=$2 work=$3
rm -rf "$work"
mkdir -p "$work/prefix/bin" "$work/prefix/share"
chmod 2775 "$work/prefix/bin" "$work/prefix/share"
status=0

umask 077
DESTDIR=$work/staging "$cmake" --install "$build" --prefix /usr >/dev/null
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
