#include "console/number_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace ruxo {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_sign(char c) { return c == '+' || c == '-'; }

// A number's explicit exponent stops growing here: far beyond any double,
// yet far from overflowing when the shift is added.
constexpr std::int64_t kExponentLimit = std::int64_t{1} << 40;

}  // namespace

std::size_t format_number_to(char* text, double value) {
  // Infinities and NaNs are written by hand, so that every host writes
  // them alike, as the GNU C library does.
  auto copy = [text](std::string_view word) { return word.copy(text, word.size()); };
  if (std::isnan(value)) return copy(std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return copy(value < 0 ? "-inf" : "inf");

  // std::to_chars, in general format with precision 6, is "%.6g" in the
  // "C" locale for every finite double, rounded as printf rounds.
  const std::to_chars_result result =
      std::to_chars(text, text + kNumberTextSize, value, std::chars_format::general, 6);
  return static_cast<std::size_t>(result.ptr - text);
}

bool NumberScanner::admit(char c) {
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

std::optional<double> NumberScanner::value() {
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

void NumberScanner::add_mantissa_digit(char c) {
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

void NumberScanner::add_exponent_digit(int digit) {
  ++exponent_digits_;
  if (exponent_ < kExponentLimit) exponent_ = exponent_ * 10 + digit;
}

}  // namespace ruxo
