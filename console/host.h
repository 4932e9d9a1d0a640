// What differs between the hosts the program runs on, each in its own file:
// host_posix.cc or host_windows.cc, picked by the build.
#ifndef RUXO_CONSOLE_HOST_H_
#define RUXO_CONSOLE_HOST_H_

#include <cstddef>

namespace ruxo {

// Writes size bytes from data to the host's standard output, below the C
// and C++ libraries' buffers, in as few write calls as the host takes
// (one, unless the output is a pipe that takes less at a time), and in the
// host's text mode: on Windows each line feed goes out as CR LF. Returns
// false when the output fails (a full disk, a closed descriptor, a closed
// pipe where SIGPIPE is ignored), with errno telling why; what was not
// written is then lost. A closed pipe otherwise ends the program by SIGPIPE.
bool write_standard_output(const char* data, std::size_t size);

// Reads up to size bytes of the host's standard input into buffer, below
// the C and C++ libraries' buffers, in the host's text mode: on Windows a
// CR LF arrives as one line feed. Waits until at least one byte is there.
// Returns how many bytes were read, 0 at the end of the input, or -1 when
// the input cannot be read (errno tells why).
long read_standard_input(char* buffer, std::size_t size);

// The host's key wait, when standard input is an interactive console:
// the host's message, then one key press; otherwise it returns at once,
// consuming nothing. Standard output has been flushed before it is called.
void pause_for_key();

}  // namespace ruxo

#endif  // RUXO_CONSOLE_HOST_H_
