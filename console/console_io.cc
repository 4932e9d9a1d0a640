#include "console/console_io.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>
#include <new>
#include <streambuf>

#include "console/host.h"
#include "console/input_buffer.h"
#include "console/number_text.h"

namespace ruxo {
namespace {

using Traits = std::char_traits<char>;

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Passes on c, a character from std::cin's buffer or eof; an eof is
// remembered in std::cin's state, so that no later read asks again.
int note_end(int c) {
  if (Traits::eq_int_type(c, Traits::eof())) std::cin.setstate(std::ios::eofbit);
  return c;
}

// The next waiting character of standard input, not consumed, or eof.
int peek_input() { return note_end(std::cin.rdbuf()->sgetc()); }

// Consumes the waiting character and returns the one after it, or eof.
int advance_input() { return note_end(std::cin.rdbuf()->snextc()); }

// The first failure of the host's standard streams, for finish_console().
struct Failure {
  const char* what = nullptr;  // what could not be done, nullptr if all went well
  int error = 0;               // the host's error number
};
Failure failure;

void note_failure(const char* what, int error) {
  if (failure.what == nullptr) failure = Failure{what, error};
}

// Standard output's buffer once start_console() has run: it hands all it
// holds to the host in one write call at every flush, with none of a file
// stream's bookkeeping on the way.
class OutputBuffer : public std::streambuf {
 public:
  OutputBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return Traits::eof();
    if (!Traits::eq_int_type(c, Traits::eof())) sputc(Traits::to_char_type(c));
    return Traits::not_eof(c);
  }

  int sync() override { return drain() ? 0 : -1; }

 private:
  // Writes what is buffered and empties the buffer, even when the write
  // fails: output that cannot be written is dropped, not piled up. After a
  // failure nothing more is tried.
  bool drain() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_, buffer_ + sizeof buffer_);
    if (failed_) return false;
    if (size == 0 || write_standard_output(buffer_, size)) return true;
    failed_ = true;
    note_failure("impossibile scrivere sull'uscita standard", errno);
    return false;
  }

  char buffer_[4096];
  bool failed_ = false;
};

// Hands what was written to the host, as std::cout.flush() would; a
// failure sets std::cout's badbit, after which nothing more is written.
void flush_output() {
  if (std::cout.good() && std::cout.rdbuf()->pubsync() == -1) std::cout.setstate(std::ios::badbit);
}

// Whether a read may go on: not after the end of the input, nor once
// output has failed, when no question could be seen.
bool may_read() { return std::cin.good() && std::cout.good(); }

// Flushes what was written so the prompt shows, then skips white space.
// Returns the first other character, still waiting, or eof.
int start_read() {
  flush_output();
  if (!may_read()) return Traits::eof();
  int c = peek_input();
  while (!Traits::eq_int_type(c, Traits::eof()) && is_space(c)) c = advance_input();
  return c;
}

}  // namespace

void start_console() {
  // Built in place and never destroyed: std::cout is flushed once more at
  // exit, after every object of the program has been destroyed.
  alignas(OutputBuffer) static unsigned char output[sizeof(OutputBuffer)];
  alignas(InputBuffer) static unsigned char input[sizeof(InputBuffer)];
  std::cout.rdbuf(new (output) OutputBuffer);
  std::cin.rdbuf(new (input) InputBuffer(
      [](void*, char* buffer, std::size_t size) -> std::size_t {
        const long n = read_standard_input(buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        // The dialogue ends as at the end of the input.
        note_failure("impossibile leggere l'ingresso standard", errno);
        return 0;
      },
      nullptr));
}

int finish_console() {
  flush_output();
  if (failure.what == nullptr) return 0;
  std::cerr << "ruxo: " << failure.what << ": " << std::strerror(failure.error) << '\n';
  return 1;
}

// Output goes straight to standard output's buffer: the stream's own
// write and flush add a sentry and error bookkeeping to every call, a
// quarter of the instructions of a round.
void write_text(std::string_view text) {
  const auto size = static_cast<std::streamsize>(text.size());
  if (std::cout.good() && std::cout.rdbuf()->sputn(text.data(), size) != size) {
    std::cout.setstate(std::ios::badbit);
  }
}

void end_line() {
  write_text("\n");
  flush_output();
}

void end_lines(int count) {
  for (int i = 0; i < count; ++i) end_line();
}

std::string format_number(double value) {
  char text[kNumberTextSize];
  return std::string(text, format_number_to(text, value));
}

void write_number(double value) {
  char text[kNumberTextSize];
  write_text(std::string_view(text, format_number_to(text, value)));
}

std::optional<char> read_choice() {
  const int c = start_read();
  if (Traits::eq_int_type(c, Traits::eof())) return std::nullopt;
  std::cin.rdbuf()->sbumpc();
  return Traits::to_char_type(c);
}

std::optional<double> read_number() {
  // The rule is applied here rather than left to operator>>: standard
  // libraries differ in what they consume for input such as "5e" or "1e+",
  // and in what they then leave waiting.
  int c = start_read();
  NumberScanner scanner;
  while (!Traits::eq_int_type(c, Traits::eof()) && scanner.admit(Traits::to_char_type(c))) {
    c = advance_input();
  }
  return scanner.value();
}

bool discard_line() {
  flush_output();
  if (!may_read()) return false;
  std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  return !std::cin.eof();
}

void wait_for_key() {
  flush_output();
  if (std::cout.good()) pause_for_key();
}

}  // namespace ruxo
