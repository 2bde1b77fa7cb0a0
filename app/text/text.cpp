/*
 * Trims UTF-8 text at both ends and turns doubles into decimal text. The number text starts from
 * the shortest scientific form of std::to_chars, which is taken apart into sign, digits and
 * exponent and laid out again in fixed or exponent notation.
 */
#include "text/text.h"

#include <charconv>
#include <cstdlib>

#include "text/utf8.h"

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
        // A length of 0 marks invalid bytes; stopping there also keeps `begin` from standing still
        // in an endless loop.
        if (len == 0 || !is_white_space(c)) {
            break;
        }
        begin += len;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back over continuation bytes to the start of the last character.
        std::size_t start = end - 1;
        // A character has at most four bytes, so the step back ends there even in a long run of
        // continuation bytes.
        while (start > begin && end - start < 4 &&
               (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        const std::size_t len = utf8::decode(text, start, c);
        if (len != end - start || !is_white_space(c)) {
            break;
        }
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string shortest_decimal_text(double value) {
    std::string out;
    char buf[40];
    const char* end =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    const char* p = buf;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    std::string digits;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') {
            digits += *p;
        }
    }
    int exponent = 0;
    // std::from_chars takes a minus sign but no plus sign, so a "+" has to be skipped first.
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    const int point = exponent + 1;  // digits before the decimal point
    const int count = static_cast<int>(digits.size());
    // 1e-4 has point -3 and becomes "0.0001", while 1e-5 has point -4 and goes on to the exponent
    // form; at the upper end 1e15 has point 16 and stays fixed, 1e16 has 17 and does not.
    if (point > -4 && point <= 16) {
        if (point <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-point), '0');
            out += digits;
        } else if (point >= count) {
            out += digits;
            out.append(static_cast<std::size_t>(point - count), '0');
            out += ".0";
        } else {
            out.append(digits, 0, static_cast<std::size_t>(point));
            out += '.';
            out.append(digits, static_cast<std::size_t>(point));
        }
        return out;
    }
    out += digits[0];
    if (count > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    // Pads the exponent to two digits, as in "1e-05"; one of three digits is written whole.
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
    return out;
}

}  // namespace ombrivo
