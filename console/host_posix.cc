// The host's part on POSIX systems: reading standard input, writing
// standard output, and the key wait. There is no command processor with a
// "pause" command here, so the wait is done in the manner of one: the same
// kind of message, one key taken from the terminal without Enter and
// without echo, and the terminal left exactly as it was found, also when a
// signal ends or stops the program during the wait.
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <iterator>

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

// The terminal's settings as the wait found them and as it sets them, for
// the signal handlers too; raw_wanted tells the handlers whether the wait
// has the terminal in its own settings (cleared before they are put back,
// set before they are made).
termios saved_settings;
termios raw_settings;
volatile sig_atomic_t raw_wanted = 0;

// Puts the terminal back, then lets the signal take its default action, so
// that the parent sees the program ended by it. Async-signal-safe.
void end_with_terminal_restored(int signal) {
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
  // SA_RESETHAND has put the default action back.
  raise(signal);
}

// The action that runs handler once: on entry the signal's default action
// is back (SA_RESETHAND), and not blocked (SA_NODEFER), so that the handler
// can raise the signal again to take it.
struct sigaction once(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  return action;
}

// A stop from outside (kill -TSTP): the terminal is given back while the
// program is stopped, and the wait's settings are made again once it is
// continued. Async-signal-safe.
void stop_with_terminal_restored(int signal) {
  const int saved_errno = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
  raise(signal);  // the default action, a stop, until SIGCONT
  const struct sigaction action = once(stop_with_terminal_restored);
  sigaction(signal, &action, nullptr);
  if (raw_wanted) tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
  errno = saved_errno;
}

// The signals handled during a wait: those whose default action ends the
// program and that may well come from outside (a hang-up, the signal keys
// of another terminal, kill, a closed pipe at the prompt, timers and user
// signals), and a stop.
constexpr struct {
  int signal;
  void (*handler)(int);
} kWaitSignals[] = {
    {SIGHUP, end_with_terminal_restored},   {SIGINT, end_with_terminal_restored},
    {SIGQUIT, end_with_terminal_restored},  {SIGTERM, end_with_terminal_restored},
    {SIGPIPE, end_with_terminal_restored},  {SIGALRM, end_with_terminal_restored},
    {SIGUSR1, end_with_terminal_restored},  {SIGUSR2, end_with_terminal_restored},
    {SIGTSTP, stop_with_terminal_restored},
};
constexpr std::size_t kWaitSignalCount = std::size(kWaitSignals);

// The handlers of the wait, for as long as it lives; then each signal has
// its previous disposition back. A signal the parent ignores stays ignored.
class WaitSignals {
 public:
  WaitSignals() {
    for (std::size_t i = 0; i < kWaitSignalCount; ++i) {
      const int signal = kWaitSignals[i].signal;
      const struct sigaction action = once(kWaitSignals[i].handler);
      taken_[i] = sigaction(signal, nullptr, &previous_[i]) == 0 &&
                  previous_[i].sa_handler != SIG_IGN && sigaction(signal, &action, nullptr) == 0;
    }
  }

  ~WaitSignals() {
    for (std::size_t i = 0; i < kWaitSignalCount; ++i) {
      if (taken_[i]) sigaction(kWaitSignals[i].signal, &previous_[i], nullptr);
    }
  }

  WaitSignals(const WaitSignals&) = delete;
  WaitSignals& operator=(const WaitSignals&) = delete;

 private:
  struct sigaction previous_[kWaitSignalCount];
  bool taken_[kWaitSignalCount];
};

// The terminal's signal keys are read as plain bytes during the wait, so
// that the settings can be put back first; this then sends the signal the
// key stands for, as the terminal would have (Ctrl-C ends the program).
// Returns true when key was the suspend key: the program was stopped and
// has been continued, and the wait goes on. Otherwise the key counts as the
// one pressed, signal key or not (a signal may be ignored).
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
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

long read_standard_input(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<long>(n);
  }
}

void pause_for_key() {
  const int fd = STDIN_FILENO;
  // Only a terminal has settings to read.
  if (tcgetattr(fd, &saved_settings) != 0) return;
  raw_settings = saved_settings;
  raw_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw_settings.c_cc[VMIN] = 1;
  raw_settings.c_cc[VTIME] = 0;

  {
    const WaitSignals signals;
    raw_wanted = 1;
    // TCSAFLUSH also drops what was typed ahead of the wait.
    bool waiting = tcsetattr(fd, TCSAFLUSH, &raw_settings) == 0;
    if (waiting) {
      write_text(kPrompt);
      std::cout.flush();
      // Nobody sees a prompt that could not be written.
      waiting = std::cout.good();
    }
    while (waiting) {
      unsigned char key = 0;
      const bool got_key = read_byte(fd, &key);
      if (got_key) discard_key_tail(fd, key);
      raw_wanted = 0;
      tcsetattr(fd, TCSANOW, &saved_settings);
      if (!got_key || !forward_signal_key(saved_settings, key)) break;
      raw_wanted = 1;
      waiting = tcsetattr(fd, TCSANOW, &raw_settings) == 0;
    }
    raw_wanted = 0;
    tcsetattr(fd, TCSANOW, &saved_settings);
  }
  end_line();
}

}  // namespace ruxo
