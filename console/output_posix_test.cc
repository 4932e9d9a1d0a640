// The built program with its standard output a pipe, as another program
// reads it. A pipe of one page, filled in advance all but a given room,
// shows where each of the program's writes ends: one that fits in the room
// joins what is there, and the first that does not blocks, writing nothing
// (the program writes at most PIPE_BUF bytes at a time), until the pipe is
// read.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "posix_test_support.h"

namespace {

using ruxo_test::blocked_in;
using ruxo_test::move_above_standard_streams;
using ruxo_test::same_settings;

// The size asked of a pipe: one page, the least it can hold, and PIPE_BUF.
constexpr std::size_t kPipeSize = 4096;

// A transcript's expected output as this build's program writes it: the
// copy the tests play, with the build's version, maker and address in it.
std::string expected_output(const std::string& session) {
  std::ifstream file(RUXO_SESSIONS "/" + session + ".out", std::ios::binary);
  std::ostringstream read;
  read << file.rdbuf();
  EXPECT_FALSE(read.str().empty()) << "no transcript " << session;
  return read.str();
}

// Whether a line of the output is written with its line break inside a
// larger text: the rows of the logo and of the title, the maker's name
// under the logo, the version under the title, and the introduction. Such
// a line shows with the line end that the program makes after the text.
bool inside_a_text(const std::string& line) {
  if (!line.empty() && line.find_first_not_of("* ") == std::string::npos) return true;
  for (const std::string_view start :
       {"                      Quiro ", "               Versione ", "Questo programma "}) {
    if (line.compare(0, start.size(), start) == 0) return true;
  }
  return false;
}

// A pipe of one page, the least a pipe holds, all of it but room bytes
// filled with filler() before the program writes to it.
class OnePagePipe {
 public:
  explicit OnePagePipe(std::size_t room) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe: " << std::strerror(errno);
      return;
    }
    read_end_ = move_above_standard_streams(ends[0]);
    write_end_ = move_above_standard_streams(ends[1]);
    const int capacity = fcntl(write_end_, F_SETPIPE_SZ, static_cast<int>(kPipeSize));
    if (capacity < static_cast<int>(room)) {
      ADD_FAILURE() << "a pipe of " << capacity << " bytes, not room for " << room;
      return;
    }
    filler_.assign(static_cast<std::size_t>(capacity) - room, '#');
    EXPECT_EQ(write(write_end_, filler_.data(), filler_.size()),
              static_cast<ssize_t>(filler_.size()));
  }

  ~OnePagePipe() {
    close_write_end();
    close_read_end();
  }

  OnePagePipe(const OnePagePipe&) = delete;
  OnePagePipe& operator=(const OnePagePipe&) = delete;

  int write_end() const { return write_end_; }
  const std::string& filler() const { return filler_; }

  // Closes the test's own end, once the program holds its copy.
  void close_write_end() {
    if (write_end_ >= 0) close(write_end_);
    write_end_ = -1;
  }

  // Closes the only reading end: a write to the pipe fails from then on.
  void close_read_end() {
    if (read_end_ >= 0) close(read_end_);
    read_end_ = -1;
  }

  // Reads what the pipe holds now, and no more.
  std::string contents() {
    int size = 0;
    if (ioctl(read_end_, FIONREAD, &size) != 0) return "";
    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = read(read_end_, &text[got], text.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return text;
  }

 private:
  int read_end_ = -1;
  int write_end_ = -1;
  std::string filler_;
};

// The program running with the given standard input and output, and its
// standard error to the null device; ended when the run is destroyed.
class ProgramRun {
 public:
  // SIGPIPE is ignored by the program, when sigpipe_ignored, as a parent
  // may leave it.
  ProgramRun(int input, int output, bool sigpipe_ignored) {
    pid_ = fork();
    if (pid_ == 0) {
      dup2(input, STDIN_FILENO);
      dup2(output, STDOUT_FILENO);
      const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
      dup2(null, STDERR_FILENO);
      if (sigpipe_ignored) signal(SIGPIPE, SIG_IGN);
      execl(RUXO_PROGRAM, RUXO_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
    EXPECT_GT(pid_, 0) << "fork: " << std::strerror(errno);
  }

  ~ProgramRun() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Waits until the program is blocked writing to its standard output, or
  // has ended; false if neither comes within a few seconds.
  bool wait_until_blocked_writing() { return wait_until(true); }

  // Waits until the program has ended; false if it has not within a few
  // seconds.
  bool wait_until_ended() { return wait_until(false); }

  bool ended() const { return ended_; }
  int status() const { return status_; }

 private:
  bool wait_until(bool blocked_writing_will_do) {
    if (pid_ <= 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      if (waitpid(pid_, &status_, WNOHANG) == pid_) {
        ended_ = true;
        return true;
      }
      if (blocked_writing_will_do && blocked_in(pid_, SYS_write, STDOUT_FILENO)) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      usleep(1000);
    }
  }

  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = -1;
};

// Each line the program ends reaches the pipe when it is ended, not only
// when the program next asks something: with room in the pipe for the
// output up to a line end, the program fills the room to that line end.
TEST(OutputTest, EachLineReachesAPipeWhenItIsEnded) {
  const std::string expected = expected_output("metric_round");
  int number = 0;
  for (std::size_t start = 0, end; (end = expected.find('\n', start)) != std::string::npos;
       start = end + 1) {
    ++number;
    const std::string line = expected.substr(start, end - start);
    if (inside_a_text(line)) continue;
    const std::size_t room = end + 1;
    if (room > kPipeSize) break;  // the rest would not fit in the page
    OnePagePipe output(room);
    const int input =
        move_above_standard_streams(open(RUXO_SESSIONS "/metric_round.in", O_RDONLY | O_CLOEXEC));
    ProgramRun run(input, output.write_end(), false);
    close(input);
    output.close_write_end();
    ASSERT_TRUE(run.wait_until_blocked_writing())
        << "line " << number << " (\"" << line << "\"): the program neither ended nor "
        << "blocked writing within 10 s";
    const std::string arrived = output.contents();
    if (arrived != output.filler() + expected.substr(0, room)) {
      ADD_FAILURE() << "line " << number << " (\"" << line
                    << "\"): " << static_cast<long>(arrived.size() - output.filler().size())
                    << " bytes of output in the pipe, not the " << room << " up to its end";
    }
  }
}

// The pause's prompt cannot be written: the pipe of the program's output
// is closed just then, with SIGPIPE ignored. The program ends with status
// 1, and leaves the terminal it takes the key from as it found it.
TEST(OutputTest, OutputFailingAtThePauseLeavesTheTerminalAsItWas) {
  int master, terminal;
  ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0) << std::strerror(errno);
  master = move_above_standard_streams(master);
  terminal = move_above_standard_streams(terminal);
  termios before{};
  ASSERT_EQ(tcgetattr(terminal, &before), 0);

  // Room for the logo screen and not for the prompt after it: the
  // transcript up to the maker's name under the logo and the eight blank
  // lines below it.
  const std::string maker_line = "Programs  \n";
  OnePagePipe output(expected_output("metric_round").find(maker_line) + maker_line.size() + 8);
  {
    ProgramRun run(terminal, output.write_end(), true);
    output.close_write_end();
    ASSERT_TRUE(run.wait_until_blocked_writing())
        << "the program neither ended nor blocked writing within 10 s";
    ASSERT_FALSE(run.ended()) << "status " << run.status();
    // Blocked on the prompt: the terminal is in the wait's settings already.
    termios waiting{};
    tcgetattr(terminal, &waiting);
    EXPECT_FALSE(waiting.c_lflag & ECHO);

    output.close_read_end();
    ASSERT_TRUE(run.wait_until_ended()) << "the program still runs 10 s after its output closed";
    ASSERT_TRUE(WIFEXITED(run.status())) << "status " << run.status();
    EXPECT_EQ(WEXITSTATUS(run.status()), 1);
  }
  termios after{};
  tcgetattr(terminal, &after);
  EXPECT_TRUE(same_settings(after, before))
      << "left with echo " << (after.c_lflag & ECHO ? "on" : "off") << " and canonical mode "
      << (after.c_lflag & ICANON ? "on" : "off");
  close(master);
  close(terminal);
}

}  // namespace
