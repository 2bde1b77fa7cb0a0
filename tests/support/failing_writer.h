#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

namespace ombrivo::test {

// A stream buffer that takes `capacity` bytes and then refuses every further byte, as a full
// disk does; what it took is in written().
class FailingStreamBuf : public std::streambuf {
  public:
    explicit FailingStreamBuf(std::size_t capacity) : capacity_(capacity) {}
    const std::string& written() const { return written_; }

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

  private:
    std::size_t capacity_;
    std::string written_;
};

// Holds the buffer so that it is built before the stream that uses it.
struct FailingWriterBuffer {
    explicit FailingWriterBuffer(std::size_t capacity) : buf_(capacity) {}
    FailingStreamBuf buf_;
};

// An output stream over a FailingStreamBuf.
class FailingWriter : private FailingWriterBuffer, public std::ostream {
  public:
    explicit FailingWriter(std::size_t capacity)
        : FailingWriterBuffer(capacity), std::ostream(&buf_) {}
    const std::string& written() const { return buf_.written(); }
};

}  // namespace ombrivo::test
