// The buffer standard input is read through once start_console() has run:
// it fills itself from a source function, the host's standard input in the
// program and a string in the tests, with no C stdio in between.
#ifndef RUXO_CONSOLE_INPUT_BUFFER_H_
#define RUXO_CONSOLE_INPUT_BUFFER_H_

#include <cstddef>
#include <streambuf>

namespace ruxo {

class InputBuffer final : public std::streambuf {
 public:
  // Fills buffer with up to size bytes; returns how many, 0 at the end.
  using Source = std::size_t (*)(void* context, char* buffer, std::size_t size);

  // Reads from source, called with context, whenever the buffer is empty.
  InputBuffer(Source source, void* context) : source_(source), context_(context) {}

  InputBuffer(const InputBuffer&) = delete;
  InputBuffer& operator=(const InputBuffer&) = delete;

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
