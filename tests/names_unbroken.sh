#!/usr/bin/env bash
# A manual page's names (settings, commands, paths, options), which a
# reader copies and pastes, are never broken across lines: at every width
# man may be read at, each stands whole on one line of the rendered page.
# The names are what the page sets in bold (.B, the first word of .BR),
# but for the tags of .TP paragraphs, and the words it marks with \% (not
# to be hyphenated).
#
# Usage: names_unbroken.sh MAN PAGE
set -euo pipefail
man=$1 page=$2
source "$(dirname "$0")/manual_render.sh"

# The names as they read once rendered: \- a hyphen, "\ " a space.
names=$(awk '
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
  sed 's/\\%//g; s/\\-/-/g; s/\\ / /g' | LC_ALL=C sort -u)
[ -n "$names" ] || { echo "no names found in $page"; exit 1; }

# The page at a width where no paragraph is broken at all, and at each
# width man may be read at: a name broken at a width occurs there fewer
# times than on the unbroken page.
# The occurrences of name as a whole word (not within a longer one) in text.
count() {
  local pattern
  pattern=$(sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$1")
  grep -oE -- "(^|[^[:alnum:]_])$pattern($|[^[:alnum:]_])" <<<"$2" | wc -l
}
unbroken=$(render 2000)
declare -A whole
while IFS= read -r name; do
  whole[$name]=$(count "$name" "$unbroken")
done <<<"$names"
status=0
for width in "${manual_widths[@]}"; do
  text=$(render $width)
  while IFS= read -r name; do
    if [ "$(count "$name" "$text")" -lt "${whole[$name]}" ]; then
      echo "width $width: '$name' is broken across lines"
      status=1
    fi
  done <<<"$names"
done
exit $status
