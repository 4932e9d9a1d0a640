#!/usr/bin/env bash
# LEGGIMI.txt as it ships: no text line wider than the 73 characters its
# paragraphs are wrapped to, so that a paragraph mended and not rewrapped
# shows.
#
# Usage: leggimi_width.sh LEGGIMI
#   LEGGIMI  the document with its placeholders filled in, as the build
#            configures it (@PROJECT_VERSION@ is far wider than the
#            version it stands for); LF or CR LF line ends
#
# A text line is every line but the indented examples, those that start
# with four spaces (commands, screen lines and the drawing, copied as they
# are, which may be wider); the lines of a list or of the exit codes,
# indented by fewer, are text. A line's width is its characters (UTF-8,
# so that « and è count one each), without its line end.
#
# The width is fixed here rather than read from the document: the widest
# line of its own paragraphs would grow with the very line that is too
# wide, and let it pass. 73 is the widest of its lines as it was wrapped.
#
# Exits 0 when no text line is wider; otherwise prints each one with its
# line number and width, and exits 1.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: leggimi_width.sh LEGGIMI" >&2; exit 2; }
leggimi=$1
width=73
[ -s "$leggimi" ] || { echo "FAIL: $leggimi is missing or empty" >&2; exit 1; }

# In the C locale awk counts bytes: the continuation bytes of UTF-8
# (10xxxxxx) are left out, so that each character counts once.
LC_ALL=C awk -v width="$width" -v document="$leggimi" '
  { line = $0; sub(/\r$/, "", line) }
  line ~ /^    / { next }
  {
    characters = line
    gsub(/[\200-\277]/, "", characters)
    if (length(characters) > width) {
      printf "%s:%d: %d characters, wider than %d: %s\n", document, FNR,
        length(characters), width, line
      failed = 1
    }
  }
  END {
    if (failed) print "A text line of LEGGIMI.txt is at most " width " characters: rewrap its paragraph."
    exit failed
  }' "$leggimi"
