// The screens that open and close a run. They are built from fixed texts and
// line ends only: the console is never cleared and the cursor never moved.
#ifndef RUXO_CONSOLE_SCREENS_H_
#define RUXO_CONSOLE_SCREENS_H_

namespace ruxo {

// The maker's logo screen, a key wait, then the title screen with the
// version line and the one-line introduction. Writes 43 line ends and 19
// texts; the wait comes after the 26th line, when the logo screen is
// complete on the console. The first question may follow directly.
void show_opening();

// The closing screen: a note on units, the maker's credit and contact line,
// then a last key wait. Writes 12 line ends and 3 texts, all shown before
// the wait.
void show_closing();

}  // namespace ruxo

#endif  // RUXO_CONSOLE_SCREENS_H_
