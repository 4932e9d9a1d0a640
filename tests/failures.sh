#!/usr/bin/env bash
# Runs the program where its standard output or input fails, as a user or
# a script may: output to a full disk, standard output closed, a closed
# pipe while SIGPIPE is ignored, standard input a directory. Each run must
# end promptly, even on endless input, with status 1 and exactly one line
# on standard error naming the failure.
#
# Usage: failures.sh PROGRAM SESSIONS_DIR WORK [EMULATOR...]
# SESSIONS_DIR holds the transcripts with the line ends the program writes;
# WORK is a folder of the test's own (emptied first); EMULATOR, a command
# and its arguments, runs a program built for another host.
set -uo pipefail

program=$1
sessions=$2
work=$3
run=("${@:4}" "$program")
rm -rf "$work"
mkdir -p "$work"
failed=0

fail() {
  echo "FAIL: $case_name: $*" >&2
  failed=1
}

# expect_failure STATUS MESSAGE: the run's status and standard error.
expect_failure() {
  local status=$1 message=$2
  [ "$status" = 1 ] || fail "exit status $status, expected 1"
  local lines
  lines=$(wc -l < "$work/err")
  [ "$lines" = 1 ] || fail "$lines lines on standard error, expected 1: $(cat "$work/err")"
  grep -qx "ruxo: $message: .*[^ ]" "$work/err" ||
    fail "standard error says: $(cat "$work/err")"
}

round="$sessions/metric_round.in"
writing="impossibile scrivere sull'uscita standard"

case_name="output to a full disk"
timeout 20 "${run[@]}" < "$round" > /dev/full 2> "$work/err"
expect_failure $? "$writing"

# Without a preloaded library: one (libfaketime, as reprotest's variations
# preload it) may open a file of its own as the lowest free descriptor, 1,
# before the program starts, and the output would not be closed.
case_name="standard output closed"
LD_PRELOAD='' timeout 20 "${run[@]}" < "$round" >&- 2> "$work/err"
expect_failure $? "$writing"

case_name="endless answers, output to a full disk"
yes s | timeout 20 "${run[@]}" > /dev/full 2> "$work/err"
expect_failure "${PIPESTATUS[1]}" "$writing"

# The reading end of the pipe is closed before the program starts (the
# reader closes it, then lets the writer go on through a FIFO), so its
# first write fails with EPIPE, which it must tell like any other failure.
case_name="closed pipe, SIGPIPE ignored"
mkfifo "$work/closed"
(
  trap '' PIPE
  read -r _ < "$work/closed"
  exec timeout 20 "${run[@]}" < "$round" 2> "$work/err"
) | {
  exec 0<&-
  echo > "$work/closed"
}
expect_failure "${PIPESTATUS[0]}" "$writing"

case_name="standard input a directory"
timeout 20 "${run[@]}" < / > "$work/out" 2> "$work/err"
expect_failure $? "impossibile leggere l'ingresso standard"
cmp -s "$work/out" "$sessions/no_input.out" ||
  fail "standard output differs from that of an empty input"

exit $failed
