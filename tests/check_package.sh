#!/usr/bin/env bash
# Checks a package the release made, as its users and packagers meet it:
# unpacked as it installs, what it holds and the modes of its files, the
# program inside it run through a whole session (run_package.cmake); and,
# by kind, lintian and hardening-check (deb), the program's file as
# Windows reads it (zip), the installer installed, upgraded and removed
# under wine (msi). script/test runs it on what each stage made.
#
# Usage: check_package.sh deb|tgz|zip|msi FOLDER BUILD WORK
#   FOLDER  where the package was made; for deb, the .changes beside it
#   BUILD   the build folder the package was made from, tested: its cache
#           gives the version, the maker, its source and how Windows
#           programs run, its tests/sessions the transcripts as that build
#           plays them
#   WORK    a folder of the check's own (emptied first)
set -euo pipefail
kind=$1 folder=$(realpath "$2") build=$(realpath "$3") work=$(realpath -m "$4")
tests=$(cd "$(dirname "$0")" && pwd)
cached() {
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
session=$build/tests/sessions/inch_then_metric
unpack=(cmake -DPACKAGES="$folder" -DKIND="${kind^^}" -DWORK="$work" -DSESSION="$session"
        -DDPKG_DEB=dpkg-deb -DREADELF=readelf)
version=$(cached CMAKE_PROJECT_VERSION) maker=$(cached RUXO_MAKER)
source=$(cached CMAKE_HOME_DIRECTORY)

case $kind in
  deb)
    "${unpack[@]}" -DHARDENED=ON -P "$tests/run_package.cmake"
    # No error, no warning and no hardening tag (informational tags shown
    # too, for the hardening ones among them); lintian leaves a file of
    # its own in its temporary folder.
    mkdir -p "$work/lintian"
    report=$(TMPDIR=$work/lintian lintian --fail-on error,warning --display-info \
      "$folder"/*.changes 2>&1) || { echo "$report"; exit 1; }
    echo "$report"
    ! grep -q ': hardening-' <<<"$report"
    # Two checks cannot be judged on this program: see HACKING.md,
    # Hardened programs.
    hardening-check --nofortify --nocfprotection "$work/root/usr/bin/ruxo"
    # Every package that the build's tools and libraries come from (the
    # paths in its CMake cache) is essential, build-essential or needed by
    # debian/control's Build-Depends.
    needed=$({
      dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2 == "yes" { print $1 }'
      sed -n 's/^Build-Depends: //p' "$source/debian/control" | tr ',' '\n' |
        sed 's/^ *//; s/[ (<].*//; s/^debhelper-compat$/debhelper/' |
        xargs apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
          --no-breaks --no-replaces --no-enhances build-essential | grep -v '^[ <]'
    } | sort -u)
    missing=$(sed -n 's/^[A-Za-z_]*:[A-Z]*=\(\/[^/]*\/[^/]*\/[^;]*\)$/\1/p' \
      "$build/CMakeCache.txt" | sort -u | while read -r path; do
        # The build's own files have none, a folder may have several, and
        # /bin's files are named there.
        owners=$({ dpkg -S "$(realpath "$path")" || dpkg -S "${path#/usr}"; } 2>/dev/null |
          sed 's/: \/.*//; s/:[a-z0-9]*//g; s/, /\n/g')
        [ -n "$owners" ] || continue
        grep -qxF -f <(echo "$owners") <<<"$needed" || echo "$path (${owners//$'\n'/, })"
      done)
    [ -z "$missing" ] || { printf 'No Build-Depends brings:\n%s\n' "$missing"; exit 1; }
    ;;
  tgz)
    "${unpack[@]}" -DHARDENED="$(cached RUXO_HARDENING)" -P "$tests/run_package.cmake"
    ;;
  zip)
    IFS=';' read -r -a wine <<<"$(cached RUXO_WINE_ENV)"
    pe_check=("$(cached RUXO_PYTHON)" "$tests/check_windows_program.py" --hardened "$version" "$maker"
      "$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")")
    trap '"${wine[@]}" "$(cached RUXO_WINESERVER)" -k 2>/dev/null || true' EXIT
    "${unpack[@]}" "-DEMULATOR=$(cached RUXO_WINE_ENV);$(cached RUXO_WINE)" \
      "-DPE_CHECK=$(IFS=';'; echo "${pe_check[*]}")" -P "$tests/run_package.cmake"
    ;;
  msi)
    IFS=';' read -r -a wine <<<"$(cached RUXO_WINE_ENV)"
    bash "$tests/msi_test.sh" "$folder" "$work" "$session" "$version" "$maker" \
      "$(cached RUXO_WINESERVER)" "${wine[@]}" "$(cached RUXO_WINE)"
    ;;
  *)
    echo "Unknown kind of package: $kind" >&2
    exit 2
    ;;
esac
