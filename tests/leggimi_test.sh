#!/usr/bin/env bash
# The Prompt dei comandi examples of LEGGIMI.txt, as a user copies them:
# read from the document itself and run by wine's cmd in a folder holding
# ruxo.exe. The document must also be UTF-8 without a byte-order mark.
#
# Usage: leggimi_test.sh WINE PROGRAM LEGGIMI TRANSCRIPT WORK
#   WINE        the wine loader
#   PROGRAM     ruxo.exe
#   LEGGIMI     the LEGGIMI.txt that ships (CR LF line ends)
#   TRANSCRIPT  what the program writes for the examples' answers, with
#               line feeds (they are expected as CR LF)
#   WORK        a folder of the test's own (emptied first)
#
# The examples are the indented lines after "Nel Prompt dei comandi:". Of
# what they print, an "echo %ERRORLEVEL%" must print 0 and a program whose
# output is not redirected must print the transcript; a program whose
# output goes to a file must leave the transcript there.
set -euo pipefail
wine=$1 program=$2 leggimi=$3 transcript=$4 work=$5

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ "$(head -c 3 "$leggimi" | od -An -tx1 | tr -d ' ')" != efbbbf ] ||
  fail "$leggimi starts with a byte-order mark"
iconv -f UTF-8 -t UTF-8 "$leggimi" >/dev/null 2>&1 || fail "$leggimi is not UTF-8"

examples=$(tr -d '\r' <"$leggimi" | awk '
  $0 == "Nel Prompt dei comandi:" { block = 1; next }
  block && /^    [^ ]/ { sub(/^    /, ""); print; found = 1; next }
  block && found && !/^    / { exit }')
[ -n "$examples" ] || fail "no indented examples after \"Nel Prompt dei comandi:\" in $leggimi"

rm -rf "$work"
mkdir -p "$work"
cp "$program" "$work/ruxo.exe"
sed 's/$/\r/' "$transcript" >"$work/transcript.crlf"
{
  printf '@echo off\r\n'
  sed 's/$/\r/' <<<"$examples"
} >"$work/esempi.cmd"

# What the examples must print, line by line of them, and the files the
# program's output goes to.
: >"$work/expected"
outputs=()
while IFS= read -r line; do
  case $line in
    *%ERRORLEVEL%*) printf '0\r\n' >>"$work/expected" ;;
    *ruxo.exe*\>*) outputs+=("$(sed 's/.*> *//; s/ .*//' <<<"$line")") ;;
    *ruxo.exe*) cat "$work/transcript.crlf" >>"$work/expected" ;;
  esac
done <<<"$examples"
[ ${#outputs[@]} -gt 0 ] || fail "no example writes the results to a file"

status=0
(cd "$work" && "$wine" cmd /c esempi.cmd </dev/null >printed 2>errors) || status=$?
[ $status -eq 0 ] || fail "cmd /c esempi.cmd exits $status: $(cat "$work/errors")"
[ ! -s "$work/errors" ] || fail "the examples wrote on standard error: $(cat "$work/errors")"
if ! cmp -s "$work/expected" "$work/printed"; then
  diff -u "$work/expected" "$work/printed" | tr -d '\r' >&2 || true
  fail "the examples printed other than expected (- expected, + printed); they are:"$'\n'"$examples"
fi
for output in "${outputs[@]}"; do
  cmp -s "$work/transcript.crlf" "$work/$output" || fail "$output does not hold the transcript"
done
echo "PASS: $(wc -l <<<"$examples") examples of LEGGIMI.txt under cmd"
