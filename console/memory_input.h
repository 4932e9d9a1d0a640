// A source for InputBuffer that delivers a string a few characters at a
// time, as a host might deliver its input: for the tests and fuzz targets.
#ifndef RUXO_CONSOLE_MEMORY_INPUT_H_
#define RUXO_CONSOLE_MEMORY_INPUT_H_

#include <algorithm>
#include <cstddef>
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

}  // namespace ruxo

#endif  // RUXO_CONSOLE_MEMORY_INPUT_H_
