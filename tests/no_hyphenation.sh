#!/usr/bin/env bash
# A manual page set with hyphenation off: at every width man may be read
# at, a line may end in a hyphen only where the source has one, as in
# e-mail, and no word is split anywhere else.
#
# Usage: no_hyphenation.sh MAN PAGE
set -euo pipefail
man=$1 page=$2
source "$(dirname "$0")/manual_render.sh"
source_text=$(sed 's/\\-/-/g' "$page")
status=0
for width in "${manual_widths[@]}"; do
  # Each line that ends in a hyphen, joined to the next line's first word.
  splits=$(render $width |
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
