// Fuzz target for the whole run: the opening screen, the dialogue and the
// closing screen, with standard input and output replaced by in-memory
// streams. The output must be exactly what a plain model of the dialogue
// expects for the same input: so every result follows from numbers that
// were actually read (recomputed here with the tire functions and written
// by the stream's own number format), nothing but the program's own texts
// appears, and the closing screen alone follows the end of the input.
// Each input is run a second time with an output that fails part-way, as a
// full disk does: what was written must be the start of the same
// transcript, and nothing may be written or read after the failure.
// libFuzzer's time limit catches a run that does not end.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/dialogue.h"
#include "console/memory_input.h"
#include "console/screens.h"
#include "fuzz/model_input.h"
#include "tire/tire_size.h"

namespace {

std::string opening_screen;
std::string closing_screen;

// Runs f with text as standard input, through the console's own buffer as
// in the program, and returns what it wrote.
template <typename F>
std::string run_with_input(const std::string& text, F f) {
  ruxo::MemoryInput input(text, 1 + text.size() % 29);
  std::stringbuf output(std::ios::out);
  {
    const ruxo::RedirectedStreams streams(input.buffer(), &output);
    f();
  }
  return output.str();
}

// Standard output that takes capacity characters, then fails. It has no
// buffer of its own, so every attempt to write reaches it, also one made
// after the failure.
class FailingOutput : public std::streambuf {
 public:
  FailingOutput(std::size_t capacity, const ruxo::MemoryInput* input)
      : capacity_(capacity), input_(input) {}

  const std::string& written() const { return written_; }
  bool failed() const { return failed_; }
  // Whether anything was written, flushed or read after the failure.
  bool used_after_failure() const {
    return used_after_failure_ || (failed_ && input_->delivered() != delivered_at_failure_);
  }

 protected:
  int_type overflow(int_type c) override {
    if (failed_) {
      used_after_failure_ = true;
      return traits_type::eof();
    }
    if (written_.size() == capacity_) {
      failed_ = true;
      delivered_at_failure_ = input_->delivered();
      return traits_type::eof();
    }
    written_ += traits_type::to_char_type(c);
    return c;
  }

  int sync() override {
    if (failed_) used_after_failure_ = true;
    return failed_ ? -1 : 0;
  }

 private:
  std::size_t capacity_;
  const ruxo::MemoryInput* input_;
  std::string written_;
  bool failed_ = false;
  bool used_after_failure_ = false;
  std::size_t delivered_at_failure_ = 0;
};

void run_whole() {
  ruxo::show_opening();
  ruxo::run_calculation_dialogue();
  ruxo::show_closing();
}

// Prints where actual and expected part, and aborts.
[[noreturn]] void report_difference(const std::string& actual, const std::string& expected) {
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  std::fprintf(stderr,
               "output differs at byte %zu:\n--- expected from there:\n%.300s\n"
               "--- written:\n%.300s\n",
               at, expected.c_str() + at, actual.c_str() + at);
  std::abort();
}

std::string number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string diameter_lines(const ruxo::TireDimensions& d) {
  return "Il diametro del pneumatico e' " + number(d.overall_diameter_cm) +
         "cm.\nLa circonferenza di rotolamento e' " + number(d.rolling_circumference_cm) +
         "cm.\n\n";
}

// What the dialogue must write for input, by the rules of its questions.
std::string expected_dialogue(const std::string& text) {
  const std::string kTread = "Inserisci la larghezza del battistrada: ";
  const std::string kSidewall = "Inserisci il tipo della spalla: ";
  const std::string kRim = "Inserisci il diametro del cerchio: ";
  ruxo::model::Input in(text);
  std::string out;
  for (;;) {
    out +=
        "Se le misure del pneumatico sono del tipo ' 3.00-10 ' premi [1], "
        "se sono del tipo ' 205/55-R16 ' premi [2]: ";
    const std::optional<char> choice = in.read_choice();
    if (!choice) return out;
    out += "\n\n";
    if (*choice == '1' || *choice == '2') {
      const bool inch = *choice == '1';
      const std::vector<std::string> questions =
          inch ? std::vector{kTread, kRim} : std::vector{kTread, kSidewall, kRim};
      std::vector<double> values;
      for (const std::string& question : questions) {
        std::optional<double> value;
        for (;;) {
          out += question;
          value = in.read_number();
          if (value) break;
          if (!in.discard_line()) return out;
          out += "Valore non valido, riprova.\n";
        }
        values.push_back(*value);
      }
      if (inch) {
        const ruxo::TireDimensions d = ruxo::compute_inch_tire({values[0], values[1]});
        out += "\nSPALLA: " + number(d.sidewall_pair_cm / 2) +
               "cm, CERCHIO: " + number(d.rim_diameter_cm) + "cm.\n\n";
        out += diameter_lines(d);
      } else {
        const ruxo::TireDimensions d = ruxo::compute_metric_tire({values[0], values[1], values[2]});
        out += "\n\n\nBATTISTRADA: " + number(d.tread_width_cm) +
               "cm, SPALLA: " + number(d.sidewall_pair_cm / 2) +
               "cm, CERCHIO: " + number(d.rim_diameter_cm) + "cm.\n\n";
        out += diameter_lines(d);
      }
    } else {
      out += "Hai scelto una opzione errata.\n";
    }
    out += "Premere [s] per calcolare il diametro di un altro pneumatico: ";
    if (in.read_choice() != 's') return out;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The key waits must see no terminal, whatever the fuzzer was started
  // from: they then return at once, as for any scripted input.
  const int null = open("/dev/null", O_RDONLY);
  if (null < 0 || dup2(null, STDIN_FILENO) < 0) std::abort();
  close(null);
  opening_screen = run_with_input("", ruxo::show_opening);
  closing_screen = run_with_input("", ruxo::show_closing);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string actual = run_with_input(text, run_whole);
  const std::string expected = opening_screen + expected_dialogue(text) + closing_screen;
  if (actual != expected) report_difference(actual, expected);

  // The same input again, with an output that fails somewhere in the
  // transcript.
  ruxo::MemoryInput input(text, 1 + size % 29);
  FailingOutput output((size * 2654435761u) % (expected.size() + 1), &input);
  {
    const ruxo::RedirectedStreams streams(input.buffer(), &output);
    run_whole();
  }
  if (output.written() != expected.substr(0, output.written().size()) ||
      (!output.failed() && output.written() != expected)) {
    report_difference(output.written(), expected);
  }
  if (output.used_after_failure()) {
    std::fprintf(stderr, "written or read after output failed at byte %zu\n",
                 output.written().size());
    std::abort();
  }
  return 0;
}
