#pragma once

// Reading and writing the numbers riders type into the sheet.
//
// Inputs are kept as the typed text and read only when a calculator runs. Reading trims the text
// (the white space of stored names), takes an optional sign, digits with an optional point and
// exponent, and refuses everything else, infinities and NaN included: a rider never types those.
// A comma counts as the decimal point where the caller allows it. Counts are whole numbers:
// "10.5" is none; one beyond the 64-bit range saturates, or is none where the caller says so.
//
// Writing never follows the user's locale and rounds the exact binary value half to even, so
// 0.0625 with three decimals is "0.062" and 2.125 with two is "2.12".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombrivo {

enum class DecimalPoint { comma_or_point, point_only };

// Gives the decimal `text` holds, or nothing when it holds no finite number.
std::optional<double> parse_decimal(std::string_view text,
                                    DecimalPoint point = DecimalPoint::comma_or_point);

// What a whole number beyond the 64-bit range reads as.
enum class OutOfRange {
    saturate,    // the nearest end of the range (laps, gear numbers: any huge count acts alike)
    unreadable,  // nothing (a count that is stored: a clamped one would be saved as typed)
};

// Gives the whole number `text` holds (sign allowed, no point), or nothing; one beyond the
// 64-bit range as `out_of_range` says.
std::optional<std::int64_t> parse_whole(std::string_view text,
                                        OutOfRange out_of_range = OutOfRange::saturate);

// Gives `value` with `decimals` digits after the point ("%.2f"), "nan", "inf" or "-inf".
std::string format_fixed(double value, int decimals);

// Gives `value` rounded to a whole number with its digits grouped in threes (",.0f"): 999.5
// gives "1,000", -1234.5 gives "-1,234".
std::string format_grouped(double value);

// Gives the shortest text that reads back as `value`, with ".0" on whole values ("2.5", "38.0",
// "1e-05"), or "nan", "inf", "-inf".
std::string format_shortest(double value);

// Gives the whole part of the finite `value` as text, cut toward zero, never "-0".
std::string format_whole_part(double value);

}  // namespace ombrivo
