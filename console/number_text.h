// Numbers as text, both ways: the one number format the program writes
// and the one rule by which it reads. No input or output here; the console
// operations move the characters.
#ifndef RUXO_CONSOLE_NUMBER_TEXT_H_
#define RUXO_CONSOLE_NUMBER_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <optional>

namespace ruxo {

// Room for any text format_number_to() writes ("-1.23457e+308" and less).
inline constexpr std::size_t kNumberTextSize = 32;

// Writes value to text, which has room for kNumberTextSize characters, as
// format_number() in console_io.h describes ("%.6g" in the "C" locale), and
// returns the number of characters written.
std::size_t format_number_to(char* text, double value);

// Takes in a number character by character by the collection rule of
// read_number() (console_io.h), and keeps what its value needs in a fixed
// space, however long the collected text: a correctly rounded double
// depends on at most 768 significant digits, so only the first kMaxDigits
// are kept, with a note that a later one was not zero, and the exponent
// saturates far beyond any double. Memory stays the same for a number of a
// gigabyte.
class NumberScanner {
 public:
  // Whether c may extend the text collected so far; if so, takes it in.
  bool admit(char c);

  // The value of what was admitted, when it is one complete decimal number
  // within the range of a double, correctly rounded:
  // [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits].
  // nullopt otherwise. Call it once, when no more is admitted.
  std::optional<double> value();

 private:
  static constexpr std::size_t kMaxDigits = 800;

  void add_mantissa_digit(char c);
  void add_exponent_digit(int digit);

  // The collection rule.
  bool started_ = false;
  bool seen_point_ = false;
  bool in_exponent_ = false;
  bool last_was_e_ = false;

  // The number: digits_ x 10^(exponent + shift_), where leading zeros are
  // not kept, and shift_ counts the kept digits after the point (down) and
  // the dropped ones before it (up).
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

}  // namespace ruxo

#endif  // RUXO_CONSOLE_NUMBER_TEXT_H_
