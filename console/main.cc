// ruxo: the outer dimensions of a tire from its size, in centimetres.
// Command-line arguments are ignored; the exit status is always 0.
#include <iostream>

#include "console/dialogue.h"
#include "console/screens.h"

int main() {
  // The console operations flush at every line end and before every read;
  // the streams need not keep in step with C stdio, which does no I/O here.
  std::ios::sync_with_stdio(false);
  ruxo::show_opening();
  ruxo::run_calculation_dialogue();
  ruxo::show_closing();
  return 0;
}
