// Differential fuzz target for the number reader: for any input, reading
// numbers (and dropping the rest of the line after a failed read, as the
// dialogue does) must give the same outcomes and consume the same input as
// the plain model, and every value read must equal, bit for bit, what the C
// library's conversion gives for the whole collected text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "console/console_io.h"
#include "console/memory_input.h"
#include "fuzz/model_input.h"

namespace {

void fail(const char* what, const std::string& collected, std::size_t at) {
  std::fprintf(stderr, "%s, after %zu characters; collected \"%.80s\"\n", what, at,
               collected.c_str());
  std::abort();
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Reads all of text through input, checking every step against the model;
// consumed() tells how much input has been consumed.
template <typename Consumed>
void check_reader(const std::string& text, std::streambuf* input, Consumed consumed) {
  std::stringbuf output(std::ios::out);
  const ruxo::RedirectedStreams streams(input, &output);

  ruxo::model::Input model(text);
  for (;;) {
    std::string collected;
    const std::optional<double> expected = model.read_number(&collected);
    const std::optional<double> actual = ruxo::read_number();
    if (consumed() != model.consumed()) fail("consumed differs", collected, model.consumed());
    if (actual.has_value() != expected.has_value()) {
      fail(actual ? "read a value the model refuses" : "refused a value the model reads", collected,
           model.consumed());
    }
    if (actual && !same(*actual, *expected)) fail("value differs", collected, model.consumed());
    if (actual) continue;
    const bool more = model.discard_line();
    if (ruxo::discard_line() != more) fail("discard_line differs", collected, model.consumed());
    if (consumed() != model.consumed()) fail("discard consumed differs", collected, 0);
    if (!more) break;
  }
  if (!output.str().empty()) fail("the reader wrote output", "", 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

// Through a string buffer, and through the console's own buffer filled a
// few characters at a time, as the host's reads may fill it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::stringbuf string_input(text, std::ios::in);
  check_reader(text, &string_input, [&] {
    const std::streamsize waiting = string_input.in_avail();
    return text.size() - static_cast<std::size_t>(waiting > 0 ? waiting : 0);
  });

  ruxo::MemoryInput memory_input(text, 1 + size % 13);
  check_reader(text, memory_input.buffer(), [&] {
    // What the buffer has been given, less what still waits in it.
    return memory_input.delivered() - static_cast<std::size_t>(memory_input.buffer()->in_avail());
  });
  return 0;
}
