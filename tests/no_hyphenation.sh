#!/usr/bin/env bash
# A manual page set with hyphenation off: at every width man may be read
# at, a line may end in a hyphen only where the source has one, as in
# e-mail, and no word is split anywhere else.
#
# Usage: no_hyphenation.sh MAN PAGE
set -euo pipefail
man=$1 page=$2
source_text=$(sed 's/\\-/-/g' "$page")
status=0
for width in 40 50 60 65 70 72 75 78 80 90 100 120; do
  # Each line that ends in a hyphen, joined to the next line's first word.
  splits=$(MANWIDTH=$width LC_ALL=C.UTF-8 "$man" -E UTF-8 -l "$page" 2>/dev/null | col -b |
    sed 's/\xe2\x80\x90/-/g' |
    awk 'split_word != "" { split($1, next_word, /[^[:alnum:]]/); print split_word next_word[1] }
         { split_word = "" }
         /[[:alnum:]]-$/ { split_word = $NF; sub(/^[^[:alnum:]]+/, "", split_word) }')
  while IFS= read -r word; do
    [ -z "$word" ] && continue
    if ! grep -qF -- "$word" <<<"$source_text"; then
      echo "width $width: '$word' is split where the source has no hyphen"
      status=1
    fi
  done <<<"$splits"
done
exit $status
