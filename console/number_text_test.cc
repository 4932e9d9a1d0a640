#include "console/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "gtest/gtest.h"

namespace ruxo {
namespace {

std::string formatted(double value) {
  char text[kNumberTextSize];
  return std::string(text, format_number_to(text, value));
}

std::string printf_g6(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The program's numbers must be exactly what the C library's "%.6g" gives,
// for every double, at every rounding boundary: the standard library's
// to_chars is trusted for this on every host only as far as this shows.
TEST(NumberTextTest, FormatMatchesPrintfEverywhere) {
  std::mt19937_64 random(20261215);
  auto check = [](double value) {
    if (std::isnan(value)) return;
    ASSERT_EQ(formatted(value), printf_g6(value)) << std::hexfloat << value;
  };
  for (int i = 0; i < 300000; ++i) {
    // Any bit pattern at all.
    const std::uint64_t bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    check(any);
    // Magnitudes of the usual sizes and beyond, evenly in the exponent.
    const double spread = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52,
                                     static_cast<int>(random() % 80) - 30);
    check(spread);
    check(-spread);
    // Exact halfway cases of the sixth digit: seven-digit integers ending
    // in 5, and halves of six-digit integers, scaled by powers of two.
    const double tie = static_cast<double>(random() % 9000000 + 1000000) * 10 + 5;
    check(tie / 10);
    check(std::ldexp(tie, -static_cast<int>(random() % 40)));
    check(static_cast<double>(random() % 900000 + 100000) + 0.5);
  }
  // The edges of each decade and of the two notations.
  for (int e = -8; e <= 17; ++e) {
    const double power = std::pow(10.0, e);
    for (double near : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300),
                        power * 0.9999995, power * 0.99999949999, power * 0.9999995000001}) {
      check(near);
      check(std::nextafter(near, 0.0));
      check(std::nextafter(near, 1e300));
    }
  }
  for (double special :
       {0.0, -0.0, 5e-324, std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
        1e15, 1e-5, 0.00001, 999999.5, 9.999995e-5, 99999.95, 123456.5, 1234565.0}) {
    check(special);
    check(-special);
  }
}

}  // namespace
}  // namespace ruxo
