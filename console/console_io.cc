#include "console/console_io.h"

#include <new>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <streambuf>

#include "console/host.h"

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
  // fails: output that cannot be written is dropped, not piled up.
  bool drain() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    const bool written = size == 0 || write_standard_output(pbase(), size);
    setp(buffer_, buffer_ + sizeof buffer_);
    return written;
  }

  char buffer_[4096];
};

void flush_output() { std::cout.rdbuf()->pubsync(); }

// Room for any text format_to() writes: "-1.23457e+308" and less.
constexpr std::size_t kNumberTextSize = 32;

// Writes format_number(value) to text, which has kNumberTextSize chars;
// returns the length written.
std::size_t format_to(char* text, double value) {
  // Infinities and NaNs are written by hand, so that every host writes
  // them alike, as the GNU C library does.
  auto copy = [text](std::string_view word) { return word.copy(text, word.size()); };
  if (std::isnan(value)) return copy(std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return copy(value < 0 ? "-inf" : "inf");
  // std::to_chars in general format with precision 6 is "%.6g" in the "C"
  // locale, rounded exactly as printf rounds, at a fraction of its cost.
  const std::to_chars_result result =
      std::to_chars(text, text + kNumberTextSize, value, std::chars_format::general, 6);
  return static_cast<std::size_t>(result.ptr - text);
}

// Flushes what was written so the prompt shows, then skips white space.
// Returns the first other character, still waiting, or eof.
int start_read() {
  flush_output();
  if (!std::cin.good()) return Traits::eof();
  int c = peek_input();
  while (!Traits::eq_int_type(c, Traits::eof()) && is_space(c)) c = advance_input();
  return c;
}

// Reads a number by the collection rule of read_number(), one character at
// a time, and keeps what its value needs in a fixed space, however long the
// collected text: a correctly rounded double depends on at most 768
// significant digits, so only the first kMaxDigits are kept, with a note
// that a later one was not zero; the exponent saturates far beyond any
// double. Memory stays the same for a number of a gigabyte.
class NumberScanner {
 public:
  // Whether c may extend the text collected so far; if so, takes it in.
  bool admit(char c) {
    if (is_digit(c)) {
      if (in_exponent_) {
        add_exponent_digit(c - '0');
      } else {
        add_mantissa_digit(c);
      }
    } else if (is_sign(c)) {
      if (started_ && !last_was_e_) return false;
      if (in_exponent_) {
        exponent_negative_ = c == '-';
      } else {
        negative_ = c == '-';
      }
    } else if (c == '.') {
      if (seen_point_) return false;
      seen_point_ = true;
      if (in_exponent_) point_in_exponent_ = true;
    } else if (c == 'e' || c == 'E') {
      if (!started_ || in_exponent_) return false;
      in_exponent_ = true;
    } else {
      return false;
    }
    started_ = true;
    last_was_e_ = c == 'e' || c == 'E';
    return true;
  }

  // The value of what was admitted, when it is one complete decimal number
  // within the range of a double:
  // [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits].
  std::optional<double> value() {
    if (mantissa_digits_ == 0 || point_in_exponent_) return std::nullopt;
    if (in_exponent_ && exponent_digits_ == 0) return std::nullopt;
    if (kept_ == 0) return negative_ ? -0.0 : 0.0;

    std::int64_t exponent = (exponent_negative_ ? -exponent_ : exponent_) + shift_;
    if (dropped_nonzero_) {
      // One more digit stands for all the dropped ones: it keeps the value
      // on the same side of every halfway point between two doubles.
      digits_[kept_++] = '1';
      --exponent;
    }
    // Beyond this the value is 0 or out of range whatever its digits.
    constexpr std::int64_t kExponentBound = 100000;
    exponent = std::clamp(exponent, -kExponentBound, kExponentBound);

    // Up to 15 digits make an integer that a double holds exactly, and
    // 10^0 to 10^22 are exact too: one multiplication or division then
    // rounds correctly, with no need for the C library.
    constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (kept_ <= 15 && exponent >= -22 && exponent <= 22) {
      std::int64_t mantissa = 0;
      for (std::size_t i = 0; i < kept_; ++i) mantissa = mantissa * 10 + (digits_[i] - '0');
      double result = static_cast<double>(mantissa);
      if (exponent < 0) {
        result /= kExactPowersOfTen[-exponent];
      } else {
        result *= kExactPowersOfTen[exponent];
      }
      return negative_ ? -result : result;
    }

    char text[kMaxDigits + 32];
    char* end = text;
    if (negative_) *end++ = '-';
    end = std::copy(digits_, digits_ + kept_, end);
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text - 1, exponent).ptr;
    *end = '\0';
    // The text is a plain decimal number, which strtod converts correctly
    // rounded; the decimal point is the C locale's ".".
    errno = 0;
    const double result = std::strtod(text, nullptr);
    if (errno == ERANGE && std::isinf(result)) return std::nullopt;
    return result;
  }

 private:
  static constexpr std::size_t kMaxDigits = 800;
  // The explicit exponent stops growing here: far beyond any double, yet
  // far from overflowing when the shift is added.
  static constexpr std::int64_t kExponentLimit = std::int64_t{1} << 40;

  // Keeps a digit of the mantissa. The value is digits_ x 10^(exponent +
  // shift_): leading zeros are not kept, and shift_ counts the kept digits
  // after the point (down) and the dropped ones before it (up).
  void add_mantissa_digit(char c) {
    ++mantissa_digits_;
    if (kept_ == 0 && c == '0') {
      if (seen_point_) --shift_;
    } else if (kept_ < kMaxDigits) {
      digits_[kept_++] = c;
      if (seen_point_) --shift_;
    } else {
      if (c != '0') dropped_nonzero_ = true;
      if (!seen_point_) ++shift_;
    }
  }

  void add_exponent_digit(int digit) {
    ++exponent_digits_;
    if (exponent_ < kExponentLimit) exponent_ = exponent_ * 10 + digit;
  }

  // The collection rule.
  bool started_ = false;
  bool seen_point_ = false;
  bool in_exponent_ = false;
  bool last_was_e_ = false;

  // The number.
  bool negative_ = false;
  bool point_in_exponent_ = false;
  std::int64_t mantissa_digits_ = 0;
  char digits_[kMaxDigits + 1];  // one more for the dropped digits' stand-in
  std::size_t kept_ = 0;
  bool dropped_nonzero_ = false;
  std::int64_t shift_ = 0;
  bool exponent_negative_ = false;
  std::int64_t exponent_ = 0;
  std::int64_t exponent_digits_ = 0;
};

}  // namespace

void start_console() {
  // Built in place and never destroyed: std::cout is flushed once more at
  // exit, after every object of the program has been destroyed.
  // The order matters: sync_with_stdio(false) gives std::cout a buffer of
  // the library's own, which this then replaces.
  std::ios::sync_with_stdio(false);
  alignas(OutputBuffer) static unsigned char storage[sizeof(OutputBuffer)];
  std::cout.rdbuf(new (storage) OutputBuffer);
}

// Output goes straight to standard output's buffer: the stream's own
// write and flush add a sentry and error bookkeeping to every call, and
// nothing here looks at the stream's state.
void write_text(std::string_view text) {
  std::cout.rdbuf()->sputn(text.data(), static_cast<std::streamsize>(text.size()));
}

void end_line() {
  std::cout.rdbuf()->sputc('\n');
  flush_output();
}

void end_lines(int count) {
  for (int i = 0; i < count; ++i) end_line();
}

std::string format_number(double value) {
  char text[kNumberTextSize];
  return std::string(text, format_to(text, value));
}

void write_number(double value) {
  char text[kNumberTextSize];
  write_text(std::string_view(text, format_to(text, value)));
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
  if (!std::cin.good()) return false;
  std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  return !std::cin.eof();
}

}  // namespace ruxo
