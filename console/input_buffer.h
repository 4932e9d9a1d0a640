// The buffer standard input is read through once start_console() has run.
// Unlike a file stream's, it shows what it holds, so that a long run of
// digits can be taken in a block at a time rather than a character at a
// time.
#ifndef RUXO_CONSOLE_INPUT_BUFFER_H_
#define RUXO_CONSOLE_INPUT_BUFFER_H_

#include <cstddef>
#include <streambuf>
#include <string_view>

namespace ruxo {

class InputBuffer final : public std::streambuf {
 public:
  // Fills buffer with up to size bytes; returns how many, 0 at the end.
  using Source = std::size_t (*)(void* context, char* buffer, std::size_t size);

  // Reads from source, called with context, whenever the buffer is empty.
  InputBuffer(Source source, void* context) : source_(source), context_(context) {}

  InputBuffer(const InputBuffer&) = delete;
  InputBuffer& operator=(const InputBuffer&) = delete;

  // The characters in the buffer, not yet consumed; nothing is read.
  std::string_view waiting() const {
    return std::string_view(gptr(), static_cast<std::size_t>(egptr() - gptr()));
  }

  // Consumes count characters of waiting().
  void consume(std::size_t count) { gbump(static_cast<int>(count)); }

 protected:
  int_type underflow() override {
    if (gptr() == egptr()) {
      const std::size_t size = source_(context_, buffer_, sizeof buffer_);
      if (size == 0) return traits_type::eof();
      setg(buffer_, buffer_, buffer_ + size);
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  Source source_;
  void* context_;
  // A pipe's capacity on Linux: a long line of junk is read in as few calls
  // as the host allows, while typed answers touch only its first page.
  char buffer_[64 * 1024];
};

}  // namespace ruxo

#endif  // RUXO_CONSOLE_INPUT_BUFFER_H_
