// The key wait as a person meets it: the built program run in a
// pseudo-terminal, with keys typed into it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

#include "gtest/gtest.h"
#include "posix_test_support.h"

namespace {

using ruxo_test::blocked_in;
using ruxo_test::move_above_standard_streams;
using ruxo_test::same_settings;

constexpr char kPausePrompt[] = "Premere un tasto per continuare . . . ";
constexpr char kMenuQuestion[] = "premi [2]: ";
constexpr char kRepeatQuestion[] = "un altro pneumatico: ";

// What the test writes to the terminal to find where the program's output
// so far ends; the program never writes it.
constexpr char kMark[] = "\x1b_mark\x1b\\";

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The program running on the far side of a pseudo-terminal, as a shell
// with job control runs it: a session leader owns the terminal and runs the
// program in a process group of its own, in the foreground, so that a stop
// signal stops it as it would there. The leader reports each change of the
// program's state to the test. The test holds the terminal's own end open
// too, to read and change its settings at any moment.
class TerminalSession {
 public:
  TerminalSession() {
    if (openpty(&master_, &terminal_, nullptr, nullptr, nullptr) != 0) {
      ADD_FAILURE() << "openpty: " << std::strerror(errno);
      return;
    }
    // Standard input may be closed where the tests run, and the program
    // needs 0, 1 and 2 for itself.
    master_ = move_above_standard_streams(master_);
    terminal_ = move_above_standard_streams(terminal_);
    initial_ = settings();
  }

  ~TerminalSession() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    if (leader_ > 0) waitpid(leader_, nullptr, 0);
    close(master_);
    close(terminal_);
    close(reports_);
  }

  // Starts the program; ignored_signal, when given, is ignored by it from
  // the start, as a parent may leave it (nohup ignores SIGHUP).
  void start(int ignored_signal = 0) {
    int report[2];
    ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
    leader_ = fork();
    if (leader_ == 0) lead(report[1], ignored_signal);
    close(report[1]);
    reports_ = report[0];
    ASSERT_TRUE(next_report(&pid_)) << "the program did not start";
  }

  void type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Types keys before the program starts, and waits until the terminal end
  // holds them in its input queue; false if they are not there within a few
  // seconds. What is typed reaches that queue a moment after the write,
  // through a buffer of the kernel's that the program's flush of typed-ahead
  // input leaves alone: keys still in it would come after the flush, as if
  // typed at the pause. keys end in a line end, for until then the queue of
  // a terminal that reads whole lines counts none of them.
  bool type_ahead(const std::string& keys) {
    type(keys);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int queued = 0;
    while (ioctl(terminal_, FIONREAD, &queued) == 0 && queued < static_cast<int>(keys.size())) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      usleep(1000);
    }
    return queued == static_cast<int>(keys.size());
  }

  // Reads the program's output until text has appeared in it; false if that
  // takes longer than a few seconds.
  bool read_until(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) return false;
    }
    return true;
  }

  // Succeeds once the program is seen blocked reading its terminal with all
  // it has written until then read, ending in text: it waits for the user,
  // and has shown nothing after text. Fails, saying what the program was
  // doing, if that does not come within a few seconds.
  ::testing::AssertionResult reading_after(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      if (pid_ > 0 && blocked_in(pid_, SYS_read, STDIN_FILENO) && read_all_written() &&
          ends_with(output_, text)) {
        return ::testing::AssertionSuccess();
      }
      if (std::chrono::steady_clock::now() > deadline) {
        return ::testing::AssertionFailure()
               << "not seen waiting for a key after \"" << text << "\" within 10 s; the "
               << "program's system call: \"" << ruxo_test::syscall_of(pid_) << "\"";
      }
      read_some(10);
    }
  }

  termios settings() const {
    termios t{};
    tcgetattr(terminal_, &t);
    return t;
  }

  const termios& initial_settings() const { return initial_; }

  // Changes the terminal's settings, as stty would from elsewhere.
  void change_settings(const termios& t) { tcsetattr(terminal_, TCSANOW, &t); }

  // Changes the settings before the program starts; they are then the
  // ones it must give back.
  void set_initial_settings(const termios& t) {
    change_settings(t);
    initial_ = settings();
  }

  // Sends signal to the program; nothing once it has ended (kill with a
  // pid of -1 would signal every process of the user).
  void send(int signal) {
    if (pid_ > 0) kill(pid_, signal);
  }

  // Sends signal with kill, or types keys when signal is 0.
  void send_or_type(int signal, const std::string& keys) {
    if (signal != 0) {
      send(signal);
    } else {
      type(keys);
    }
  }

  // The program's next change of state, as a wait status: stopped or
  // ended; -1 if none comes within a few seconds.
  int next_status() {
    int status = -1;
    if (!next_report(&status)) return -1;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      waitpid(leader_, nullptr, 0);
      leader_ = pid_ = -1;
    }
    return status;
  }

  // Waits for the program to end; its wait status.
  int wait_for_exit() {
    int status;
    do {
      status = next_status();
    } while (status != -1 && WIFSTOPPED(status));
    return status;
  }

  const std::string& output() const { return output_; }

 private:
  // The session leader, in the child: runs the program and reports its pid,
  // then every status waitpid gives for it, on report.
  [[noreturn]] void lead(int report, int ignored_signal) {
    // Only the test holds the terminal's own end: should the test die, the
    // terminal hangs up, and the program and this leader end with it.
    close(master_);
    setsid();
    ioctl(terminal_, TIOCSCTTY, 0);
    int go[2];
    if (pipe(go) != 0) _exit(127);
    const pid_t program = fork();
    if (program == 0) {
      setpgid(0, 0);
      char c;
      if (read(go[0], &c, 1) != 1) _exit(127);  // until in the foreground
      dup2(terminal_, STDIN_FILENO);
      dup2(terminal_, STDOUT_FILENO);
      dup2(terminal_, STDERR_FILENO);
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT dumps none here
      // Every signal with its default action and none blocked, whatever the
      // test was started with (a script's background jobs ignore SIGINT and
      // SIGQUIT), but ignored_signal.
      for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      if (ignored_signal != 0) signal(ignored_signal, SIG_IGN);
      execl(RUXO_PROGRAM, RUXO_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(program, program);
    tcsetpgrp(terminal_, program);
    if (write(go[1], "g", 1) != 1 || write(report, &program, sizeof program) < 0) _exit(127);
    for (;;) {
      int status;
      if (waitpid(program, &status, WUNTRACED) < 0) _exit(127);
      if (write(report, &status, sizeof status) < 0) _exit(127);
      if (!WIFSTOPPED(status)) _exit(0);
    }
  }

  template <typename T>
  bool next_report(T* value) {
    pollfd p{reports_, POLLIN, 0};
    return poll(&p, 1, 10000) == 1 && read(reports_, value, sizeof *value) == sizeof *value;
  }

  // Reads all the program wrote before this call: written to the terminal
  // now, kMark comes out behind it. False if the mark does not come.
  bool read_all_written() {
    const std::string mark = kMark;
    if (write(terminal_, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size())) {
      return false;
    }
    const std::size_t from = output_.size();
    std::size_t at;
    while ((at = output_.find(mark, from)) == std::string::npos) {
      if (!read_some(10000)) return false;
    }
    output_.erase(at, mark.size());
    return true;
  }

  bool read_some(int millis) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, millis) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  int master_ = -1;
  int terminal_ = -1;
  int reports_ = -1;
  pid_t leader_ = -1;
  pid_t pid_ = -1;
  termios initial_{};
  std::string output_;
};

TEST(KeyWaitTest, WaitsForOneKeyWithoutEchoAndRestoresTheTerminal) {
  TerminalSession session;
  session.start();

  // The logo screen is complete before the wait, and nothing follows it
  // until a key is pressed.
  ASSERT_TRUE(session.reading_after(kPausePrompt)) << session.output();
  EXPECT_NE(session.output().find("Programs  \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(session.output().find("Versione"), std::string::npos);
  const termios waiting = session.settings();
  EXPECT_FALSE(waiting.c_lflag & ECHO);
  EXPECT_FALSE(waiting.c_lflag & ICANON);

  // An arrow key sends three bytes and is one key press: none of them is
  // left over to answer the menu question.
  session.type("\x1b[A");
  ASSERT_TRUE(session.reading_after(kMenuQuestion)) << session.output();
  std::string prompt_line = kPausePrompt;
  prompt_line += "\r\n";
  EXPECT_NE(session.output().find(prompt_line), std::string::npos);
  EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()))
      << "the terminal's settings are not given back after the key";

  session.type("3\n");
  ASSERT_TRUE(session.read_until("Hai scelto una opzione errata.")) << session.output();
  ASSERT_TRUE(session.read_until(kRepeatQuestion)) << session.output();
  session.type("n\n");

  // The closing screen is complete before the last wait.
  ASSERT_TRUE(session.reading_after(kPausePrompt)) << session.output();
  EXPECT_NE(session.output().find("Per contatti: "), std::string::npos);
  session.type("x");
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()))
      << "the terminal's settings are not given back at the end";
}

TEST(KeyWaitTest, KeysTypedAheadDoNotAnswerThePause) {
  TerminalSession session;
  // Before the program even starts.
  ASSERT_TRUE(session.type_ahead("2\n")) << "the keys never reached the terminal's input queue";
  session.start();
  ASSERT_TRUE(session.reading_after(kPausePrompt)) << session.output();

  session.type(" ");
  // The menu question waits for an answer of its own too.
  ASSERT_TRUE(session.reading_after(kMenuQuestion)) << session.output();
}

// Keys that send several bytes are one key press at the pause: a letter
// with an accent (è and à are keys of their own on an Italian keyboard),
// arrows, function keys, Alt with a letter. None of their bytes reaches the
// first question, and an answer typed right after the key, in the same
// read, is kept for it.
TEST(KeyWaitTest, AKeyOfSeveralBytesIsOneKeyAndWhatFollowsIsKept) {
  constexpr char kAnswer[] = "2 205 55 16\n";
  // Escape followed at once by a key is what Alt with that key sends: after
  // Escape alone the answer is typed only once the wait is seen to be over.
  struct {
    const char* what;
    const char* key;
    bool answer_after_wait;
  } cases[] = {
      {"a plain letter", "x", false},
      {"è, two bytes", "\xc3\xa8", false},
      {"€, three bytes", "\xe2\x82\xac", false},
      {"an emoji, four bytes", "\xf0\x9f\x98\x80", false},
      {"arrow up, CSI", "\x1b[A", false},
      {"arrow up, SS3", "\x1bOA", false},
      {"Shift-F5", "\x1b[15;2~", false},
      {"Alt-a", "\x1b\x61", false},
      {"Escape alone", "\x1b", true},
  };
  for (const auto& c : cases) {
    TerminalSession session;
    session.start();
    ASSERT_TRUE(session.read_until(kPausePrompt)) << c.what << "\n" << session.output();
    if (c.answer_after_wait) {
      session.type(c.key);
      ASSERT_TRUE(session.read_until(kMenuQuestion)) << c.what << "\n" << session.output();
      session.type(kAnswer);
    } else {
      session.type(std::string(c.key) + kAnswer);
    }
    ASSERT_TRUE(session.read_until(kRepeatQuestion)) << c.what << "\n" << session.output();
    EXPECT_NE(session.output().find("BATTISTRADA: 20.5cm, SPALLA: 11.275cm, CERCHIO: 40.64cm."),
              std::string::npos)
        << c.what << "\n"
        << session.output();
    EXPECT_TRUE(same_settings(session.settings(), session.initial_settings())) << c.what;
  }
}

// Settings a user may have given the terminal with stty.
termios as_found(termios t) { return t; }
termios intr_on_ctrl_g(termios t) {
  t.c_cc[VINTR] = 0x07;
  return t;
}
termios signal_keys_off(termios t) {
  t.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  return t;
}

// A signal at the pause, from outside (kill, a closed terminal, a parent)
// or from a signal key typed there: the terminal gets its settings back and
// the program still ends by that signal, as the parent expects. A key the
// terminal does not take for a signal is an ordinary key that ends the wait.
TEST(KeyWaitTest, SignalsAtThePauseEndTheProgramWithTheTerminalRestored) {
  struct {
    const char* what;
    termios (*stty)(termios);
    int sent;          // a signal sent with kill, or 0
    const char* keys;  // else the keys typed
    int ends_by;       // the signal that ends the program; 0: the wait ends
  } cases[] = {
      {"kill -TERM", as_found, SIGTERM, "", SIGTERM},
      {"kill -HUP", as_found, SIGHUP, "", SIGHUP},
      {"kill -INT", as_found, SIGINT, "", SIGINT},
      {"kill -QUIT", as_found, SIGQUIT, "", SIGQUIT},
      {"kill -PIPE", as_found, SIGPIPE, "", SIGPIPE},
      {"kill -USR1", as_found, SIGUSR1, "", SIGUSR1},
      {"Ctrl-C", as_found, 0, "\x03", SIGINT},
      {"Ctrl-\\", as_found, 0, "\x1c", SIGQUIT},
      {"Ctrl-G after stty intr ^G", intr_on_ctrl_g, 0, "\x07", SIGINT},
      {"Ctrl-C after stty intr ^G", intr_on_ctrl_g, 0, "\x03", 0},
      {"Ctrl-C after stty -isig", signal_keys_off, 0, "\x03", 0},
  };
  for (const auto& c : cases) {
    TerminalSession session;
    session.set_initial_settings(c.stty(session.initial_settings()));
    session.start();
    ASSERT_TRUE(session.read_until(kPausePrompt)) << c.what << "\n" << session.output();
    EXPECT_FALSE(session.settings().c_lflag & ECHO) << c.what;
    session.send_or_type(c.sent, c.keys);
    if (c.ends_by == 0) {
      ASSERT_TRUE(session.read_until(kMenuQuestion)) << c.what << "\n" << session.output();
      EXPECT_TRUE(same_settings(session.settings(), session.initial_settings())) << c.what;
      session.type("3\n");
      EXPECT_TRUE(session.read_until("Hai scelto una opzione errata.")) << c.what;
      continue;
    }
    const int status = session.wait_for_exit();
    ASSERT_TRUE(WIFSIGNALED(status)) << c.what << ": status " << status;
    EXPECT_EQ(WTERMSIG(status), c.ends_by) << c.what;
    EXPECT_TRUE(same_settings(session.settings(), session.initial_settings())) << c.what;
  }
}

// A stop at the pause, sent with kill -TSTP or typed as the suspend key:
// the terminal is the user's while the program is stopped, and once it is
// continued the wait goes on in its own settings, so that one key without
// Enter and without echo ends it; an answer typed then reaches the first
// question.
TEST(KeyWaitTest, AStopAtThePauseGivesTheTerminalBackUntilContinued) {
  struct {
    const char* what;
    int sent;
    const char* keys;
  } cases[] = {
      {"kill -TSTP", SIGTSTP, ""},
      {"Ctrl-Z", 0, "\x1a"},
  };
  for (const auto& c : cases) {
    TerminalSession session;
    session.start();
    ASSERT_TRUE(session.read_until(kPausePrompt)) << c.what << "\n" << session.output();
    session.send_or_type(c.sent, c.keys);
    const int stopped = session.next_status();
    ASSERT_TRUE(WIFSTOPPED(stopped)) << c.what << ": status " << stopped;
    EXPECT_EQ(WSTOPSIG(stopped), SIGTSTP) << c.what;
    EXPECT_TRUE(same_settings(session.settings(), session.initial_settings())) << c.what;

    session.send(SIGCONT);
    ASSERT_TRUE(session.reading_after(kPausePrompt)) << c.what << "\n" << session.output();
    EXPECT_FALSE(session.settings().c_lflag & ECHO) << c.what;
    EXPECT_FALSE(session.settings().c_lflag & ICANON) << c.what;

    session.type("x");
    ASSERT_TRUE(session.read_until(kMenuQuestion)) << c.what << "\n" << session.output();
    EXPECT_EQ(session.output().find(std::string(kPausePrompt) + "x"), std::string::npos)
        << c.what << ": the key was echoed";
    EXPECT_TRUE(same_settings(session.settings(), session.initial_settings())) << c.what;
    session.type("3\n");
    EXPECT_TRUE(session.read_until("Hai scelto una opzione errata.")) << c.what;
  }
}

// The handlers live only as long as the wait: afterwards a signal finds
// the dispositions the program started with, and settings the user changed
// in the meantime are not overwritten with those of the wait.
TEST(KeyWaitTest, AfterThePauseSignalsActAsBefore) {
  TerminalSession session;
  session.start();
  ASSERT_TRUE(session.read_until(kPausePrompt)) << session.output();
  session.type(" ");
  ASSERT_TRUE(session.read_until(kMenuQuestion)) << session.output();

  termios changed = session.initial_settings();
  changed.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
  changed.c_cc[VERASE] = 0x08;
  session.change_settings(changed);
  session.send(SIGTERM);
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(same_settings(session.settings(), changed));
}

// Started with SIGHUP ignored, as nohup starts it: the signal stays
// ignored during the wait and after it.
TEST(KeyWaitTest, ASignalIgnoredByTheParentStaysIgnored) {
  TerminalSession session;
  session.start(SIGHUP);
  ASSERT_TRUE(session.read_until(kPausePrompt)) << session.output();
  // Not even woken by it: still waiting, with nothing more written.
  session.send(SIGHUP);
  EXPECT_TRUE(session.reading_after(kPausePrompt)) << session.output();
  session.type(" ");
  ASSERT_TRUE(session.read_until(kMenuQuestion)) << session.output();

  session.send(SIGHUP);
  session.type("3\n");
  EXPECT_TRUE(session.read_until("Hai scelto una opzione errata.")) << session.output();
}

}  // namespace
