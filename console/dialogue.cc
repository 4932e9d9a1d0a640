#include "console/dialogue.h"

#include <optional>
#include <string_view>

#include "console/console_io.h"
#include "tire/tire_size.h"

namespace ruxo {
namespace {

constexpr char kMenuQuestion[] =
    "Se le misure del pneumatico sono del tipo ' 3.00-10 ' premi [1], "
    "se sono del tipo ' 205/55-R16 ' premi [2]: ";
constexpr char kTreadWidthQuestion[] = "Inserisci la larghezza del battistrada: ";
constexpr char kSidewallQuestion[] = "Inserisci il tipo della spalla: ";
constexpr char kRimQuestion[] = "Inserisci il diametro del cerchio: ";
constexpr char kInvalidValue[] = "Valore non valido, riprova.";
constexpr char kWrongChoice[] = "Hai scelto una opzione errata.\n";
constexpr char kRepeatQuestion[] = "Premere [s] per calcolare il diametro di un altro pneumatico: ";

// Asks question until a number is read and stores it in *answer,
// discarding the rest of each line that held no number. Returns false when
// the input ends first; *answer is then unchanged.
bool ask_number(std::string_view question, double* answer) {
  for (;;) {
    write_text(question);
    if (const std::optional<double> value = read_number()) {
      *answer = *value;
      return true;
    }
    if (!discard_line()) return false;
    write_text(kInvalidValue);
    end_line();
  }
}

// Writes "Il diametro ..." and "La circonferenza ..." lines of a report.
void report_diameter_and_circumference(const TireDimensions& d) {
  write_text("Il diametro del pneumatico e' ");
  write_number(d.overall_diameter_cm);
  write_text("cm.");
  end_line();
  write_text("La circonferenza di rotolamento e' ");
  write_number(d.rolling_circumference_cm);
  write_text("cm.");
  end_lines(2);
}

// The inch notation: asks, computes, reports. Returns false when the input
// ended before the size was complete.
bool report_inch_tire() {
  InchTireSize size;
  if (!ask_number(kTreadWidthQuestion, &size.tread_width_in) ||
      !ask_number(kRimQuestion, &size.rim_diameter_in)) {
    return false;
  }
  end_line();

  const TireDimensions d = compute_inch_tire(size);
  write_text("SPALLA: ");
  write_number(sidewall_height_cm(d));
  write_text("cm, CERCHIO: ");
  write_number(d.rim_diameter_cm);
  write_text("cm.\n");
  end_line();
  report_diameter_and_circumference(d);
  return true;
}

// The metric notation: asks, computes, reports. Returns false when the
// input ended before the size was complete.
bool report_metric_tire() {
  MetricTireSize size;
  if (!ask_number(kTreadWidthQuestion, &size.tread_width_mm) ||
      !ask_number(kSidewallQuestion, &size.sidewall_ratio) ||
      !ask_number(kRimQuestion, &size.rim_diameter_in)) {
    return false;
  }
  end_lines(3);

  const TireDimensions d = compute_metric_tire(size);
  write_text("BATTISTRADA: ");
  write_number(d.tread_width_cm);
  write_text("cm, SPALLA: ");
  write_number(sidewall_height_cm(d));
  write_text("cm, CERCHIO: ");
  write_number(d.rim_diameter_cm);
  write_text("cm.");
  end_lines(2);
  report_diameter_and_circumference(d);
  return true;
}

// One round, from the menu question to the repeat answer. Returns true
// when the user asks for another round.
bool run_round() {
  write_text(kMenuQuestion);
  const std::optional<char> choice = read_choice();
  if (!choice) return false;
  end_lines(2);
  if (*choice == '1') {
    if (!report_inch_tire()) return false;
  } else if (*choice == '2') {
    if (!report_metric_tire()) return false;
  } else {
    write_text(kWrongChoice);
  }
  write_text(kRepeatQuestion);
  return read_choice() == 's';
}

}  // namespace

void run_calculation_dialogue() {
  while (run_round()) {
  }
}

}  // namespace ruxo
