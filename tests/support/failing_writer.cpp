/*
 * Simulates a full disk: single characters arrive in overflow() and blocks in xsputn(), and both
 * count against the same capacity.
 */
#include "support/failing_writer.h"

#include <algorithm>

namespace ombrivo::test {

FailingStreamBuf::int_type FailingStreamBuf::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    if (written_.size() >= capacity_) {
        return traits_type::eof();
    }
    written_ += traits_type::to_char_type(ch);
    return ch;
}

std::streamsize FailingStreamBuf::xsputn(const char* s, std::streamsize n) {
    const auto room = static_cast<std::streamsize>(capacity_ - written_.size());
    // With capacity 5 and 3 bytes held, a block of 4 is cut to 2; the short count makes the stream
    // fail.
    const std::streamsize taken = std::min(n, room);
    written_.append(s, static_cast<std::size_t>(taken));
    return taken;
}

}  // namespace ombrivo::test
