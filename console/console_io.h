// Console operations: everything the program says goes through these to
// standard output, and every answer comes through them from standard input.
//
// Output is buffered; only end_line() and the reads flush it, so what the
// user sees is always complete up to the last line end or prompt. Numbers are
// written and read with a full stop as decimal separator and no grouping: the
// program never changes the C locale, which stays "C" whatever the host's
// regional settings.
//
// Input is a stream of whitespace-separated items, not of lines: one line
// may answer several questions. When a read finds the end of standard input,
// the end is remembered (the eof state of std::cin) and every later read
// reports it at once, without touching the input again, so a terminal is
// not asked twice for an end it already gave.
//
// When output cannot be written (std::cout's buffer refuses it), std::cout's
// badbit is set: nothing more is written, and every later read reports the
// end of the input without reading, so the dialogue ends at once instead of
// asking questions nobody sees.
#ifndef RUXO_CONSOLE_CONSOLE_IO_H_
#define RUXO_CONSOLE_CONSOLE_IO_H_

#include <optional>
#include <string>
#include <string_view>

namespace ruxo {

// Sets the standard streams up for the console operations; call it once,
// first. Output then goes through a buffer of the program's own, handed to
// the host's standard output in one write call at every flush, and input
// through another, filled straight from the host's standard input; C stdio
// is left out. A host error while reading counts as the end of the input.
// Without it the operations work on whatever std::cin and std::cout are
// attached to, as the tests do with in-memory streams.
void start_console();

// Flushes standard output and returns the exit status: 0 when standard
// output could always be written and standard input always read, 1
// otherwise, after one line on standard error that names the first such
// failure and the host's reason ("ruxo: impossibile scrivere sull'uscita
// standard: No space left on device"). Call it once, last.
// REQUIRES: start_console() has run.
int finish_console();

// Writes text unchanged. A text that ends in its own line break is not
// flushed by it; use end_line() to end a line and show it. Writes nothing
// once output has failed.
void write_text(std::string_view text);

// Writes one line break, then flushes standard output.
void end_line();

// end_line(), count times.
void end_lines(int count);

// The text write_number() writes for value: at most six significant digits,
// rounded to nearest; fixed notation with trailing zeros and a bare decimal
// point dropped ("40.64", "20", "0") while the decimal exponent of the
// rounded value is from -4 to 5, otherwise exponent notation with at least
// two exponent digits ("5e-05", "1.23457e+06"). Negative values carry a
// minus sign. This is how a standard stream writes a double by default.
// Infinities are "inf" and "-inf", NaNs "nan" or, with the sign bit set,
// "-nan", on every host.
std::string format_number(double value);

// Writes format_number(value), with nothing before or after it.
void write_number(double value);

// Reads one answer character. Flushes standard output, skips white space
// (space, tab, line feed, vertical tab, form feed, carriage return), then
// consumes the next character, whatever it is, and nothing after it.
// Returns nullopt when the input ends first.
std::optional<char> read_choice();

// Reads one number. Flushes standard output, skips white space as
// read_choice() does, then consumes the longest run of characters that
// these rules admit, one at a time:
//   - a sign (+ or -), only as the first character;
//   - a decimal digit, anywhere;
//   - a full stop, once;
//   - an e or E, once, and only after something was collected; it may be
//     followed directly by one sign.
// The first character not admitted stays waiting for the next read, and
// nothing collected is given back. Returns the value of the collected text
// when it is one complete decimal number (as in 12, -3.5, .5, 7., 1e2,
// +2.5E-3) within the range of a double; a value too small to represent
// reads as the nearest double, down to 0. Returns nullopt otherwise: an
// empty collection (a letter, a comma, the end of the input), a sign or
// full stop alone, an e without exponent digits ("5e"), a full stop after
// the exponent ("2e3.5"), or a magnitude beyond a double ("1e999"). So
// "3,00" reads 3 and leaves ",00" waiting, and "0x10" reads 0 and leaves
// "x10".
std::optional<double> read_number();

// Consumes the rest of the current input line, up to and including the
// next line feed. Returns false when the input ends first (or had already
// ended).
bool discard_line();

// Pauses until the user presses a key, when standard input is an
// interactive console; the host's own message asks for the key, and what
// was typed ahead is discarded. Flushes standard output first. When
// standard input is not a console (a pipe, a file, the null device), or
// output has failed, it returns at once, writing nothing and consuming
// nothing, so that scripted answers are never eaten by a pause. On POSIX
// hosts a signal that ends or stops the program during the wait gives the
// terminal its settings back first.
void wait_for_key();

}  // namespace ruxo

#endif  // RUXO_CONSOLE_CONSOLE_IO_H_
