// The host's part on Windows: reading standard input, writing standard
// output, and the key wait, which is the command processor's own "pause"
// command: it shows the host's message and returns after one key press.
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "console/host.h"

namespace ruxo {

bool write_standard_output(const char* data, std::size_t size) {
  // The C run-time's _write, not WriteFile: standard output is in text
  // mode, and _write turns each line feed into CR LF.
  while (size > 0) {
    const unsigned chunk = size < INT_MAX ? static_cast<unsigned>(size) : INT_MAX;
    const int n = _write(1, data, chunk);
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
  // _read, for the same reason: it turns CR LF into a line feed. A pipe
  // whose writer has gone reads as the end, not as an error.
  const unsigned chunk = size < INT_MAX ? static_cast<unsigned>(size) : INT_MAX;
  return _read(0, buffer, chunk);
}

void pause_for_key() {
  // Only a console has a mode to read. The C run-time's _isatty() is no
  // test here: it also says yes for the NUL device, where a pause would
  // wait on nothing.
  DWORD mode;
  if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode)) return;
  // The command's result is of no interest: whatever it did, the wait is
  // over when it returns.
  static_cast<void>(std::system("pause"));
}

}  // namespace ruxo
