/*
 * Checks the tire arithmetic at two levels. Tables compare figures as rounded text for ordinary,
 * zero and negative sizes, and a last test compares exact doubles, catching last-bit changes that
 * the rounding hides. Both tables read the sidewall through sidewall_height_cm(), so its halving
 * is covered too.
 */
#include "tire/tire_size.h"

#include <cstdio>
#include <string>

#include "gtest/gtest.h"

namespace ruxo {
namespace {

// A figure as the dialogue shows it: six significant digits.
std::string shown(double value) {
  char text[32];
  // %g rounds and drops trailing zeros: 127.67432... becomes 127.674, while 25.4 stays as it is.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The sidewall column holds one sidewall, not the pair: a 3 inch tread gives 7.62, but 15.24 goes
// into the diameter of 40.64.
struct InchCase {
  InchTireSize size;
  const char* sidewall;
  const char* rim;
  const char* diameter;
  const char* circumference;
};

TEST(TireSizeTest, InchNotation) {
  const InchCase cases[] = {
      {{3, 10}, "7.62", "25.4", "40.64", "127.674"},
      {{2.75, 17}, "6.985", "43.18", "57.15", "179.542"},
      {{4.1, 3.5}, "10.414", "8.89", "29.718", "93.3619"},
      {{0, 0}, "0", "0", "0", "0"},
      {{-3, 10}, "-7.62", "25.4", "10.16", "31.9186"},
      {{3, -10}, "7.62", "-25.4", "-10.16", "-31.9186"},
  };
  for (const InchCase& c : cases) {
    // Names the row in a failure message, as in 3-10, since every row runs the same checks.
    SCOPED_TRACE(shown(c.size.tread_width_in) + "-" + shown(c.size.rim_diameter_in));
    const TireDimensions d = compute_inch_tire(c.size);
    // shown() returns a std::string, so the comparison is by content, not by pointer.
    EXPECT_EQ(shown(sidewall_height_cm(d)), c.sidewall);
    EXPECT_EQ(shown(d.rim_diameter_cm), c.rim);
    EXPECT_EQ(shown(d.overall_diameter_cm), c.diameter);
    EXPECT_EQ(shown(d.rolling_circumference_cm), c.circumference);
    EXPECT_EQ(d.tread_width_cm, 0);
  }
}

struct MetricCase {
  MetricTireSize size;
  const char* tread;
  const char* sidewall;
  const char* rim;
  const char* diameter;
  const char* circumference;
};

TEST(TireSizeTest, MetricNotation) {
  const MetricCase cases[] = {
      {{205, 55, 16}, "20.5", "11.275", "40.64", "63.19", "198.517"},
      {{195, 65, 15}, "19.5", "12.675", "38.1", "63.45", "199.334"},
      {{0, 0, 0}, "0", "0", "0", "0", "0"},
      // No sidewall: the diameter is the rim's.
      {{205, 0, 16}, "20.5", "0", "40.64", "40.64", "127.674"},
      {{-205, 55, 16}, "-20.5", "-11.275", "40.64", "18.09", "56.8314"},
  };
  // Signs carry through: a width of -205 gives a pair of -22.55, and 40.64 - 22.55 leaves the
  // diameter 18.09.
  for (const MetricCase& c : cases) {
    SCOPED_TRACE(shown(c.size.tread_width_mm) + "/" + shown(c.size.sidewall_ratio) + "-R" +
                 shown(c.size.rim_diameter_in));
    const TireDimensions d = compute_metric_tire(c.size);
    EXPECT_EQ(shown(d.tread_width_cm), c.tread);
    EXPECT_EQ(shown(sidewall_height_cm(d)), c.sidewall);
    EXPECT_EQ(shown(d.rim_diameter_cm), c.rim);
    EXPECT_EQ(shown(d.overall_diameter_cm), c.diameter);
    EXPECT_EQ(shown(d.rolling_circumference_cm), c.circumference);
  }
}

// The order of operations is part of the result: regrouping the products
// (3 x 5.08, or 20.5 x 1.1) gives a neighbouring double. These bit patterns
// were computed independently in the documented order.
TEST(TireSizeTest, ExactDoublesFollowTheOrderOfOperations) {
  const TireDimensions inch = compute_inch_tire({3, 10});
  // EXPECT_EQ on doubles allows no tolerance, and the hexadecimal literal fixes every bit.
  EXPECT_EQ(inch.sidewall_pair_cm, 0x1.e7ae147ae147ap+3);  // 15.239999999999998
  EXPECT_EQ(inch.overall_diameter_cm, 0x1.451eb851eb852p+5);
  EXPECT_EQ(inch.rolling_circumference_cm, 0x1.feb2825e20682p+6);

  const TireDimensions metric = compute_metric_tire({205, 55, 16});
  // Adding a sidewall to itself is exact in binary, so the rounding seen here comes from the
  // earlier division and product.
  EXPECT_EQ(metric.sidewall_pair_cm, 0x1.68cccccccccccp+4);  // 22.549999999999997
  EXPECT_EQ(metric.overall_diameter_cm, 0x1.f9851eb851eb8p+5);
  EXPECT_EQ(metric.rolling_circumference_cm, 0x1.8d08d3a6d8c0dp+7);
}

}  // namespace
}  // namespace ruxo
