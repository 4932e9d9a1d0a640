#!/usr/bin/env bash
# Checks a package the release made, as its users and packagers meet it:
# unpacked as it installs, what it holds and the modes of its files, the
# program inside it run through a whole session (run_package.cmake); and,
# by kind, lintian and hardening-check (deb), the program's file as
# Windows reads it (zip), the installer installed, upgraded and removed
# under wine (msi). script/test runs it on what each stage made.
#
# Usage: check_package.sh deb|tgz|zip|msi FOLDER BUILD WORK
#   FOLDER  where the package was made; for deb, the .changes and .buildinfo
#           beside it
#   BUILD   the build folder the package was made from, tested: its cache
#           gives the version, the maker and the copyright, the tools it
#           found, how Windows programs run, and where it plays the
#           transcripts from
#   WORK    a folder of the check's own (emptied first)
set -euo pipefail
kind=$1 folder=$(realpath "$2") build=$(realpath "$3") work=$(realpath -m "$4")
tests=$(cd "$(dirname "$0")" && pwd)
cached() {
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
session=$(cached RUXO_PLAYED_SESSIONS)/inch_then_metric
# A package's programs are hardened, whatever a build may choose.
unpack=(cmake -DPACKAGES="$folder" -DKIND="${kind^^}" -DWORK="$work" -DSESSION="$session"
        -DHARDENED=ON)
version=$(cached CMAKE_PROJECT_VERSION) maker=$(cached RUXO_MAKER)
IFS=';' read -r -a wine <<<"$(cached RUXO_WINE_ENV)"
# wine's server and system processes started and ended as the fixture of
# the tests does it, around the check of a Windows package.
wine_sh() {
  "${wine[@]}" bash "$tests/wine.sh" "$1" "$(cached RUXO_WINE)" "$(cached RUXO_WINESERVER)"
}
# owners_of PATH: the packages PATH is a file of, one a line: none for the
# build's own files, several for a folder; /bin's files are named there.
owners_of() {
  { dpkg -S "$(realpath "$1")" || dpkg -S "${1#/usr}"; } 2>/dev/null |
    sed 's/: \/.*//; s/:[a-z0-9]*//g; s/, /\n/g'
}

case $kind in
  deb)
    "${unpack[@]}" -P "$tests/run_package.cmake"
    # No error, no warning and no hardening tag (informational tags shown
    # too, for the hardening ones among them); lintian leaves a file of
    # its own in its temporary folder.
    mkdir -p "$work/lintian"
    report=$(TMPDIR=$work/lintian lintian --fail-on error,warning --display-info \
      "$folder"/*.changes 2>&1) || { echo "$report"; exit 1; }
    echo "$report"
    if grep -q ': hardening-' <<<"$report"; then
      echo "lintian reports a hardening tag" >&2
      exit 1
    fi
    # Two checks cannot be judged on this program: see HACKING.md,
    # Hardened programs.
    hardening-check --nofortify --nocfprotection "$work/root/usr/bin/ruxo"
    # Every package that the build's tools and libraries come from (the
    # paths in its CMake cache) is among those the essential set,
    # build-essential and the Build-Depends bring, as the .buildinfo
    # lists them.
    needed=$(sed -n '/^Installed-Build-Depends:/,/^[^ ]/s/^ \([^ ]*\) .*/\1/p' \
      "$folder"/*.buildinfo)
    missing=$(sed -n 's/^[A-Za-z_]*:[A-Z]*=\(\/[^/]*\/[^/]*\/[^;]*\)$/\1/p' \
      "$build/CMakeCache.txt" | sort -u | while read -r path; do
        owners=$(owners_of "$path")
        [ -z "$owners" ] || grep -qxF -f <(echo "$owners") <<<"$needed" ||
          echo "$path (${owners//$'\n'/, })"
      done)
    [ -z "$missing" ] || { printf 'No Build-Depends brings:\n%s\n' "$missing"; exit 1; }
    ;;
  tgz)
    "${unpack[@]}" -P "$tests/run_package.cmake"
    ;;
  zip)
    pe_check=("$(cached RUXO_PYTHON)" "$tests/check_windows_program.py" --hardened "$version" "$maker"
      "$(cached RUXO_COPYRIGHT_YEAR) $(cached RUXO_COPYRIGHT_HOLDER)")
    trap 'wine_sh end' EXIT
    wine_sh start
    "${unpack[@]}" "-DEMULATOR=$(cached RUXO_WINE_ENV);$(cached RUXO_WINE)" \
      "-DPE_CHECK=$(IFS=';'; echo "${pe_check[*]}")" -P "$tests/run_package.cmake"
    ;;
  msi)
    bash "$tests/msi_test.sh" "$folder" "$work" "$session" "$version" "$maker" \
      "$(cached RUXO_PYTHON)" "$(cached RUXO_WIXL)" "$(cached RUXO_WINESERVER)" "${wine[@]}" \
      "$(cached RUXO_WINE)"
    ;;
  *)
    echo "Unknown kind of package: $kind" >&2
    exit 2
    ;;
esac
