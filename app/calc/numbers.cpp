/*
 * Turns typed text into numbers and numbers into text, independent of the locale. Both readers
 * work on a trimmed copy and give no value for unreadable text. parse_decimal has is_decimal_shape
 * vet the whole text before from_chars computes the value, while parse_whole adds up the digits
 * itself so that it meets the 64-bit limit before crossing it. The grouped and whole-part writers
 * build on format_fixed.
 */
#include "calc/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "text/text.h"

namespace ombrivo {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the shape sign? digits [. digits] [e sign? digits], with digits on one side of the
// point at least; from_chars alone would also take "inf", "nan" and hexadecimal forms.
bool is_decimal_shape(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    // Digits on both sides of the point share one count, so "5." and ".5" pass while "." and "-"
    // fail.
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t exponent_digits = 0;
        while (i < s.size() && is_digit(s[i])) {
            ++i;
            ++exponent_digits;
        }
        if (exponent_digits == 0) {
            return false;
        }
    }
    // Anything left over refuses the text: "12 mm" stops at index 2.
    return i == s.size();
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text, DecimalPoint point) {
    std::string s = trim_text(text);
    if (point == DecimalPoint::comma_or_point) {
        for (char& c : s) {
            // "1,5" becomes "1.5", and "1,234" reads as 1.234; "1,234.5" turns into "1.234.5",
            // which the shape check refuses.
            if (c == ',') {
                c = '.';
            }
        }
    }
    if (!is_decimal_shape(s)) {
        return std::nullopt;
    }
    // from_chars takes a leading minus but no plus, so the plus is stepped over. s[0] exists
    // because the shape needs a digit.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of a double: too small reads as zero, too large is no number.
        const auto e = s.find_first_of("eE");
        const bool tiny = e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-';
        if (!tiny) {
            return std::nullopt;
        }
        return s[0] == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> parse_whole(std::string_view text, OutOfRange out_of_range) {
    const std::string s = trim_text(text);
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        i = 1;
    }
    if (i == s.size()) {
        return std::nullopt;
    }
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    for (; i < s.size(); ++i) {
        if (!is_digit(s[i])) {
            return std::nullopt;
        }
        const int digit = s[i] - '0';
        // Once saturated, the loop still runs on to check the remaining characters, so a huge
        // count followed by a letter is refused.
        if (!saturated) {
            // Tests before multiplying, as signed overflow is undefined. With value
            // 922337203685477580, digit 7 gives the limit 922337203685477580 and fits; digit 8
            // gives ...579 and is out of range. Negative numbers are built downward, so the
            // minimum, which has no positive counterpart, is reached directly.
            if (negative ? value < (min + digit) / 10 : value > (max - digit) / 10) {
                if (out_of_range == OutOfRange::unreadable) {
                    return std::nullopt;
                }
                saturated = true;
                value = negative ? min : max;
            } else {
                value = value * 10 + (negative ? -digit : digit);
            }
        }
    }
    return value;
}

std::string format_fixed(double value, int decimals) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // The largest double has 309 digits before the point; with sign and point that leaves room for
    // 89 decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string format_grouped(double value) {
    std::string digits = format_fixed(value, 0);
    if (!std::isfinite(value)) {
        return digits;
    }
    std::string sign;
    // The sign is set aside so that it isn't counted as a digit: "-123" would otherwise become
    // "-,123".
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    std::string grouped;
    // The first group takes what doesn't fill a three: 1234567 has 7 digits, so lead is 1 and the
    // result "1,234,567"; six digits start with a full three.
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped.append(digits, 0, lead);
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        grouped += ',';
        grouped.append(digits, i, 3);
    }
    return sign + grouped;
}

std::string format_shortest(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    return shortest_decimal_text(value);
}

std::string format_whole_part(double value) {
    const double whole = std::trunc(value);
    // Truncating -0.7 gives -0.0, which equals 0.0 and is replaced by it, so the text is "0".
    return format_fixed(whole == 0.0 ? 0.0 : whole, 0);
}

}  // namespace ombrivo
