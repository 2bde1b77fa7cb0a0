#pragma once

// Filling named placeholders such as "{err}" or "{val:,.0f}" into a text.
//
// The text is read once, left to right, and a value is copied in as it stands, so a value that
// itself holds "{path}" stays literal. A placeholder naming a missing field, or a value by
// position, gives the text back unformatted rather than failing, since a lookup must always give
// something to show. "{{" and "}}" stand for single braces. Fixed-point numbers round half to even
// on the exact binary value and never depend on the C locale.
//
// Formats understood after the colon: none (plain form), ".Nf" and ",.Nf" (fixed point with N
// decimals, at most 400, the second with a comma between groups of three digits of the whole part).
// Plain forms: a text as it is, a whole number in decimal digits, a decimal in its shortest exact
// form with ".0" added to a whole value ("2.5", "3.0").

#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "translations/translations_export.h"

namespace ombrivo {

// A malformed placeholder, or a format that cannot take its value.
class OMBRIVO_TRANSLATIONS_EXPORT FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The value of a named field: a text, a whole number or a decimal. Any integer type converts
// (unsigned values above the 64-bit signed range saturate), any floating type becomes a double.
struct FieldValue : std::variant<std::string, std::int64_t, double> {
    using Base = std::variant<std::string, std::int64_t, double>;

    FieldValue(std::string text) : Base(std::move(text)) {}
    FieldValue(std::string_view text) : Base(std::string(text)) {}
    FieldValue(const char* text) : Base(std::string(text)) {}

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FieldValue(T number)
        : Base(to_int64(number)) {}

    template <std::floating_point T>
    FieldValue(T number) : Base(static_cast<double>(number)) {}

    const Base& base() const { return *this; }

  private:
    template <std::integral T>
    static std::int64_t to_int64(T number) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            constexpr auto max = static_cast<T>(std::numeric_limits<std::int64_t>::max());
            return static_cast<std::int64_t>(number > max ? max : number);
        } else {
            return static_cast<std::int64_t>(number);
        }
    }
};

struct Field {
    std::string name;
    FieldValue value;
};

// Named values, written as {{"err", e.what()}, {"n", 3}}; the first of a repeated name counts.
using Fields = std::vector<Field>;

// Takes a text and named values; gives the text with its placeholders filled, or the text
// unchanged when there are no values, a placeholder names a missing field or refers to a value by
// position ("{}", "{0}"). Throws FormatError for a malformed placeholder or a format that cannot
// take its value.
OMBRIVO_TRANSLATIONS_EXPORT std::string fill_placeholders(std::string_view text,
                                                          const Fields& fields);

}  // namespace ombrivo
