#!/usr/bin/env python3
"""Drives the Windows program through a whole run in a pseudo-terminal.

Usage: windows_pause_test.py PROGRAM EMULATOR...

Run by wine in a terminal, the program's standard input is a console, so
both key waits must pause: after the logo screen and after the closing
screen the host shows its message, and the program goes on only after a
key is pressed, ending after the last one with status 0. The message's
words are not checked, for the host supplies them in its own language; but
at each wait some text must follow the screen, or nobody would know that a
key is wanted. EMULATOR is the command, with its arguments, that runs the
program under wine.
"""

import fcntl
import os
import pty
import re
import select
import struct
import sys
import termios
import time

# Cursor, erase and title sequences of the emulated console.
CONTROL = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)")


class Run:
    def __init__(self, argv):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            # Wide enough that the console wraps none of the lines looked for.
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 200, 0, 0))
            os.execvp(argv[0], argv)
        self.output = b""
        self.ended = False

    def text(self):
        return CONTROL.sub(b"", self.output).replace(b"\r", b"").decode("ascii", "replace")

    def _read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 4096)
        except OSError:  # the terminal's other end has closed
            data = b""
        if not data:
            self.ended = True
            return False
        self.output += data
        return True

    def wait_for(self, wanted, timeout=60):
        """Reads until wanted has been written; fails after timeout seconds."""
        deadline = time.monotonic() + timeout
        while wanted not in self.text():
            left = deadline - time.monotonic()
            if left <= 0 or self.ended:
                fail(f"never wrote {wanted!r}")
            self._read(min(left, 0.5))

    def wait_for_text_below(self, line, timeout=60):
        """Reads until something other than blanks follows the last line
        that holds line, and returns the first line of it; fails after
        timeout seconds."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.text()
            end = text.find("\n", text.rfind(line)) if line in text else -1
            if end >= 0 and text[end + 1 :].strip():
                return text[end + 1 :].strip().splitlines()[0]
            left = deadline - time.monotonic()
            if left <= 0 or self.ended:
                fail(f"the host showed nothing below {line!r} at the pause")
            self._read(min(left, 0.5))

    def press(self, keys):
        os.write(self.fd, keys)

    def status(self, timeout):
        """The exit status, or None while the program runs after timeout."""
        deadline = time.monotonic() + timeout
        while True:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
            if time.monotonic() > deadline:
                return None
            self._read(0.1)


def fail(message):
    text = run.text() if run else ""
    sys.exit(f"FAIL: {message}\n--- output so far:\n{text}")


run = None


def main():
    global run
    program, emulator = sys.argv[1], sys.argv[2:]
    run = Run([*emulator, program])

    # The logo screen, then the pause's message: the title, which begins
    # with a row of the letters' asterisks, does not follow by itself.
    below = run.wait_for_text_below("Quiro        Morvest     Programs")
    if "Versione" in run.text() or not below.strip("* "):
        fail("the title screen followed the logo without a key")
    if run.status(0) is not None:
        fail("the program ended at the first pause")

    run.press(b"x")
    run.wait_for("premi [2]:")

    # One round, typed with Enter as CR; then the closing screen's pause.
    run.press(b"2\r205\r55\r16\r")
    run.wait_for("La circonferenza di rotolamento e' 198.517cm.")
    run.press(b"n\r")
    run.wait_for_text_below(" Per contatti: ")
    if run.status(0) is not None:
        fail("the program ended without waiting for the last key")

    run.press(b"x")
    status = run.status(60)
    if status != 0:
        fail(f"exit status {status} after the last key, expected 0")
    print("PASS")


if __name__ == "__main__":
    main()
