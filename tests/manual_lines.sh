#!/usr/bin/env bash
# A manual page's lines, as a reader sees them at every width man may be
# read at: each width rendered once, and each check named run on it.
#
# Usage: manual_lines.sh MAN COL PAGE WORK CHECK...
#   MAN, COL  the tools, as the build found them
#   WORK      a folder of the test's own (emptied first)
#   CHECK     names_unbroken: the names (settings, commands, paths,
#             options) a reader copies and pastes are never broken across
#             lines. They are what the page sets in bold (.B, the first
#             word of .BR), but for the tags of .TP paragraphs, and the
#             words it marks with \% (not to be hyphenated).
#             no_hyphenation: for a page set with hyphenation off, a line
#             may end in a hyphen only where the source has one, as in
#             e-mail; no word is split anywhere else.
# What man wrote on standard error is shown when a check fails.
# The checks are called by name ("$check"), which shellcheck cannot follow.
# shellcheck disable=SC2317
set -euo pipefail
man=$1 col=$2 page=$3 work=$4
shift 4
checks=("$@")
widths=(40 50 60 65 70 72 75 78 80 90 100 120)
rm -rf "$work"
mkdir -p "$work"

# render WIDTH: the page as plain text (no overstrike, tabs expanded, runs
# of spaces as one, the hyphen and minus signs as -), in $work/WIDTH.
render() {
  MANWIDTH=$1 LC_ALL=C.UTF-8 "$man" -E UTF-8 -l "$page" 2>>"$work/man-errors" >"$work/$1.raw" ||
    { echo "man fails at width $1: $(cat "$work/man-errors")"; exit 1; }
  "$col" -bx <"$work/$1.raw" | sed 's/\xe2\x80\x90/-/g; s/\xe2\x88\x92/-/g' | tr -s ' ' >"$work/$1"
  [ -s "$work/$1" ] || { echo "man renders nothing at width $1: $(cat "$work/man-errors")"; exit 1; }
}
: >"$work/man-errors"
for width in 2000 "${widths[@]}"; do
  render "$width"
done

# names_unbroken: a name broken at a width occurs there fewer times, as a
# whole word, than on the page rendered at a width where no paragraph is
# broken at all.
names_unbroken() {
  # The names as they read once rendered: \- a hyphen, "\ " a space.
  awk '
    /^\.BR? / && previous != ".TP" {
      line = substr($0, index($0, " ") + 1)
      if (line ~ /^"/) { sub(/^"/, "", line); sub(/".*/, "", line) }
      else if ($1 == ".BR" && match(line, /[^\\] /)) line = substr(line, 1, RSTART)
      print line
    }
    { rest = $0
      while (match(rest, /\\%([^ ,;:()\\]|\\-|\\ )+/)) {
        print substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH) }
      previous = $1 }' "$page" |
    sed 's/\\%//g; s/\\-/-/g; s/\\ / /g' | LC_ALL=C sort -u >"$work/names"
  [ -s "$work/names" ] || { echo "no names found in $page"; return 1; }
  local width status=0
  for width in "${widths[@]}"; do
    # Each name with the times it occurs whole on the unbroken page and at
    # this width; a whole word is not within a longer one.
    LC_ALL=C awk -v width="$width" '
      function count(name, text,   n, at, before, after) {
        n = 0
        while ((at = index(text, name)) > 0) {
          before = substr(text, at - 1, 1); after = substr(text, at + length(name), 1)
          if (before !~ /[[:alnum:]_]/ && after !~ /[[:alnum:]_]/) n++
          text = substr(text, at + 1)
        }
        return n
      }
      FILENAME == ARGV[1] { names[$0]; next }
      FILENAME == ARGV[2] { unbroken = unbroken "\n" $0; next }
      { text = text "\n" $0 }
      END {
        for (name in names)
          if (count(name, text) < count(name, unbroken)) {
            print "width " width ": \047" name "\047 is broken across lines"; status = 1 }
        exit status
      }' "$work/names" "$work/2000" "$work/$width" || status=1
  done
  return "$status"
}

# no_hyphenation: each line that ends in a hyphen, joined to the next
# line's first word, must be a word of the source.
no_hyphenation() {
  sed 's/\\-/-/g' "$page" >"$work/source"
  local width word status=0
  for width in "${widths[@]}"; do
    while IFS= read -r word; do
      [ -z "$word" ] && continue
      if ! grep -qF -- "$word" "$work/source"; then
        echo "width $width: '$word' is split where the source has no hyphen"
        status=1
      fi
    done < <(awk '
      split_word != "" { split($1, next_word, /[^[:alnum:]]/); print split_word next_word[1] }
      { split_word = "" }
      /[[:alnum:]]-$/ { split_word = $NF; sub(/^[^[:alnum:]]+/, "", split_word) }' "$work/$width")
  done
  return "$status"
}

status=0
for check in "${checks[@]}"; do
  case $check in
    names_unbroken | no_hyphenation) "$check" || { echo "FAIL: $check ($page)"; status=1; } ;;
    *) echo "unknown check: $check"; exit 2 ;;
  esac
done
if [ $status -ne 0 ] && [ -s "$work/man-errors" ]; then
  echo "--- man wrote on standard error:"
  cat "$work/man-errors"
fi
exit $status
