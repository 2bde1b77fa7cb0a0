#pragma once

// UTF-8 decoding shared by the case mapping, the trimming and the JSON reader and writer.

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrivo::utf8 {

// Decodes the character at text[pos]: gives its length in bytes (1 to 4) and stores the code
// point in `c`, or gives 0 when the bytes there are no valid UTF-8 (overlong forms, surrogates
// and code points above U+10FFFF included).
inline std::size_t decode(std::string_view text, std::size_t pos, char32_t& c) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - pos < len) {
        return 0;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return len;
}

// Gives "byte 0x<two lowercase hex digits> at position <pos>", naming the byte `b` that is no
// valid UTF-8, for error texts.
inline std::string byte_at(unsigned char b, std::size_t pos) {
    constexpr const char* HEX_DIGITS = "0123456789abcdef";
    return std::string("byte 0x") + HEX_DIGITS[b >> 4] + HEX_DIGITS[b & 15] + " at position " +
           std::to_string(pos);
}

// Gives the position of the first byte that is no valid UTF-8, or text.size().
inline std::size_t first_invalid(std::string_view text) {
    std::size_t pos = 0;
    char32_t c;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t len = decode(text, pos, c);
        if (len == 0) {
            return pos;
        }
        pos += len;
    }
    return pos;
}

}  // namespace ombrivo::utf8
