#!/usr/bin/env bash
# Every line of the program's screens that a document quotes is one the
# program writes: it occurs in a transcript of the sessions, exactly (so
# that nobody "corrects" e' to an accented e inside a quotation). And a
# drawing names the numbers with the program's words.
#
# Usage: doc_quotes.sh SESSIONS_DIR DOCUMENT...
#
# The quoted lines, by the document's kind:
#   NAME.1     a manual page: the lines of its .nf blocks, with \-, \e,
#              "\ " and \& read as what they print (commands and
#              drawings go in .EX blocks, which are not quotations);
#   NAME.md    a Markdown document: the lines of its fenced blocks that
#              name no language (commands go in fences such as ```sh);
#   NAME.svg   a drawing: not lines, but the words of its text elements
#              (one a line) that name what the program reports. Each
#              word in capitals must be one of the labels of a report
#              ("SPALLA" of "SPALLA: 11.275cm"), and where a text names a
#              dimension by the first word of one the program names in a
#              sentence ("diametro" of "Il diametro del pneumatico e'
#              63.19cm."), the name must follow whole. A gloss (a text
#              of class "gloss", set in grey under a label) says in the
#              trade's words what the label is, and is left out;
#   otherwise  a plain text (LEGGIMI.txt): the lines indented by four
#              spaces, but for those after a paragraph ending in "Prompt dei
#              comandi:", "PowerShell:" or, after «Esegui», ":", which are
#              commands, or after a paragraph that names a drawing
#              ("disegno", "schema"), which is drawn.
# Empty lines are left out, and so is standard error's line, which begins
# with "ruxo: " and is in no transcript.
#
# The transcripts (SESSIONS_DIR/*.out) are of piped input, which is not
# echoed: in them a prompt (a text ending in ": ") is followed on the same
# line by the end of the line or by the next text, which starts with a
# capital letter (that is how prompts are told from the labels of a
# report, "BATTISTRADA: 20.5cm"). On a console the answer typed and its
# Enter come between the two. So a quoted line, without trailing spaces,
# is found when it equals a line of a transcript, or what follows a prompt
# in one ("Valore non valido, riprova."), without trailing spaces; or when
# it starts with one of the transcripts' prompts, followed or not by the
# answer typed to it.
#
# Exits 0 when every quoted line (or word) is found; otherwise prints each
# missing one with its document and line number, and exits 1. A document
# with no quoted line at all fails too.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: doc_quotes.sh SESSIONS_DIR DOCUMENT..." >&2; exit 2; }
sessions=$1
shift
transcripts=("$sessions"/*.out)
[ -e "${transcripts[0]}" ] || { echo "no transcripts (*.out) in $sessions" >&2; exit 1; }

awk -v transcript_count=${#transcripts[@]} -v sessions="$sessions" '
  function trim(s) { sub(/\r$/, "", s); sub(/ +$/, "", s); return s }

  # A manual page line as it prints: \- a hyphen, \e a backslash, "\ " a
  # space, \& nothing. Other escapes stay as written, and so fail to match.
  function unescape(s,   out, i, c) {
    out = ""
    while ((i = index(s, "\\")) > 0) {
      c = substr(s, i + 1, 1)
      out = out substr(s, 1, i - 1)
      if (c == "-") out = out "-"
      else if (c == "e") out = out "\\"
      else if (c == " ") out = out " "
      else if (c != "&") out = out "\\" c
      s = substr(s, i + 2)
    }
    return out s
  }

  function found(line,   p) {
    if (line in transcript_line || (line " ") in prompt) return 1
    for (p in prompt)
      if (substr(line, 1, length(p)) == p) return 1
    return 0
  }

  function report(what) {
    printf "%s:%d: not in any transcript of %s: %s\n", FILENAME, FNR, sessions, what
    missing++
  }

  function check(line) {
    line = trim(line)
    if (line == "" || line ~ /^ruxo: /) return
    quoted[FILENAME]++
    if (!found(line)) report(line)
  }

  # The words of a drawing: each label in capitals, and each dimension
  # named from its first word on.
  function check_words(text,   rest, word, head, name, at, ok) {
    rest = text
    while (match(rest, /[A-Z][A-Z]+/)) {
      word = substr(rest, RSTART, RLENGTH)
      rest = substr(rest, RSTART + RLENGTH)
      quoted[FILENAME]++
      if (!(word in label)) report("the label " word)
    }
    for (head in dimension_head) {
      rest = " " text " "
      while ((at = index(rest, " " head " ")) > 0) {
        rest = substr(rest, at + 1)
        quoted[FILENAME]++
        ok = 0
        for (name in dimension)
          if (index(rest, name) == 1) ok = 1
        if (!ok) report("a dimension named otherwise: " trim(rest))
        rest = substr(rest, length(head) + 1)
      }
    }
  }

  FNR == 1 {
    files++
    kind = FILENAME ~ /\.1$/ ? "man" : FILENAME ~ /\.md$/ ? "markdown" : \
           FILENAME ~ /\.svg$/ ? "drawing" : "text"
    in_block = 0
    introduction = ""
    if (files > transcript_count) documents[files] = FILENAME
  }

  # The transcripts: their lines, and the prompts within them.
  files <= transcript_count {
    line = $0
    sub(/\r$/, "", line)
    transcript_line[trim(line)] = 1
    # The labels of a report, and the dimensions named in a sentence.
    rest = line
    while (match(rest, /[A-Z][A-Z]+: /)) {
      label[substr(rest, RSTART, RLENGTH - 2)] = 1
      rest = substr(rest, RSTART + RLENGTH)
    }
    if (match(line, /^(Il|La) [a-z ]+ e\047 /)) {
      name = substr(line, 4, RLENGTH - 7)
      dimension[name] = 1
      sub(/ .*/, "", name)
      dimension_head[name] = 1
    }
    while ((i = index(line, ": ")) > 0) {
      piece = substr(line, 1, i + 1)
      line = substr(line, i + 2)
      if (line == "" || line ~ /^[A-Z]/) {
        prompt[piece] = 1
        transcript_line[trim(line)] = 1
      }
    }
    next
  }

  kind == "man" {
    if ($0 == ".nf") in_block = 1
    else if ($0 == ".fi") in_block = 0
    else if (in_block && $0 !~ /^\./) check(unescape($0))
    next
  }

  kind == "markdown" {
    if (match($0, /^ *```/)) {
      if (in_block) { in_block = 0; next }
      in_block = 1
      indent = RLENGTH - 3
      is_screen = $0 ~ /^ *```$/
      next
    }
    if (in_block && is_screen) check(substr($0, indent + 1))
    next
  }

  kind == "drawing" {
    if (!match($0, /<text[ >]/)) next
    line = substr($0, RSTART)
    if (line ~ /^<text[^>]* class="([^"]* )?gloss[ "]/) next
    if (!sub(/<\/text>.*/, "", line)) {
      printf "%s:%d: a text element over more than one line\n", FILENAME, FNR
      missing++
      next
    }
    sub(/^<text[^>]*>/, "", line)
    gsub(/<[^>]*>/, "", line)
    check_words(line)
    next
  }

  kind == "text" {
    line = $0
    sub(/\r$/, "", line)
    if (line ~ /^    /) {
      if (introduction !~ /(Prompt dei comandi|PowerShell|«Esegui».*):$|disegno|schema/) check(substr(line, 5))
      ended = 1
    } else if (line == "") {
      ended = 1
    } else {
      introduction = (ended ? "" : introduction " ") line
      ended = 0
    }
  }

  END {
    for (f = transcript_count + 1; f <= files; f++)
      if (!quoted[documents[f]]) {
        printf "%s: no quoted screen line found\n", documents[f]
        missing++
      }
    if (missing) {
      print "A quoted screen line must be one the program writes, as a transcript holds it;"
      print "a drawing names the numbers with the words of the program\047s reports."
      exit 1
    }
  }
' "${transcripts[@]}" "$@"
