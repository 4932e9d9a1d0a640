// The calculation dialogue: the program's question-and-answer loop.
#ifndef RUXO_CONSOLE_DIALOGUE_H_
#define RUXO_CONSOLE_DIALOGUE_H_

namespace ruxo {

// Runs rounds until the user declines another. A round asks which notation
// the size is written in (1: inch, as in 3.00-10; 2: metric, as in
// 205/55-R16), asks for that notation's numbers, reports the dimensions and
// asks whether to compute another tire; only a lower-case s answers yes.
//
// A number question whose answer cannot be read discards the rest of that
// input line, says so and asks again. When the input ends at any question,
// or output can no longer be written, the dialogue ends at once; nothing is
// computed from a value never read.
void run_calculation_dialogue();

}  // namespace ruxo

#endif  // RUXO_CONSOLE_DIALOGUE_H_
