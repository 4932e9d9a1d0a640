// A plain model of how the program reads its input, for the fuzz targets to
// check the real reader against. It follows the documented rules one by one
// over a string, keeping the whole collected text, with none of the reader's
// streaming or bounded-space tricks.
#ifndef RUXO_FUZZ_MODEL_INPUT_H_
#define RUXO_FUZZ_MODEL_INPUT_H_

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace ruxo::model {

class Input {
 public:
  explicit Input(std::string_view text) : text_(text) {}

  // How many characters have been consumed.
  std::size_t consumed() const { return pos_; }

  std::optional<char> read_choice() {
    if (!skip_space()) return std::nullopt;
    return text_[pos_++];
  }

  // The collection rule, then the grammar, then strtod of the whole text.
  // collected, when given, receives the collected text.
  std::optional<double> read_number(std::string* collected = nullptr) {
    std::string text;
    if (skip_space()) {
      for (;; ++pos_) {
        if (pos_ == text_.size()) {
          ended_ = true;
          break;
        }
        if (!admits(text, text_[pos_])) break;
        text += text_[pos_];
      }
    }
    if (collected) *collected = text;
    if (!is_decimal_number(text)) return std::nullopt;
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
  }

  bool discard_line() {
    if (ended_) return false;
    const std::size_t line_feed = text_.find('\n', pos_);
    if (line_feed == std::string_view::npos) {
      pos_ = text_.size();
      ended_ = true;
      return false;
    }
    pos_ = line_feed + 1;
    return true;
  }

  // Whether the collection rule lets c follow text.
  static bool admits(const std::string& text, char c) {
    const bool has_e = text.find_first_of("eE") != std::string::npos;
    switch (c) {
      case '+':
      case '-':
        return text.empty() || text.back() == 'e' || text.back() == 'E';
      case '.':
        return text.find('.') == std::string::npos;
      case 'e':
      case 'E':
        return !text.empty() && !has_e;
      default:
        return c >= '0' && c <= '9';
    }
  }

  // [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]
  static bool is_decimal_number(const std::string& text) {
    const std::size_t e = text.find_first_of("eE");
    std::string mantissa = text.substr(0, e);
    if (!mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-')) mantissa.erase(0, 1);
    const std::size_t point = mantissa.find('.');
    if (point != std::string::npos) mantissa.erase(point, 1);
    if (mantissa.empty() || !all_digits(mantissa)) return false;
    if (e == std::string::npos) return true;
    std::string exponent = text.substr(e + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.erase(0, 1);
    return !exponent.empty() && all_digits(exponent);
  }

 private:
  static bool all_digits(const std::string& s) {
    return s.find_first_not_of("0123456789") == std::string::npos;
  }

  // Skips white space; false, and the end noted, when the input ends first
  // or had ended.
  bool skip_space() {
    if (ended_) return false;
    while (pos_ < text_.size() &&
           std::string_view(" \t\n\v\f\r").find(text_[pos_]) != std::string_view::npos) {
      ++pos_;
    }
    if (pos_ == text_.size()) ended_ = true;
    return !ended_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

}  // namespace ruxo::model

#endif  // RUXO_FUZZ_MODEL_INPUT_H_
