// What differs between the hosts the program runs on, each in its own file:
// host_posix.cc or host_windows.cc, picked by the build. wait_for_key(),
// declared in console_io.h, is there too.
#ifndef RUXO_CONSOLE_HOST_H_
#define RUXO_CONSOLE_HOST_H_

#include <cstddef>

namespace ruxo {

// Writes size bytes from data to the host's standard output, below the C
// and C++ libraries' buffers, in as few write calls as the host takes
// (one, unless the output is a pipe that takes less at a time), and in the
// host's text mode: on Windows each line feed goes out as CR LF. Returns
// false when the output fails (a closed pipe, a full disk); what was not
// written is then lost.
bool write_standard_output(const char* data, std::size_t size);

// Reads up to size bytes of the host's standard input into buffer, below
// the C and C++ libraries' buffers, in the host's text mode: on Windows a
// CR LF arrives as one line feed. Waits until at least one byte is there.
// Returns how many bytes were read, or 0 at the end of the input or when
// it cannot be read.
std::size_t read_standard_input(char* buffer, std::size_t size);

}  // namespace ruxo

#endif  // RUXO_CONSOLE_HOST_H_
