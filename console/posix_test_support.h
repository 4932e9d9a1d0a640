// What the tests that drive the built program on a POSIX host share: the
// terminal's settings compared, descriptors kept clear of the standard
// streams, and the program seen blocked in a call.
#ifndef RUXO_CONSOLE_POSIX_TEST_SUPPORT_H_
#define RUXO_CONSOLE_POSIX_TEST_SUPPORT_H_

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace ruxo_test {

// Whether two terminal settings are the same in every flag and control
// character.
inline bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Returns a descriptor for the same file numbered 3 or above, closing fd:
// the program needs 0, 1 and 2 for itself, and standard input may be
// closed where the tests run.
inline int move_above_standard_streams(int fd) {
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

// What /proc/PID/syscall shows of process pid: the number of the system
// call it is blocked in and the call's arguments in hexadecimal, or
// "running"; nothing once it has ended.
inline std::string syscall_of(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  std::string line;
  std::getline(file, line);
  return line;
}

// Whether process pid is blocked in the system call number (SYS_read,
// SYS_write: the numbers differ between architectures) on descriptor fd.
inline bool blocked_in(pid_t pid, long number, int fd) {
  std::istringstream shown(syscall_of(pid));
  std::string call, first;
  std::ostringstream expected;
  expected << "0x" << std::hex << fd;
  return shown >> call >> first && call == std::to_string(number) && first == expected.str();
}

}  // namespace ruxo_test

#endif  // RUXO_CONSOLE_POSIX_TEST_SUPPORT_H_
