#!/usr/bin/env bash
# The drawing is to scale: each length it draws is the program's figure
# for 205/55-R16 at 4.75 units a centimetre, within half a unit.
#
# Usage: drawing_lengths.sh SESSION.out DRAWING.svg
#
# SESSION.out is a transcript of a 205/55-R16 session; its first report
# with a BATTISTRADA gives the figures ("SPALLA: 11.275cm", "Il diametro
# del pneumatico e' 63.19cm."). In the drawing, an element with
# data-misura="NAME" draws the figure NAME: a dimension line (a path of
# absolute commands, whose arrowheads have their tips on its ends) whose
# length along its way, straight or round an arc (A, of equal radii: the
# radius times the angle it sweeps), is NAME. A path with
# data-larghezza="NAME" is an outline whose width, from its leftmost to
# its rightmost point, is NAME: the section, widest where the tire is.
# Each of the five figures must be drawn, and the section's width.
#
# Exits 0 when every length is right; otherwise prints each wrong one,
# by how much, and exits 1.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: drawing_lengths.sh SESSION.out DRAWING.svg" >&2; exit 2; }

awk -v scale=4.75 -v session="$1" -v drawing="$2" '
  function attribute(tag, name) {
    if (!match(tag, "[ \n]" name "=\"[^\"]*\"")) return ""
    return substr(tag, RSTART + length(name) + 3, RLENGTH - length(name) - 4)
  }

  function point(px, py) {
    if (seen && !jump) along += sqrt((px - x)^2 + (py - y)^2)
    jump = 0
    x = px; y = py
    if (!seen || x < left) left = x
    if (!seen || x > right) right = x
    seen = 1
  }

  # Walks a path of absolute commands M L H V C Q A Z, curves by 200
  # steps, arcs by their ends: leaves how long it is in along, and how far
  # it reaches to the left and to the right. 0 if it cannot be read.
  function walk(d,   n, word, i, c, t, s, ax, ay, sx, sy, h) {
    gsub(/[A-Za-z]/, " & ", d)
    gsub(/,/, " ", d)
    n = split(d, word, /[ \t\n]+/)
    seen = 0; along = 0
    i = 1
    if (word[i] == "") i++
    while (i <= n && word[i] != "") {
      if (word[i] ~ /^[A-Za-z]$/) c = word[i++]
      if (c == "M" || c == "L") { jump = c == "M"; point(word[i], word[i + 1]); i += 2 }
      else if (c == "H") { point(word[i], y); i++ }
      else if (c == "V") { point(x, word[i]); i++ }
      else if (c == "C" || c == "Q") {
        ax = x; ay = y
        for (s = 1; s <= 200; s++) {
          t = s / 200
          if (c == "C")
            point((1-t)^3*ax + 3*(1-t)^2*t*word[i] + 3*(1-t)*t^2*word[i+2] + t^3*word[i+4],
                  (1-t)^3*ay + 3*(1-t)^2*t*word[i+1] + 3*(1-t)*t^2*word[i+3] + t^3*word[i+5])
          else
            point((1-t)^2*ax + 2*(1-t)*t*word[i] + t^2*word[i+2],
                  (1-t)^2*ay + 2*(1-t)*t*word[i+1] + t^2*word[i+3])
        }
        i += (c == "C" ? 6 : 4)
      }
      else if (c == "A" && word[i] == word[i + 1]) {
        # Half the chord over the radius is the sine of half the angle.
        h = sqrt((word[i + 5] - x)^2 + (word[i + 6] - y)^2) / (2 * word[i])
        h = 2 * atan2(h < 1 ? h : 1, sqrt(h < 1 ? 1 - h * h : 0))
        along += word[i] * (word[i + 3] ? 2 * 3.14159265358979 - h : h)
        jump = 1; point(word[i + 5], word[i + 6]); i += 7
      }
      else if (c == "Z") { point(sx, sy); c = ""; continue }
      else return 0
      if (c == "M") { sx = x; sy = y; c = "L" }
    }
    return seen
  }

  function check(name, what, drawn, line, more, less,   want, off) {
    if (!(name in figure)) {
      printf "%s:%d: no figure named %s in %s\n", drawing, line, name, session
      wrong++
      return
    }
    checked[name] = 1
    want = figure[name] * scale
    off = drawn - want
    if (off > 0.5 || off < -0.5) {
      printf "%s:%d: %s, %s: %.3f units (%.3fcm), not %.3f (%scm): %.3f units (%.3fcm) too %s\n",
        drawing, line, name, what, drawn, drawn / scale, want, figure[name],
        off < 0 ? -off : off, (off < 0 ? -off : off) / scale, off < 0 ? less : more
      wrong++
    }
  }

  # The first report of the session with a BATTISTRADA (a tire sized as
  # 205/55-R16 is): its labels, and the figures named in a sentence.
  FILENAME == session {
    if (/[A-Z][A-Z]+: [0-9.]+cm/) { taking = !taken && /BATTISTRADA: /; taken = taken || taking }
    if (!taking) next
    line = $0
    while (match(line, /[A-Z][A-Z]+: [0-9.]+cm/)) {
      word = substr(line, RSTART, RLENGTH - 2)
      line = substr(line, RSTART + RLENGTH)
      name = substr(word, 1, index(word, ":") - 1)
      figure[name] = substr(word, length(name) + 3)
    }
    if (match($0, /^(Il|La) [a-z ]+ e\047 [0-9.]+cm\./)) {
      line = substr($0, 4, RLENGTH - 6)
      name = line; sub(/ e\047 .*/, "", name)
      figure[name] = substr(line, length(name) + 5)
    }
    next
  }

  { svg = svg $0 "\n" }

  END {
    if (!("BATTISTRADA" in figure)) {
      printf "%s: no report of a tire\n", session
      exit 1
    }
    rest = svg
    lines = 1
    while (match(rest, /<[a-z][^>]*>/)) {
      tag = substr(rest, RSTART, RLENGTH)
      before = substr(rest, 1, RSTART - 1)
      rest = substr(rest, RSTART + RLENGTH)
      line = lines + gsub(/\n/, "", before)
      copy = tag
      lines = line + gsub(/\n/, "", copy)
      name = attribute(tag, "data-misura")
      width_of = attribute(tag, "data-larghezza")
      if (name == "" && width_of == "") continue
      if (attribute(tag, "transform") != "") {
        printf "%s:%d: a measured element is moved by a transform\n", drawing, line
        wrong++
        continue
      }
      if (tag !~ /^<path/ || !walk(attribute(tag, "d"))) {
        printf "%s:%d: a measured element that is not a path of absolute commands\n",
          drawing, line
        wrong++
        continue
      }
      if (name != "")
        check(name, "the dimension line", along, line, "long", "short")
      if (width_of != "") {
        check(width_of, "the section at its widest", right - left, line, "wide", "narrow")
        section = 1
      }
    }
    for (name in figure)
      if (!(name in checked)) {
        printf "%s: %s (%scm) is drawn nowhere\n", drawing, name, figure[name]
        wrong++
      }
    if (!section) {
      printf "%s: no outline of the section (data-larghezza)\n", drawing
      wrong++
    }
    exit (wrong > 0)
  }
' "$1" "$2"
