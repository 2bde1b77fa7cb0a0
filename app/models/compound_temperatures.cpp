/*
 * Finds the temperature range text of a compound and splits such a text into its two whole limits.
 * The lookup ignores letter case and gives the first table entry that matches.
 */
#include "models/compound_temperatures.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "text/text_case.h"

namespace ombrivo {

namespace {

// The whole text must be the number: the end check refuses "20x", and a value too large for int
// gives nothing.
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
    // The codes are ASCII: a text that keeps another character after the mapping equals none.
    const std::string wanted = match_upper(compound);
    for (const CompoundTemperatureEntry& entry : COMPOUND_TEMPERATURE_RANGES) {
        if (match_upper(entry.key) == wanted) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// Only the part before the first blank counts, split at its first hyphen: "20-35 C" gives 20 and
// 35. The limits are not compared with each other.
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
