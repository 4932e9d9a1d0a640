// Standard streams on memory, for the tests, fuzz targets and benchmarks:
// an input source that delivers a string a few characters at a time, as a
// host might, and a scope that attaches std::cin and std::cout elsewhere.
#ifndef RUXO_CONSOLE_MEMORY_INPUT_H_
#define RUXO_CONSOLE_MEMORY_INPUT_H_

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "console/input_buffer.h"

namespace ruxo {

class MemoryInput {
 public:
  // The buffer delivers text chunk characters at a time (chunk > 0).
  MemoryInput(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {
    buffer_.emplace(&MemoryInput::read, this);
  }

  MemoryInput(const MemoryInput&) = delete;
  MemoryInput& operator=(const MemoryInput&) = delete;

  InputBuffer* buffer() { return &*buffer_; }

  // How many characters the buffer has been given so far.
  std::size_t delivered() const { return position_; }

 private:
  static std::size_t read(void* context, char* buffer, std::size_t size) {
    auto* input = static_cast<MemoryInput*>(context);
    const std::size_t count =
        input->text_.copy(buffer, std::min(size, input->chunk_), input->position_);
    input->position_ += count;
    return count;
  }

  std::string text_;
  std::size_t chunk_;
  std::size_t position_ = 0;
  std::optional<InputBuffer> buffer_;
};

// Attaches std::cin to input and std::cout to output while it lives, then
// puts back what they were attached to. Attaching std::cin also clears its
// state, the end of input included.
class RedirectedStreams {
 public:
  RedirectedStreams(std::streambuf* input, std::streambuf* output)
      : saved_in_(std::cin.rdbuf(input)), saved_out_(std::cout.rdbuf(output)) {}
  ~RedirectedStreams() {
    std::cin.rdbuf(saved_in_);
    std::cout.rdbuf(saved_out_);
  }

  RedirectedStreams(const RedirectedStreams&) = delete;
  RedirectedStreams& operator=(const RedirectedStreams&) = delete;

 private:
  std::streambuf* saved_in_;
  std::streambuf* saved_out_;
};

}  // namespace ruxo

#endif  // RUXO_CONSOLE_MEMORY_INPUT_H_
