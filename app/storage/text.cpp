/*
 * Trims UTF-8 text by whole characters, forward from the start and then backward from the end,
 * until one is no white space.
 */
#include "storage/text.h"

#include "storage/utf8.h"

namespace ombrivo {

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string trim_text(std::string_view text) {
    std::size_t begin = 0;
    char32_t c = 0;
    while (begin < text.size()) {
        const std::size_t len = utf8::decode(text, begin, c);
        if (len == 0 || !is_white_space(c)) {
            break;
        }
        begin += len;
    }
    std::size_t end = text.size();
    // Text of white space alone has moved `begin` to the end already, so this loop is skipped and
    // the result is empty.
    while (end > begin) {
        // Step back over continuation bytes to the start of the last character.
        std::size_t start = end - 1;
        while (start > begin && end - start < 4 &&
               (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        const std::size_t len = utf8::decode(text, start, c);
        // The decoded length must cover all the bytes stepped over: in "a" followed by a stray
        // 0x80 it is 1 against 2, so the broken byte stays.
        if (len != end - start || !is_white_space(c)) {
            break;
        }
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

}  // namespace ombrivo
