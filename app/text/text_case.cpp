/*
 * Maps the case of UTF-8 text in one pass that both directions share. ASCII letters are shifted by
 * a fixed distance, other characters are looked up in a small table for the direction, and what
 * the table lacks is copied unchanged.
 */
#include "text/text_case.h"

#include <algorithm>
#include <array>

#include "text/utf8.h"

namespace ombrivo {

namespace {

// A character whose case mapping holds an ASCII letter, with that mapping.
struct CaseMapping {
    char32_t code_point;
    // Views a string literal, which lives as long as the program, so the tables own no memory.
    std::string_view mapped;
};

constexpr std::array<CaseMapping, 2> NON_ASCII_LOWER{{
    {U'\u0130', "i\u0307"},  // capital I with dot above
    {U'\u212A', "k"},        // Kelvin sign
}};

constexpr std::array<CaseMapping, 17> NON_ASCII_UPPER{{
    {U'\u00DF', "SS"},
    {U'\u0131', "I"},
    {U'\u017F', "S"},
    {U'\u0149', "\u02BCN"},
    {U'\u01F0', "J\u030C"},
    {U'\u1E96', "H\u0331"},
    {U'\u1E97', "T\u0308"},
    {U'\u1E98', "W\u030A"},
    {U'\u1E99', "Y\u030A"},
    {U'\u1E9A', "A\u02BE"},
    {U'\uFB00', "FF"},
    {U'\uFB01', "FI"},
    {U'\uFB02', "FL"},
    {U'\uFB03', "FFI"},
    {U'\uFB04', "FFL"},
    {U'\uFB05', "ST"},
    {U'\uFB06', "ST"},
}};

// `first` to `last` is the ASCII range to change and `shift` the distance to the other case: 32
// for lowering, so 'A' (65) becomes 'a' (97), and -32 for raising.
template <std::size_t N>
std::string map_case(std::string_view text, char first, char last, int shift,
                     const std::array<CaseMapping, N>& others) {
    std::string mapped;
    mapped.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (static_cast<unsigned char>(c) < 0x80) {
            mapped += (c >= first && c <= last) ? static_cast<char>(c + shift) : c;
            ++pos;
            continue;
        }
        char32_t code_point = 0;
        const std::size_t length = utf8::decode(text, pos, code_point);
        // Copies one invalid byte and tries again at the next, so a valid character after broken
        // bytes is still mapped.
        if (length == 0) {
            mapped += c;
            ++pos;
            continue;
        }
        const auto other = std::find_if(others.begin(), others.end(), [&](const CaseMapping& m) {
            return m.code_point == code_point;
        });
        if (other != others.end()) {
            // The mapping may be longer than its source: U+0130 takes two bytes and becomes "i"
            // plus a two-byte mark. The reserved size is therefore a first guess, not a limit.
            mapped += other->mapped;
        } else {
            mapped.append(text.substr(pos, length));
        }
        pos += length;
    }
    return mapped;
}

}  // namespace

std::string match_lower(std::string_view text) {
    return map_case(text, 'A', 'Z', 'a' - 'A', NON_ASCII_LOWER);
}

std::string match_upper(std::string_view text) {
    return map_case(text, 'a', 'z', 'A' - 'a', NON_ASCII_UPPER);
}

}  // namespace ombrivo
