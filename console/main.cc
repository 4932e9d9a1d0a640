// ruxo: the outer dimensions of a tire from its size, in centimetres.
// Command-line arguments are ignored; the exit status is always 0.
#include "console/console_io.h"
#include "console/dialogue.h"
#include "console/screens.h"

int main() {
  ruxo::start_console();
  ruxo::show_opening();
  ruxo::run_calculation_dialogue();
  ruxo::show_closing();
  return 0;
}
