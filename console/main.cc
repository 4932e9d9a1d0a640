// ruxo: the main dimensions of a tire from its size, in centimetres.
// Command-line arguments are ignored. The exit status is 0, or 1 when
// standard output could not be written or standard input not read.
#include "console/console_io.h"
#include "console/dialogue.h"
#include "console/screens.h"

int main() {
  ruxo::start_console();
  ruxo::show_opening();
  ruxo::run_calculation_dialogue();
  ruxo::show_closing();
  return ruxo::finish_console();
}
