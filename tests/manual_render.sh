# Sourced by the manual pages' line tests: the widths man may be read at,
# and the page $page rendered by $man at a width as a reader sees it, as
# plain text (no overstrike, tabs expanded, runs of spaces as one, the
# hyphen and minus signs as -).
manual_widths=(40 50 60 65 70 72 75 78 80 90 100 120)

render() {
  MANWIDTH=$1 LC_ALL=C.UTF-8 "$man" -E UTF-8 -l "$page" 2>/dev/null | col -bx |
    sed 's/\xe2\x80\x90/-/g; s/\xe2\x88\x92/-/g' | tr -s ' '
}
