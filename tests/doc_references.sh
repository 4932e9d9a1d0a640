#!/usr/bin/env bash
# The documents' references lead somewhere.
#
# Usage: doc_references.sh DOCUMENT...
#
#   NAME.md    a Markdown document (README.md): every link or image that
#              names a file names one that exists, relative to the
#              document, and every #anchor one of the headings of the
#              document it leads to, as GitHub makes anchors of them
#              (lower case, punctuation dropped, spaces as hyphens).
#              Links with a scheme (https:, mailto:) and fenced blocks
#              are left out;
#   otherwise  a plain text (LEGGIMI.txt): every «...» after "vedere"
#              names one of its headings, the lines underlined with - or
#              =, though the name may run over two lines.
#
# Exits 0 when every reference is found; otherwise prints each one that
# is not, with its document and line number, and exits 1.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: doc_references.sh DOCUMENT..." >&2; exit 2; }
status=0

# anchors FILE: the anchors of a Markdown document's headings, one a line.
anchors() {
  awk '
    /^ *```/ { fenced = !fenced; next }
    !fenced && /^#+ / {
      sub(/^#+ +/, ""); $0 = tolower($0)
      gsub(/[^a-z0-9 _-]/, ""); gsub(/ /, "-"); print
    }' "$1"
}

# markdown DOCUMENT: the line number and target of each link, one a line.
links() {
  awk '
    /^ *```/ { fenced = !fenced; next }
    !fenced {
      rest = $0
      while (match(rest, /\]\([^)]+\)/)) {
        print FNR "\t" substr(rest, RSTART + 2, RLENGTH - 3)
        rest = substr(rest, RSTART + RLENGTH)
      }
    }' "$1"
}

markdown() {
  local document=$1 folder number target path anchor
  folder=$(dirname "$document")
  while IFS=$'\t' read -r number target; do
    target=${target%% *}
    [[ $target =~ ^[a-z]+: ]] && continue
    path=${target%%#*} anchor=
    [[ $target == *#* ]] && anchor=${target#*#}
    if [ -n "$path" ] && [ ! -e "$folder/$path" ]; then
      echo "$document:$number: a link to $path, which does not exist"
      status=1
    elif [ -n "$anchor" ] && [[ ${path:-$document} == *.md ]] &&
         ! anchors "${path:+$folder/}${path:-$document}" | grep -qxF -- "$anchor"; then
      echo "$document:$number: a link to #$anchor, a heading ${path:-$document} does not have"
      status=1
    fi
  done < <(links "$document")
}

text() {
  awk -v document="$1" '
    # A heading is the line above a line of hyphens or equals signs; the
    # text is kept as one string, with the line each character starts on.
    /^(-+|=+)$/ && previous != "" { heading[previous] = 1 }
    { previous = $0; start[length(text) + 1] = FNR; text = text $0 " " }
    END {
      at = 0
      while ((found = index(substr(text, at + 1), "vedere «")) > 0) {
        at += found
        name = substr(text, at + length("vedere «"))
        end = index(name, "»")
        name = substr(name, 1, end - 1)
        gsub(/  +/, " ", name)
        if (!(name in heading)) {
          for (line = at; !(line in start); line--) {}
          printf "%s:%d: vedere «%s», but no heading is so named\n", document, start[line], name
          failed = 1
        }
      }
      exit failed
    }' "$1" || status=1
}

for document in "$@"; do
  case $document in
    *.md) markdown "$document" ;;
    *) text "$document" ;;
  esac
done
[ $status -eq 0 ] || echo "A reference must lead to a file or a heading that exists."
exit $status
