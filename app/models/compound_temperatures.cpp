#include "models/compound_temperatures.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace ombrivo {

namespace {

// Characters outside ASCII whose full upper case is ASCII, with that upper case.
struct AsciiUpperCase {
    char32_t code_point;
    std::string_view upper;
};

constexpr std::array<AsciiUpperCase, 10> NON_ASCII_TO_ASCII_UPPER{{
    {U'\u00DF', "SS"},
    {U'\u0131', "I"},
    {U'\u017F', "S"},
    {U'\uFB00', "FF"},
    {U'\uFB01', "FI"},
    {U'\uFB02', "FL"},
    {U'\uFB03', "FFI"},
    {U'\uFB04', "FFL"},
    {U'\uFB05', "ST"},
    {U'\uFB06', "ST"},
}};

// Decodes the UTF-8 character at `pos`, advancing it; nullopt for a malformed sequence.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t code_point = 0;
    if (lead < 0x80U) {
        ++pos;
        return lead;
    }
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        code_point = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        code_point = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        code_point = lead & 0x07U;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0U) != 0x80U) {
            return std::nullopt;
        }
        code_point = (code_point << 6U) | (next & 0x3FU);
    }
    pos += length;
    return code_point;
}

// The upper case of `text` when it is all ASCII; nullopt when it is not (so it can equal no code).
std::optional<std::string> ascii_upper_case(std::string_view text) {
    std::string upper;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::optional<char32_t> code_point = next_code_point(text, pos);
        if (!code_point) {
            return std::nullopt;
        }
        if (*code_point < 0x80U) {
            const auto c = static_cast<char>(*code_point);
            upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            continue;
        }
        bool mapped = false;
        for (const AsciiUpperCase& entry : NON_ASCII_TO_ASCII_UPPER) {
            if (entry.code_point == *code_point) {
                upper += entry.upper;
                mapped = true;
                break;
            }
        }
        if (!mapped) {
            return std::nullopt;
        }
    }
    return upper;
}

std::optional<int> whole_degrees(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::string_view> find_compound_temperature_range(std::string_view compound) {
    const std::optional<std::string> wanted = ascii_upper_case(compound);
    if (!wanted) {
        return std::nullopt;
    }
    for (const CompoundTemperatureEntry& entry : COMPOUND_TEMPERATURE_RANGES) {
        if (ascii_upper_case(entry.key) == wanted) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::optional<TemperatureLimits> temperature_limits(std::string_view range) {
    const std::string_view numbers = range.substr(0, range.find(' '));
    const std::size_t hyphen = numbers.find('-');
    if (hyphen == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> min = whole_degrees(numbers.substr(0, hyphen));
    const std::optional<int> max = whole_degrees(numbers.substr(hyphen + 1));
    if (!min || !max) {
        return std::nullopt;
    }
    return TemperatureLimits{*min, *max};
}

}  // namespace ombrivo
