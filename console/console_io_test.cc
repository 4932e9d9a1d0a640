#include "console/console_io.h"

#include <cmath>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "console/memory_input.h"
#include "gtest/gtest.h"

namespace ruxo {
namespace {

TEST(FormatNumberTest, SixSignificantDigitsAndTheExponentSwitch) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {40.64, "40.64"},
      {25.4, "25.4"},
      {127.674, "127.674"},
      {0, "0"},
      {20, "20"},
      {198.51692, "198.517"},
      {93.36190000001, "93.3619"},
      {0.000123456789, "0.000123457"},
      {123456.7, "123457"},
      // The exponent of the rounded value decides: fixed from -4 to 5.
      {0.0001, "0.0001"},
      {0.00005, "5e-05"},
      {0.000099999999, "0.0001"},
      {999999, "999999"},
      {999999.4, "999999"},
      {999999.5, "1e+06"},
      {1234567, "1.23457e+06"},
      {1e100, "1e+100"},
      {-7.62, "-7.62"},
      {-10.16, "-10.16"},
      {-0.00005, "-5e-05"},
      {-1234567, "-1.23457e+06"},
      // Exact ties round to even, as printf does.
      {1234565, "1.23456e+06"},
      {1234575, "1.23458e+06"},
      {123456.5, "123456"},
      // Every host writes these alike.
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_number(c.value), c.text) << "value " << c.value;
  }
}

// Feeds std::cin from a string and catches std::cout, as the console
// operations use the standard streams themselves.
class ConsoleIoTest : public ::testing::Test {
 protected:
  // Attaching std::cin to another buffer also clears its state.
  void feed(std::streambuf* input) { std::cin.rdbuf(input); }
  // Feeds text through a string buffer, or, when chunk is not 0, through
  // the console's own input buffer, chunk characters at a time, as the host
  // might deliver them.
  void feed(const std::string& text, std::size_t chunk = 0) {
    if (chunk == 0) {
      input_.str(text);
      feed(&input_);
      return;
    }
    console_input_.emplace(text, chunk);
    feed(console_input_->buffer());
  }

  // What is still waiting to be read.
  std::string rest() { return std::string(std::istreambuf_iterator<char>(std::cin.rdbuf()), {}); }

  std::ostringstream output_;

 private:
  RedirectedStreams streams_{nullptr, output_.rdbuf()};
  std::stringbuf input_;
  std::optional<MemoryInput> console_input_;
};

// The reader's tables, through a string buffer (0) and through the
// console's own buffer in chunks of these sizes: one character at a time,
// blocks that split numbers anywhere, and whole lines.
class ReaderTest : public ConsoleIoTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  void feed(const std::string& text) { ConsoleIoTest::feed(text, GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Buffers, ReaderTest, ::testing::Values(0, 1, 7, 8192));

TEST_P(ReaderTest, ReadNumberTakesWhatTheRuleAdmitsAndLeavesTheRest) {
  const std::optional<double> kFails;
  const struct {
    const char* input;
    std::optional<double> value;
    const char* rest;
  } cases[] = {
      {"205\n", 205, "\n"},
      {"1e2", 100, ""},
      {"1E2 ", 100, " "},
      {"+3", 3, ""},
      {".5", 0.5, ""},
      {"7.", 7, ""},
      {"-.25x", -0.25, "x"},
      {"00012", 12, ""},
      {"+2.5E-3", 0.0025, ""},
      {" \t\n\v\f\r42 x", 42, " x"},
      {"\n\n\n16\n", 16, "\n"},
      {"12abc\n", 12, "abc\n"},
      {"3,00", 3, ",00"},
      {"0x10", 0, "x10"},
      {"3.00-10\n", 3, "-10\n"},
      {"205/55-R16", 205, "/55-R16"},
      {"1-2", 1, "-2"},
      {"1.5.3", 1.5, ".3"},
      {"2.5e3.5", 2500, ".5"},
      {"1e5e3", 100000, "e3"},
      {"1e-999", 0, ""},  // below the smallest double: the nearest is 0
      {"123456789012345678901234567890", 1.2345678901234568e29, ""},
      // Nothing collectable: nothing is consumed.
      {"", kFails, ""},
      {"   ", kFails, ""},
      {"abc", kFails, "abc"},
      {"inf", kFails, "inf"},
      {"e5", kFails, "e5"},
      {",5", kFails, ",5"},
      // Collected but not a number: the collected text is gone.
      {"-", kFails, ""},
      {".", kFails, ""},
      {"-.e1 2", kFails, " 2"},
      {"-e5", kFails, ""},
      {"5e", kFails, ""},
      {"5e+\n", kFails, "\n"},
      {"1e+-2", kFails, "-2"},
      {"+-3", kFails, "-3"},
      {"2e3.5", kFails, ""},
      {"1e999", kFails, ""},
      {"-1e999 1", kFails, " 1"},
  };
  for (const auto& c : cases) {
    feed(c.input);
    EXPECT_EQ(read_number(), c.value) << "input \"" << c.input << "\"";
    EXPECT_EQ(rest(), c.rest) << "input \"" << c.input << "\"";
  }
}

// Numbers longer than any double needs: the value must still be the
// correctly rounded value of the whole text, as strtod gives it.
TEST_P(ReaderTest, ReadNumberRoundsTheWholeOfALongNumber) {
  const std::string zeros(2000, '0');
  // Exactly halfway between 1 and the next double: even rounding gives 1,
  // and any later nonzero digit, however far, tips it up.
  const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
  const struct {
    std::string input;
    double value;
  } cases[] = {
      {halfway, 1.0},
      {halfway + zeros, 1.0},
      {halfway + zeros + "1", 0x1.0000000000001p0},
      {"-" + halfway + zeros + "1", -0x1.0000000000001p0},
      {"1" + zeros + "e-2000", 1.0},
      {"." + zeros + "1e2001", 1.0},
      {"0" + zeros + ".25", 0.25},
      {"." + std::string(300, '0') + "25", 2.5e-301},
      {std::string(100000, '9') + "e-100000", 1.0},
      {"1e-99999999999999999999999", 0.0},
      {"-0e99999999999999999999999", -0.0},
      {"1" + zeros + "e-99999999999999999999999", 0.0},
  };
  for (const auto& c : cases) {
    feed(c.input + " x");
    const std::optional<double> value = read_number();
    ASSERT_TRUE(value.has_value()) << c.input.substr(0, 60);
    EXPECT_EQ(*value, c.value) << c.input.substr(0, 60);
    EXPECT_EQ(std::signbit(*value), std::signbit(c.value)) << c.input.substr(0, 60);
    EXPECT_EQ(rest(), " x");
  }
  for (const std::string& too_large :
       {std::string("1e99999999999999999999999"), "1" + zeros, "-." + zeros + "1e99999999999"}) {
    feed(too_large);
    EXPECT_EQ(read_number(), std::nullopt) << too_large.substr(0, 60);
  }
}

TEST_P(ReaderTest, ReadChoiceTakesOneCharacterAfterWhiteSpace) {
  const struct {
    const char* input;
    std::optional<char> choice;
    const char* rest;
  } cases[] = {
      {"1\n", '1', "\n"}, {"12\n", '1', "2\n"},   {"\n\n \t\f\r\v s", 's', ""}, {"S", 'S', ""},
      {"-5", '-', "5"},   {"", std::nullopt, ""}, {"\n \n", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    feed(c.input);
    EXPECT_EQ(read_choice(), c.choice) << "input \"" << c.input << "\"";
    EXPECT_EQ(rest(), c.rest) << "input \"" << c.input << "\"";
  }
}

TEST_P(ReaderTest, DiscardLineConsumesThroughTheLineFeed) {
  feed("/55-R16\n55\n");
  EXPECT_TRUE(discard_line());
  EXPECT_EQ(rest(), "55\n");

  feed("\n");
  EXPECT_TRUE(discard_line());
  EXPECT_EQ(rest(), "");

  feed("abc");
  EXPECT_FALSE(discard_line());
}

// Input that ends once and then has more, as a terminal does after Ctrl-D.
class EndThenMore : public std::streambuf {
 public:
  int underflows = 0;

 protected:
  int_type underflow() override {
    if (gptr() == egptr() && underflows++ == 1) setg(more_, more_, more_ + 3);
    return gptr() == egptr() ? traits_type::eof() : traits_type::to_int_type(*gptr());
  }

 private:
  char more_[3] = {'7', '\n', 's'};
};

TEST_F(ConsoleIoTest, AnEndOfInputIsFinal) {
  EndThenMore input;
  feed(&input);
  EXPECT_EQ(read_number(), std::nullopt);
  EXPECT_FALSE(discard_line());
  EXPECT_EQ(read_choice(), std::nullopt);
  EXPECT_EQ(read_number(), std::nullopt);
  EXPECT_EQ(input.underflows, 1);
}

}  // namespace
}  // namespace ruxo
