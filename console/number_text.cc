#include "console/number_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace ruxo {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_sign(char c) { return c == '+' || c == '-'; }

// A number's explicit exponent stops growing here: far beyond any double,
// yet far from overflowing when the shift is added.
constexpr std::int64_t kExponentLimit = std::int64_t{1} << 40;

// 10^0 to 10^19, all that 64 bits hold.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;  // wraps after the last entry, harmlessly: unsigned
  }
  return powers;
}();

// An unsigned integer of 128 bits, for exact products.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

Wide multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_low = a & 0xffffffff, a_high = a >> 32;
  const std::uint64_t b_low = b & 0xffffffff, b_high = b >> 32;
  const std::uint64_t low_low = a_low * b_low, low_high = a_low * b_high;
  const std::uint64_t high_low = a_high * b_low, high_high = a_high * b_high;
  const std::uint64_t middle = (low_low >> 32) + (low_high & 0xffffffff) + (high_low & 0xffffffff);
  return {high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
          (middle << 32) | (low_low & 0xffffffff)};
}

bool less(Wide a, Wide b) { return a.high < b.high || (a.high == b.high && a.low < b.low); }

// Rounds quotient up when the rest of a division is more than half the
// divisor, or exactly half and quotient odd: to nearest, ties to even.
std::uint64_t round_half_even(std::uint64_t quotient, bool rest_above_half, bool rest_is_half) {
  return quotient + ((rest_above_half || (rest_is_half && (quotient & 1))) ? 1 : 0);
}

// n / 2^shift, rounded to nearest, ties to even; 0 < shift < 128, and the
// quotient fits in 64 bits.
std::uint64_t shift_right_rounded(Wide n, int shift) {
  std::uint64_t quotient;
  Wide rest, half;
  if (shift < 64) {
    quotient = (n.low >> shift) | (n.high << (64 - shift));
    rest = {0, n.low & ((std::uint64_t{1} << shift) - 1)};
    half = {0, std::uint64_t{1} << (shift - 1)};
  } else if (shift == 64) {
    quotient = n.high;
    rest = {0, n.low};
    half = {0, std::uint64_t{1} << 63};
  } else {
    quotient = n.high >> (shift - 64);
    rest = {n.high & ((std::uint64_t{1} << (shift - 64)) - 1), n.low};
    half = {std::uint64_t{1} << (shift - 65), 0};
  }
  return round_half_even(quotient, less(half, rest), !less(half, rest) && !less(rest, half));
}

// The six significant digits of a value, as an integer from 100000 to
// 999999, and the decimal exponent of its first digit: value ~ digits x
// 10^(exponent - 5).
struct SixDigits {
  std::uint64_t digits;
  int exponent;
};

// The exactly rounded six digits of magnitude, a double from 1e-5 up to
// but not including 1e15, with integer arithmetic: magnitude is m x 2^q
// exactly, and the digits are m x 2^q x 10^(5 - exponent), rounded to
// nearest with ties to even, as printf rounds. Fails (nullopt) only where
// the arithmetic would not fit, which this range never reaches.
std::optional<SixDigits> six_digits(double magnitude) {
  // Each bound is the double nearest a power of ten: for the negative
  // powers it lies above the power itself, with no double in between, so
  // comparing with it compares with the power exactly.
  constexpr double kDecades[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,
                                 1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14};
  int exponent = 14;
  while (magnitude < kDecades[exponent + 5]) --exponent;

  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  int q = static_cast<int>((bits >> 52) & 0x7ff) - 1075;
  if (q > 0) {  // an integer below 10^15, so below 2^50
    m <<= q;
    q = 0;
  }
  const int scale = 5 - exponent;  // from -9 to 10
  std::uint64_t digits;
  if (scale >= 0) {
    const Wide scaled = multiply(m, kPowersOfTen[scale]);
    if (q == 0) {
      digits = scaled.low;  // below 10^6: the value is an integer
    } else {
      if (-q >= 128) return std::nullopt;
      digits = shift_right_rounded(scaled, -q);
    }
  } else {
    const int shift = -q;
    const std::uint64_t power = kPowersOfTen[-scale];
    if (shift >= 64 || power > (~std::uint64_t{0} >> shift)) return std::nullopt;
    const std::uint64_t divisor = power << shift;
    const std::uint64_t quotient = m / divisor, rest = m % divisor;
    digits = round_half_even(quotient, rest > divisor - rest, rest == divisor - rest);
  }
  if (digits == 1000000) {  // rounded up into the next decade
    digits = 100000;
    ++exponent;
  }
  return SixDigits{digits, exponent};
}

// Writes six digits as "%.6g" would: fixed notation while the exponent is
// from -4 to 5, exponent notation otherwise, without trailing zeros.
std::size_t write_six_digits(char* text, bool negative, SixDigits six) {
  char digits[6];
  std::uint64_t n = six.digits;
  for (int i = 5; i >= 0; --i, n /= 10) digits[i] = static_cast<char>('0' + n % 10);
  int last = 5;  // the last digit to write: trailing zeros are dropped
  while (last > 0 && digits[last] == '0') --last;

  char* out = text;
  if (negative) *out++ = '-';
  const int e = six.exponent;
  if (e >= -4 && e <= 5) {
    if (e < 0) {
      *out++ = '0';
      *out++ = '.';
      for (int i = -1; i > e; --i) *out++ = '0';
      out = std::copy(digits, digits + last + 1, out);
    } else {
      out = std::copy(digits, digits + e + 1, out);
      if (last > e) {
        *out++ = '.';
        out = std::copy(digits + e + 1, digits + last + 1, out);
      }
    }
  } else {
    *out++ = digits[0];
    if (last > 0) {
      *out++ = '.';
      out = std::copy(digits + 1, digits + last + 1, out);
    }
    *out++ = 'e';
    *out++ = e < 0 ? '-' : '+';
    const int magnitude = e < 0 ? -e : e;  // at most 14 here
    *out++ = static_cast<char>('0' + magnitude / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
  }
  return static_cast<std::size_t>(out - text);
}

}  // namespace

std::size_t format_number_to(char* text, double value) {
  // Infinities and NaNs are written by hand, so that every host writes
  // them alike, as the GNU C library does.
  auto copy = [text](std::string_view word) { return word.copy(text, word.size()); };
  if (std::isnan(value)) return copy(std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return copy(value < 0 ? "-inf" : "inf");

  // The usual sizes take the short way; it is exact, but covers only this
  // range. std::to_chars, in general format with precision 6, is "%.6g" in
  // the "C" locale for every double, rounded as printf rounds.
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e-5 && magnitude < 1e15) {
    if (const std::optional<SixDigits> six = six_digits(magnitude)) {
      return write_six_digits(text, std::signbit(value), *six);
    }
  }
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

std::size_t NumberScanner::admit_run(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const bool bulk =
        is_digit(c) && (in_exponent_ ? exponent_ >= kExponentLimit
                                     : (kept_ == 0 && c == '0') || kept_ == kMaxDigits);
    if (const std::size_t run = bulk ? skip_digit_run(text.substr(i)) : 0) {
      i += run;
    } else if (admit(c)) {
      ++i;
    } else {
      break;
    }
  }
  return i;
}

std::size_t NumberScanner::skip_digit_run(std::string_view text) {
  const bool leading_zeros = !in_exponent_ && kept_ == 0;
  const bool past_kept = !in_exponent_ && kept_ == kMaxDigits;

  // Eight characters at a time while all eight are digits (or zeros), then
  // one at a time.
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  constexpr std::uint64_t kHighNibbles = 0xf0f0f0f0f0f0f0f0;
  constexpr std::uint64_t kSixes = 0x0606060606060606;
  std::size_t run = 0;
  bool nonzero = false;
  for (; run + 8 <= text.size(); run += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, text.data() + run, sizeof eight);
    const bool all_digits =
        (eight & kHighNibbles) == kZeros && ((eight + kSixes) & kHighNibbles) == kZeros;
    if (leading_zeros ? eight != kZeros : !all_digits) break;
    nonzero |= eight != kZeros;
  }
  if (leading_zeros) {
    while (run < text.size() && text[run] == '0') ++run;
  } else {
    for (; run < text.size() && is_digit(text[run]); ++run) nonzero |= text[run] != '0';
  }
  if (run == 0) return 0;
  const auto count = static_cast<std::int64_t>(run);
  if (in_exponent_) {
    exponent_digits_ += count;
  } else {
    mantissa_digits_ += count;
    if (nonzero) dropped_nonzero_ = true;
    // Leading zeros after the point move the value down; dropped digits
    // before the point move it up.
    if (leading_zeros && seen_point_) shift_ -= count;
    if (past_kept && !seen_point_) shift_ += count;
  }
  started_ = true;
  last_was_e_ = false;
  return run;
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

  // Up to 15 digits make an integer that a double holds exactly, and 10^0
  // to 10^22 are exact too: one multiplication or division then rounds
  // correctly, with no need for the C library.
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
