#!/usr/bin/env bash
# The Prompt dei comandi examples of LEGGIMI.txt, as a user copies them:
# read from the document itself and run by wine's cmd as one batch file.
# They work in a folder of the user's own (they change to it first) and
# call the program where the installer puts it, by its full path; so
# ruxo.exe is put there, in the wine prefix's own profile, for the run.
# The document must also be UTF-8 without a byte-order mark.
#
# Usage: leggimi_test.sh PROGRAM LEGGIMI TRANSCRIPT WORK WINE...
#   PROGRAM     ruxo.exe
#   LEGGIMI     the LEGGIMI.txt that ships (CR LF line ends)
#   TRANSCRIPT  what the program writes for the examples' answers, with
#               CR LF line ends
#   WORK        a folder of the test's own (emptied first)
#   WINE...     the command, with its arguments, that runs a Windows
#               program under wine with its prefix set (this script sets
#               none)
#
# The examples are the indented lines after "Nel Prompt dei comandi:". The
# first must be a "cd /d" to the user's folder. Of what they print, an
# "echo %ERRORLEVEL%" must print 0 and a program whose output is not
# redirected must print the transcript; a program whose output goes to a
# file must leave the transcript in that file, in the user's folder, and
# nothing may be added to the program's folder. Everything the test and
# the examples put in the prefix is listed in WORK/made as it is put
# there, and removed again, whatever the outcome: a run killed before its
# end leaves the list, and the next run first removes what it names.
# Files the examples would write that are there already all the same stop
# the test before it runs them. The examples are given a minute.
set -euo pipefail
program=$1 leggimi=$2 transcript=$3 work=$4 wine=("${@:5}")

# Where the installer puts the program (packaging/ruxo.wxs), as the
# examples name it.
installed='%LOCALAPPDATA%\Programs\RUXO\ruxo.exe'

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ "$(head -c 3 "$leggimi" | od -An -tx1 | tr -d ' ')" != efbbbf ] ||
  fail "$leggimi starts with a byte-order mark"
iconv -f UTF-8 -t UTF-8 "$leggimi" >/dev/null 2>&1 || fail "$leggimi is not UTF-8"

# awk reads the document itself: were it read from a pipe, leaving early
# would kill the writer with SIGPIPE, and pipefail would stop the test.
examples=$(awk '{ gsub(/\r/, "") }
  $0 == "Nel Prompt dei comandi:" { block = 1; next }
  block && /^    [^ ]/ { sub(/^    /, ""); print; found = 1; next }
  block && found && !/^    / { exit }' "$leggimi")
[ -n "$examples" ] || fail "no indented examples after \"Nel Prompt dei comandi:\" in $leggimi"

# A Windows path as the prefix's cmd expands it, then as a path of this
# system.
unix_path() {
  local windows
  windows=$("${wine[@]}" cmd /c echo "$1" </dev/null | tr -d '\r')
  [[ -n $windows && $windows != *%* ]] || fail "wine's cmd cannot expand $1"
  "${wine[@]}" winepath -u "$windows" </dev/null
}

# Every call of the program is by its full path, where the installer puts
# it.
while IFS= read -r line; do
  if [[ $line == *ruxo.exe* && $line != *"\"$installed\""* ]]; then
    fail "an example calls the program other than as \"$installed\": $line"
  fi
done <<<"$examples"
program_file=$(unix_path "$installed")
program_folder=$(dirname "$program_file")

first=$(head -n 1 <<<"$examples")
[[ $first =~ ^cd\ /d\ \"([^\"]+)\"$ ]] ||
  fail "the first example is not a cd /d \"...\" to a folder of the user's own: $first"
user_folder=$(unix_path "${BASH_REMATCH[1]}")
[ "$user_folder" != "$program_folder" ] ||
  fail "the examples work in the program's folder, where their files would stay after removal"
[ -d "$user_folder" ] || fail "${BASH_REMATCH[1]} is no folder in the prefix ($user_folder)"

# remove_made LIST: removes the files LIST names and the folders, if
# empty, last made first.
remove_made() {
  [ -f "$1" ] || return 0
  local path
  while IFS= read -r path; do
    rm -f "$path" 2>/dev/null || rmdir "$path" 2>/dev/null || true
  done < <(tac "$1")
}
# What a run killed before its end left in the prefix goes first.
remove_made "$work/made"
rm -rf "$work"
mkdir -p "$work"

# What the examples must print, line by line of them; the files they
# write, and those among them that the program's output goes to.
: >"$work/expected"
written=() outputs=()
while IFS= read -r line; do
  case $line in
    *\>*) written+=("$(sed 's/.*> *//; s/ .*//' <<<"$line")") ;;
  esac
  case $line in
    *%ERRORLEVEL%*) printf '0\r\n' >>"$work/expected" ;;
    *ruxo.exe*\>*) outputs+=("${written[-1]}") ;;
    *ruxo.exe*) cat "$transcript" >>"$work/expected" ;;
  esac
done <<<"$examples"
[ ${#outputs[@]} -gt 0 ] || fail "no example writes the results to a file"
for file in "${written[@]}"; do
  [ ! -e "$user_folder/$file" ] ||
    fail "$user_folder/$file is there already, and the examples would overwrite it"
done

# The program's folder and the folders above it that are missing, the
# program and the examples' files.
made=()
folder=$program_folder
while [ ! -d "$folder" ]; do
  made=("$folder" "${made[@]}")
  folder=$(dirname "$folder")
done
[ ! -e "$program_file" ] || fail "$program_file is there already"
trap 'remove_made "$work/made"' EXIT
printf '%s\n' "${made[@]}" "$program_file" "${written[@]/#/$user_folder/}" >"$work/made"
[ ${#made[@]} -eq 0 ] || mkdir "${made[@]}"
cp "$program" "$program_file"

printf '@echo off\n%s\n' "$examples" | sed 's/$/\r/' >"$work/esempi.cmd"

status=0
(cd "$work" && timeout 60 "${wine[@]}" cmd /c esempi.cmd </dev/null >printed 2>errors) ||
  status=$?
[ $status -eq 0 ] || fail "cmd /c esempi.cmd exits $status: $(cat "$work/errors")"
[ ! -s "$work/errors" ] || fail "the examples wrote on standard error: $(cat "$work/errors")"
if ! cmp -s "$work/expected" "$work/printed"; then
  diff -u "$work/expected" "$work/printed" | tr -d '\r' >&2 || true
  fail "the examples printed other than expected (- expected, + printed); they are:"$'\n'"$examples"
fi
for output in "${outputs[@]}"; do
  cmp -s "$transcript" "$user_folder/$output" ||
    fail "$output in the user's folder does not hold the transcript"
done
added=$(find "$program_folder" -mindepth 1 -maxdepth 1 ! -name ruxo.exe -printf '%f\n')
[ -z "$added" ] || fail "the examples added to the program's folder: $added"
echo "PASS: $(wc -l <<<"$examples") examples of LEGGIMI.txt under cmd, in $user_folder"
