// The host's part on POSIX systems: reading standard input, writing
// standard output, and the key wait. There is no command processor with a
// "pause" command here, so the wait is done in the manner of one: the same
// kind of message, one key taken from the terminal without Enter and
// without echo, and the terminal left exactly as it was found.
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "console/console_io.h"
#include "console/host.h"

namespace ruxo {
namespace {

constexpr char kPrompt[] = "Premere un tasto per continuare . . . ";

// How long the rest of a key that sends several bytes may take to arrive.
constexpr int kKeyTailMillis = 50;

// Reads one byte from fd, retrying when a signal interrupts the read.
// Returns false at end of file or on an error.
bool read_byte(int fd, unsigned char* byte) {
  for (;;) {
    const ssize_t n = read(fd, byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

// Reads the next byte of the key being pressed, if it arrives in time.
bool read_key_tail(int fd, unsigned char* byte) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&p, 1, kKeyTailMillis);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && read_byte(fd, byte);
}

// Consumes the bytes that follow first as part of the same key: the rest of
// an escape sequence (arrow, function and editing keys) or of a UTF-8
// character. Bytes typed after the key are left for the next read.
void discard_key_tail(int fd, unsigned char first) {
  unsigned char b;
  if (first == 0x1b) {
    if (!read_key_tail(fd, &b)) return;  // Escape on its own
    if (b != '[' && b != 'O') return;    // Alt with a key
    // Parameter and intermediate bytes, up to the final byte.
    while (read_key_tail(fd, &b) && b >= 0x20 && b < 0x40) {
    }
    return;
  }
  int continuation = 0;
  if ((first & 0xe0) == 0xc0) {
    continuation = 1;
  } else if ((first & 0xf0) == 0xe0) {
    continuation = 2;
  } else if ((first & 0xf8) == 0xf0) {
    continuation = 3;
  }
  while (continuation-- > 0 && read_key_tail(fd, &b)) {
  }
}

// The terminal's signal keys are read as plain bytes during the wait, so
// that the settings can be put back first; this then sends the signal the
// key stands for, to be handled as the host does by default (Ctrl-C ends
// the program). Returns true when key was the suspend key: the program was
// stopped and has been continued, and the wait goes on. Otherwise the key
// counts as the one pressed, signal key or not (a signal may be ignored).
bool forward_signal_key(const termios& saved, unsigned char key) {
  if (!(saved.c_lflag & ISIG)) return false;
  auto is = [&](int index) {
    return saved.c_cc[index] != _POSIX_VDISABLE && key == saved.c_cc[index];
  };
  if (is(VINTR)) {
    raise(SIGINT);
  } else if (is(VQUIT)) {
    raise(SIGQUIT);
  } else if (is(VSUSP)) {
    raise(SIGTSTP);
    return true;
  }
  return false;
}

}  // namespace

bool write_standard_output(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(STDOUT_FILENO, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::size_t read_standard_input(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }
}

void wait_for_key() {
  std::cout.flush();
  const int fd = STDIN_FILENO;
  termios saved;
  // Only a terminal has settings to read.
  if (tcgetattr(fd, &saved) != 0) return;

  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSAFLUSH also drops what was typed ahead of the wait.
  if (tcsetattr(fd, TCSAFLUSH, &raw) != 0) return;
  write_text(kPrompt);
  std::cout.flush();

  for (;;) {
    unsigned char key = 0;
    const bool got_key = read_byte(fd, &key);
    if (got_key) discard_key_tail(fd, key);
    tcsetattr(fd, TCSANOW, &saved);
    if (!got_key || !forward_signal_key(saved, key)) break;
    if (tcsetattr(fd, TCSANOW, &raw) != 0) break;
  }
  end_line();
}

}  // namespace ruxo
