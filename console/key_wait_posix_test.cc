// The key wait as a person meets it: the built program run in a
// pseudo-terminal, with keys typed into it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "gtest/gtest.h"

namespace {

constexpr char kPausePrompt[] = "Premere un tasto per continuare . . . ";
constexpr char kMenuQuestion[] = "premi [2]: ";
constexpr char kRepeatQuestion[] = "un altro pneumatico: ";

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Returns a descriptor for the same file numbered 3 or above, closing fd.
int move_above_standard_streams(int fd) {
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

// The program running on the far side of a pseudo-terminal. The test holds
// the terminal's own end open too, to read its settings at any moment.
class TerminalSession {
 public:
  TerminalSession() {
    if (openpty(&master_, &terminal_, nullptr, nullptr, nullptr) != 0) {
      ADD_FAILURE() << "openpty: " << std::strerror(errno);
      return;
    }
    // Standard input may be closed where the tests run, and the child
    // below needs 0, 1 and 2 for itself.
    master_ = move_above_standard_streams(master_);
    terminal_ = move_above_standard_streams(terminal_);
    initial_ = settings();
  }

  ~TerminalSession() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(terminal_);
  }

  void start() {
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(terminal_, TIOCSCTTY, 0);
      dup2(terminal_, STDIN_FILENO);
      dup2(terminal_, STDOUT_FILENO);
      dup2(terminal_, STDERR_FILENO);
      close(master_);
      close(terminal_);
      execl(RUXO_PROGRAM, RUXO_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  void type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads the program's output until text has appeared `times` times in
  // all of it; false if that takes longer than a few seconds.
  bool read_until(const std::string& text, int times = 1) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (occurrences(text) < times) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) return false;
    }
    return true;
  }

  // True if the program writes nothing for the given time.
  bool quiet_for(int millis) { return !read_some(millis); }

  termios settings() const {
    termios t{};
    tcgetattr(terminal_, &t);
    return t;
  }

  const termios& initial_settings() const { return initial_; }

  // Waits for the program to end; its wait status.
  int wait_for_exit() {
    int status = -1;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  const std::string& output() const { return output_; }

 private:
  int occurrences(const std::string& text) const {
    int n = 0;
    for (auto at = output_.find(text); at != std::string::npos;
         at = output_.find(text, at + text.size())) {
      ++n;
    }
    return n;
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
  pid_t pid_ = -1;
  termios initial_{};
  std::string output_;
};

TEST(KeyWaitTest, WaitsForOneKeyWithoutEchoAndRestoresTheTerminal) {
  TerminalSession session;
  session.start();

  // The logo screen is complete before the wait, and nothing follows it
  // until a key is pressed.
  ASSERT_TRUE(session.read_until(kPausePrompt)) << session.output();
  EXPECT_NE(session.output().find("Programs  \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"),
            std::string::npos);
  EXPECT_TRUE(session.quiet_for(300));
  EXPECT_EQ(session.output().find("Versione"), std::string::npos);
  const termios waiting = session.settings();
  EXPECT_FALSE(waiting.c_lflag & ECHO);
  EXPECT_FALSE(waiting.c_lflag & ICANON);

  // An arrow key sends three bytes and is one key press: none of them is
  // left over to answer the menu question.
  session.type("\x1b[A");
  ASSERT_TRUE(session.read_until(kMenuQuestion)) << session.output();
  EXPECT_NE(session.output().find(std::string(kPausePrompt) + "\r\n"), std::string::npos);
  EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()));
  EXPECT_TRUE(session.quiet_for(200));

  session.type("3\n");
  ASSERT_TRUE(session.read_until("Hai scelto una opzione errata.")) << session.output();
  ASSERT_TRUE(session.read_until(kRepeatQuestion));
  session.type("n\n");

  // The closing screen is complete before the last wait.
  ASSERT_TRUE(session.read_until(kPausePrompt, 2)) << session.output();
  EXPECT_NE(session.output().find("Per contatti: "), std::string::npos);
  EXPECT_TRUE(session.quiet_for(300));
  session.type("x");
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()));
}

TEST(KeyWaitTest, KeysTypedAheadDoNotAnswerThePause) {
  TerminalSession session;
  session.type("2\n");  // typed before the program even starts
  session.start();
  ASSERT_TRUE(session.read_until(kPausePrompt)) << session.output();
  EXPECT_TRUE(session.quiet_for(300)) << session.output();

  session.type(" ");
  ASSERT_TRUE(session.read_until(kMenuQuestion)) << session.output();
  // The menu question waits for an answer of its own too.
  EXPECT_TRUE(session.quiet_for(200)) << session.output();
}

TEST(KeyWaitTest, CtrlCAtThePauseEndsTheProgramWithTheTerminalRestored) {
  TerminalSession session;
  session.start();
  ASSERT_TRUE(session.read_until(kPausePrompt)) << session.output();
  session.type("\x03");
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()));
}

}  // namespace
