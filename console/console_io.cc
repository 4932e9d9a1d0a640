#include "console/console_io.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <streambuf>

namespace ruxo {
namespace {

using Traits = std::char_traits<char>;

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_sign(char c) { return c == '+' || c == '-'; }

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

// Flushes what was written so the prompt shows, then skips white space.
// Returns the first other character, still waiting, or eof.
int start_read() {
  std::cout.flush();
  if (!std::cin.good()) return Traits::eof();
  int c = peek_input();
  while (!Traits::eq_int_type(c, Traits::eof()) && is_space(c)) c = advance_input();
  return c;
}

// The collection rule of read_number(), one character at a time.
class NumberCollector {
 public:
  // Whether c may extend the text collected so far; if so, takes note of it.
  bool admit(char c) {
    const bool is_e = c == 'e' || c == 'E';
    if (is_sign(c)) {
      if (started_ && !last_was_e_) return false;
    } else if (c == '.') {
      if (seen_point_) return false;
      seen_point_ = true;
    } else if (is_e) {
      if (!started_ || seen_e_) return false;
      seen_e_ = true;
    } else if (!is_digit(c)) {
      return false;
    }
    started_ = true;
    last_was_e_ = is_e;
    return true;
  }

 private:
  bool started_ = false;
  bool seen_point_ = false;
  bool seen_e_ = false;
  bool last_was_e_ = false;
};

// Whether text is one complete decimal number:
// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits].
bool is_complete_number(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto digits = [&] {
    const std::size_t start = i;
    while (i < n && is_digit(text[i])) ++i;
    return i - start;
  };
  if (i < n && is_sign(text[i])) ++i;
  std::size_t mantissa_digits = digits();
  if (i < n && text[i] == '.') {
    ++i;
    mantissa_digits += digits();
  }
  if (mantissa_digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && is_sign(text[i])) ++i;
    if (digits() == 0) return false;
  }
  return i == n;
}

}  // namespace

void write_text(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void end_line() {
  std::cout.put('\n');
  std::cout.flush();
}

void end_lines(int count) {
  for (int i = 0; i < count; ++i) end_line();
}

std::string format_number(double value) {
  // "%.6g" is exactly the default formatting of a double by a standard
  // stream, without building a stream for every number. Its decimal point
  // follows the C locale, which the program leaves as "C".
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%.6g", value);
  return std::string(text, static_cast<std::size_t>(length));
}

void write_number(double value) { write_text(format_number(value)); }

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
  std::string text;
  NumberCollector collector;
  while (!Traits::eq_int_type(c, Traits::eof()) && collector.admit(Traits::to_char_type(c))) {
    text.push_back(Traits::to_char_type(c));
    c = advance_input();
  }
  if (!is_complete_number(text)) return std::nullopt;
  // The text has been checked to be a plain decimal number, which strtod
  // converts correctly rounded; the decimal point is the C locale's ".".
  errno = 0;
  const double value = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

bool discard_line() {
  std::cout.flush();
  if (!std::cin.good()) return false;
  std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  return !std::cin.eof();
}

}  // namespace ruxo
