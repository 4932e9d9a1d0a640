// The key wait on Windows: the command processor's own "pause" command,
// which shows the host's message and returns after one key press.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <iostream>

#include "console/console_io.h"

namespace ruxo {

void wait_for_key() {
  std::cout.flush();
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
