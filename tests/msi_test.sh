#!/usr/bin/env bash
# The Windows installer as a user meets it, under wine: refused for all
# users, installed, run, upgraded, refused as a downgrade, and removed,
# leaving the user's profile as it found it; then installed and removed
# beside another program in the user's Programs folder. In a wine prefix
# of the test's own, made here, and removed (some 700 MB) once its server
# has ended, whatever the outcome; each msiexec is given two minutes.
#
# Usage: msi_test.sh PACKAGES WORK SESSION VERSION MAKER PYTHON WIXL WINESERVER
#                    WINE...
#   PACKAGES      the folder the build's packages were made in: the .msi
#                 and the .zip of the same files
#   WORK          a folder of the test's own (emptied first)
#   SESSION       sessions/NAME: NAME.in piped to the installed program must
#                 give NAME.out (both with CR LF line ends)
#   VERSION       the project's version
#   MAKER         the maker's name
#   PYTHON, WIXL  the build's python3 (with libmsi's bindings) and wixl,
#                 which make the newer version to upgrade to
#   WINESERVER    wine's server
#   WINE...       the build's command that runs a Windows program under
#                 wine: env with wine's settings, then the loader; run
#                 here with a prefix, home and temporary folder of this
#                 test's own, set after the build's, which env lets win
set -euo pipefail
packages=$1 work=$2 session=$3 version=$4 maker=$5 python=$6 wixl=$7 wineserver=$8
source_dir=$(cd "$(dirname "$0")/.." && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
prefix=$work/prefix
mkdir -p "$work/zip" "$prefix" "$prefix-home" "$prefix-tmp"
environment=("${@:9:$#-9}" "WINEPREFIX=$prefix" "HOME=$prefix-home" "TMPDIR=$prefix-tmp")
loader=${!#}
wine=("${environment[@]}" "$loader")
# wine's server and system processes, started (the first time making the
# prefix) and ended as the fixture of the tests does it.
wine_sh() {
  "${environment[@]}" bash "$source_dir/tests/wine.sh" "$1" "$loader" "$wineserver"
}
trap 'wine_sh end; rm -rf "$prefix" "$prefix-home" "$prefix-tmp"' EXIT

name=ruxo-$version-win64
msi=$packages/$name.msi
[ -f "$msi" ] || fail "no $name.msi in $packages"
(cd "$work/zip" && cmake -E tar xf "$packages/$name.zip")

# The tables, as msiinfo reads them (with CR LF line ends).
table() {
  msiinfo export "$1" "$2" | tr -d '\r'
}
property() {
  table "$1" Property | awk -F'\t' -v p="$2" '$1 == p { print $2 }'
}
for check in "Manufacturer=$maker" "ProductLanguage=1040" \
             "ProductVersion=$version" "ProductName=RUXO" \
             "UpgradeCode={6F1E3A52-9C4B-4D7E-8A21-5B3C0D9E7F14}" \
             "ARPNOMODIFY=1" "ARPNOREPAIR=1" "ARPPRODUCTICON=ruxo.ico"; do
  [ "$(property "$msi" "${check%%=*}")" = "${check#*=}" ] ||
    fail "Property ${check%%=*} is '$(property "$msi" "${check%%=*}")', expected '${check#*=}'"
done
[ -n "$(property "$msi" ARPCONTACT)" ] || fail "no ARPCONTACT"
# Directory, name, target and icon of the shortcut; then its description.
shortcut=$(table "$msi" Shortcut | awk -F'\t' '$1 == "RuxoShortcut" { print $2 "|" $3 "|" $5 "|" $9 }')
[ "$shortcut" = "ProgramMenuFolder|RUXO|[INSTALLDIR]ruxo.exe|ruxo.ico" ] ||
  fail "Shortcut: $shortcut"
[ -n "$(table "$msi" Shortcut | awk -F'\t' '$1 == "RuxoShortcut" { print $7 }')" ] ||
  fail "the shortcut has no description"
# The folders the install makes in the profile are removed on uninstall
# when empty (wine removes them either way; Windows only with these rows).
removed=$(table "$msi" RemoveFile | awk -F'\t' 'NR > 3 && $3 == "" && $5 == 2 { print $4 }' |
          LC_ALL=C sort | tr '\n' ' ')
[ "$removed" = "INSTALLDIR UserProgramsFolder " ] ||
  fail "the folders removed on uninstall are: $removed"
# The summary Explorer shows in the file's details, in Italian.
for line in 'Template: x64;1040' 'Title: Pacchetto di installazione' \
            "Subject: RUXO $version, calcolo delle dimensioni di un pneumatico" \
            'Keywords: installazione, RUXO, pneumatici' \
            "Comments: Installa RUXO per l'utente corrente."; do
  msiinfo suminfo "$msi" | grep -qxF "$line" ||
    fail "the summary lacks '$line': $(msiinfo suminfo "$msi")"
done
# The refusals, in Italian with their accents: the database's code page
# is 1252, and its strings, in the file's own bytes, are in that code page
# (msiinfo shows them in UTF-8).
[ "$(table "$msi" _ForceCodepage | awk -F'\t' 'NR == 3 { print $1 }')" = 1252 ] ||
  fail "the database's code page is not 1252: $(table "$msi" _ForceCodepage)"
refusals=("NOT ALLUSERS"$'\t'"RUXO può essere installato solo per l'utente corrente. Impossibile installarlo per tutti gli utenti."
          "NOT WIX_DOWNGRADE_DETECTED"$'\t'"È già installata una versione più recente di RUXO. Impossibile installare questa versione.")
for refusal in "${refusals[@]}"; do
  table "$msi" LaunchCondition | grep -qxF "$refusal" ||
    fail "no refusal '$refusal': $(table "$msi" LaunchCondition)"
  LC_ALL=C grep -qaF "$("$python" -c 'import sys; sys.stdout.buffer.write(sys.argv[1].encode("cp1252"))' \
                       "${refusal#*$'\t'}")" "$msi" ||
    fail "the refusal '${refusal#*$'\t'}' is not in code page 1252 in $name.msi"
done

# A newer version of the same files, to upgrade to.
IFS=. read -r major minor _ <<<"$version"
newer=$major.$((minor + 1))
msiextract -C "$work/extracted" "$msi" >/dev/null
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-0} "$python" "$source_dir/packaging/make-msi" "$wixl" \
  "$newer" "$maker" "$(property "$msi" ARPCONTACT)" "$work/extracted/Programs/RUXO" \
  "$source_dir/packaging/ruxo.ico" "$work/newer.msi" >/dev/null
[ "$(property "$work/newer.msi" ProductCode)" != "$(property "$msi" ProductCode)" ] ||
  fail "the newer version has the same ProductCode"

msiexec() {
  timeout 120 "${wine[@]}" msiexec "$@" </dev/null >/dev/null 2>&1
}
wine_sh start || fail "wine does not start in $prefix"
user_dir=$(find "$prefix/drive_c/users" -mindepth 1 -maxdepth 1 -type d \
           ! -iname public -print -quit)
programs=$user_dir/AppData/Local/Programs
installed=$programs/RUXO
link="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/RUXO.lnk"

# The uninstall entries whose DisplayName is RUXO, as "version|publisher"
# lines. Windows keeps a per-user entry under HKCU, wine under HKLM.
entries() {
  local root
  for root in HKCU HKLM; do
    "${wine[@]}" reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s \
      2>/dev/null | tr -d '\r'
  done | awk '
    /^HKEY_/ { if (name == "RUXO") print version "|" publisher; name = version = publisher = "" }
    $1 == "DisplayName" { name = $3 }
    $1 == "DisplayVersion" { version = $3 }
    $1 == "Publisher" { $1 = $2 = ""; sub(/^ +/, ""); publisher = $0 }
    END { if (name == "RUXO") print version "|" publisher }'
}

# Every folder and file of the user's profile, one a line, but for what
# Windows Installer keeps of its own there: its cache of installed
# packages and its temporary files.
profile() {
  (cd "$user_dir" && find . -mindepth 1 | LC_ALL=C sort) |
    grep -v -E '^\./(AppData/Roaming/Microsoft/Installer|AppData/Local/Temp|Temp)(/|$)' || true
}
# The profile must be as it was before the install.
profile_as_before() {
  profile >"$work/profile.after"
  diff -u "$work/profile.before" "$work/profile.after" >&2 ||
    fail "$1: the user's profile is not as before (- before, + after)"
}
profile >"$work/profile.before"

# Refused for all users: nothing installed, anywhere.
if msiexec /i "$msi" ALLUSERS=1 /qn; then
  fail "installed with ALLUSERS=1"
fi
installed_anywhere=$(find "$prefix/drive_c" -iname ruxo.exe)
[ -z "$installed_anywhere" ] || fail "ALLUSERS=1 installed $installed_anywhere"
[ -z "$(entries)" ] || fail "ALLUSERS=1 left uninstall entries: $(entries)"

# Installed for the user, without asking for anything: the zip's files.
msiexec /i "$msi" /qn || fail "msiexec /i $name.msi exits $?"
diff -r "$work/zip/$name" "$installed" >&2 ||
  fail "$installed does not hold what the zip holds"
[ -f "$link" ] || fail "no Start-menu shortcut at $link"
windows_path=$("${wine[@]}" winepath -w "$installed/ruxo.exe" 2>/dev/null | tr -d '\r')
LC_ALL=C grep -qiF "$windows_path" "$link" || fail "the shortcut does not point at $windows_path"
[ "$(entries)" = "$version|$maker" ] || fail "uninstall entries: $(entries)"

cmake "-DEMULATOR=$(IFS=';'; echo "${wine[*]}")" -DPROGRAM="$installed/ruxo.exe" \
  -DINPUT="$session.in" -DEXPECTED="$session.out" -DACTUAL="$work/session.actual" \
  -P "$source_dir/tests/run_session.cmake" || fail "the installed program's session"

# A newer version replaces it in place; the older one is then refused.
msiexec /i "$work/newer.msi" /qn || fail "the upgrade exits $?"
[ "$(entries)" = "$newer|$maker" ] || fail "after the upgrade: $(entries)"
diff -r "$work/zip/$name" "$installed" >&2 || fail "the upgrade did not install the zip's files"
if msiexec /i "$msi" /qn /l*v "$work/downgrade.log"; then
  fail "the older version was installed over the newer"
fi
# Refused by the launch condition that carries the message (wine's log
# names the condition's property, not the message it shows).
grep -q 'WIX_DOWNGRADE_DETECTED = {' "$work/downgrade.log" ||
  fail "the refusal was not for a newer version installed"
[ "$(entries)" = "$newer|$maker" ] || fail "after the refusal: $(entries)"

# Removed, nothing of it is left: no file, shortcut, entry or key, and the
# profile as the install found it.
msiexec /x "$work/newer.msi" /qn || fail "msiexec /x exits $?"
[ -z "$(entries)" ] || fail "uninstall entries left: $(entries)"
profile_as_before "uninstalled"
left=$(find "$prefix/drive_c" -iname '*ruxo*')
[ -z "$left" ] || fail "left behind: $left"
# The registry reaches its files when the server ends.
wine_sh end || true
if grep -l -e RUXO -e "$maker" "$prefix"/*.reg; then
  fail "registry keys left behind"
fi
wine_sh start || fail "wine does not start again in $prefix"

# Beside another program in the user's Programs folder: that program's
# folder and file stay after the uninstall.
mkdir -p "$programs/Altro"
echo altro >"$programs/Altro/altro.txt"
profile >"$work/profile.before"
msiexec /i "$msi" /qn || fail "msiexec /i $name.msi beside another program exits $?"
[ -f "$installed/ruxo.exe" ] || fail "not installed beside another program"
msiexec /x "$msi" /qn || fail "msiexec /x beside another program exits $?"
[ "$(cat "$programs/Altro/altro.txt" 2>/dev/null)" = altro ] ||
  fail "the other program's file is gone"
profile_as_before "uninstalled beside another program"
echo "PASS: refused for all users; installed, run, upgraded to $newer, downgrade refused," \
  "removed as it found the profile, beside another program too"
