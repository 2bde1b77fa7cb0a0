#pragma once

// The working temperature range of each tyre compound code, in table order (the compound advice
// walks it in this order). Codes are compared after upper-casing both sides with the full
// Unicode mapping; since every code is ASCII, only ASCII letters and the few characters whose
// upper case is ASCII ("ß", "ı", "ſ" and the Latin ligatures) can ever match.

#include <array>
#include <optional>
#include <string_view>

#include "models/models_export.h"

namespace ombrivo {

struct CompoundTemperatureEntry {
    std::string_view key;    // compound code
    std::string_view value;  // "<min>-<max> °C"
};

inline constexpr std::array<CompoundTemperatureEntry, 21> COMPOUND_TEMPERATURE_RANGES{{
    {"SS", "15-30 \u00B0C"},   {"S", "20-35 \u00B0C"},   {"M", "20-40 \u00B0C"},
    {"H", "40-55 \u00B0C"},    {"R", "10-25 \u00B0C"},   {"Rain", "10-25 \u00B0C"},
    {"SCX", "30-55 \u00B0C"},  {"SC0", "25-50 \u00B0C"}, {"SC1", "15-40 \u00B0C"},
    {"SC2", "10-30 \u00B0C"},  {"SC3", "5-25 \u00B0C"},  {"SCR1", "10-20 \u00B0C"},
    {"SCR2", "15-30 \u00B0C"}, {"MS0", "30-50 \u00B0C"}, {"MS1", "25-45 \u00B0C"},
    {"MS2", "20-40 \u00B0C"},  {"MS3", "15-35 \u00B0C"}, {"MS4", "10-25 \u00B0C"},
    {"E", "10-35 \u00B0C"},    {"W1", "10-20 \u00B0C"},  {"W2", "15-30 \u00B0C"},
}};

// Whole degrees Celsius of a working range.
struct TemperatureLimits {
    int min;
    int max;

    friend bool operator==(const TemperatureLimits&, const TemperatureLimits&) = default;
};

// The range text of the first entry whose code equals the UTF-8 `compound` when both are
// upper-cased; nullopt when none does (also for text that is no valid UTF-8).
OMBRIVO_MODELS_EXPORT std::optional<std::string_view> find_compound_temperature_range(
    std::string_view compound);
// The minimum and maximum of a range text: the part before its first blank split at its hyphen
// into two whole numbers; nullopt when it has no such form.
OMBRIVO_MODELS_EXPORT std::optional<TemperatureLimits> temperature_limits(std::string_view range);

}  // namespace ombrivo
