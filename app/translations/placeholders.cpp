/*
 * Text is filled in one pass: fill_placeholders copies the literal stretches, cuts each
 * placeholder into name and format, looks the name up in the fields and appends what format_value
 * makes of the value. A format goes through parse_number_format into a NumberFormat, which
 * format_fixed then applies; without one, the plain_ functions write the number. Numbers are
 * written with std::to_chars, which ignores the locale. There are two ways out besides success:
 * FormatError for something malformed or unsupported, and the untouched input text for a field
 * that cannot be found. No state is kept between calls.
 */
#include "translations/placeholders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace ombrivo {
namespace {

// Beyond this many decimals a fixed-point text says nothing more about a double.
constexpr int MAX_PRECISION = 400;
// Digits of the whole part of the largest double, plus sign and point.
constexpr std::size_t MAX_FIXED_WHOLE = 312;

// The defaults apply to the parts a format leaves out: "f" alone means six decimals without
// grouping, and ",f" means six decimals with it.
struct NumberFormat {
    bool grouping = false;
    int precision = 6;
};

// Reads the parts in a fixed order: an optional comma, an optional point with digits, then a
// required 'f'. So ",.0f" gives grouping with precision 0, and ".2f" gives precision 2 without
// grouping. Anything else, such as "d" or ".2,f", gives nullopt, which format_value turns into a
// FormatError.
std::optional<NumberFormat> parse_number_format(std::string_view format) {
    NumberFormat parsed;
    std::size_t pos = 0;
    if (pos < format.size() && format[pos] == ',') {
        parsed.grouping = true;
        ++pos;
    }
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        const std::size_t digits_begin = pos;
        while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
            ++pos;
        }
        // A point must be followed by at least one digit, so ".f" is refused instead of falling
        // back to the default precision.
        if (pos == digits_begin) {
            return std::nullopt;
        }
        const auto result =
            std::from_chars(format.data() + digits_begin, format.data() + pos, parsed.precision);
        // Both tests are needed: a digit run too large for an int sets result.ec and leaves the
        // precision at its default of 6, which would pass the limit check alone. The limit also
        // bounds the buffer that format_fixed allocates.
        if (result.ec != std::errc() || parsed.precision > MAX_PRECISION) {
            return std::nullopt;
        }
    }
    // The 'f' has to be the very last character: for ".2f", pos is 2 and the size is 3. The length
    // test comes first, so format[pos] is not read when the text has already ended.
    if (pos + 1 != format.size() || format[pos] != 'f') {
        return std::nullopt;
    }
    return parsed;
}

// Puts commas into the whole part of a non-empty fixed-point text, in place. Working from right to
// left keeps the positions still to be visited valid after an insertion. For "-1234567.50", begin
// is 1 and end is 8: a comma goes in at 5, then at 2, giving "-1,234,567.50".
void group_thousands(std::string& number) {
    const std::size_t begin = number.front() == '-' ? 1 : 0;
    // Without decimals there is no point and find gives npos, which std::min turns into the end of
    // the text.
    const std::size_t end = std::min(number.find('.'), number.size());
    // The strict comparison prevents a comma before the first digit: "123" stays as it is, and so
    // does "-123", because begin skips the sign.
    for (std::size_t pos = end; pos > begin + 3; pos -= 3) {
        number.insert(pos - 3, 1, ',');
    }
}

// Writes the value with exactly format.precision decimals. Values that are not finite return early
// as fixed words, so neither precision nor grouping touches them, and a nan shows no sign.
std::string format_fixed(double value, const NumberFormat& format) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // The buffer covers the longest possible result: 309 whole digits, a sign and a point make 311
    // characters, within MAX_FIXED_WHOLE, and the decimals are added on top. That is why the
    // result's error code is not examined; raising MAX_PRECISION keeps this true, lowering
    // MAX_FIXED_WHOLE may not.
    std::string number(MAX_FIXED_WHOLE + static_cast<std::size_t>(format.precision), '\0');
    const auto result = std::to_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::fixed, format.precision);
    // Cuts off the unused tail, which would otherwise stay in the text as null characters. It must
    // happen before grouping, which measures the text by its size.
    number.resize(static_cast<std::size_t>(result.ptr - number.data()));
    if (format.grouping) {
        group_thousands(number);
    }
    return number;
}

// Uses the to_chars overload without a precision, which gives the shortest text that reads back as
// the same double, in scientific form when that is shorter: 2.5 gives "2.5" and 1e22 gives
// "1e+22".
std::string plain_decimal(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    // The longest shortest-form double takes 24 characters, as in "-2.2250738585072014e-308", so
    // 32 bytes are enough.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string number(buffer, result.ptr);
    // A point or an exponent already marks the text as a decimal, and the 'i' catches "inf" and
    // "-inf". Only bare digits are left to be extended, so 3.0 becomes "3.0" and not "3".
    if (number.find_first_of(".ei") == std::string::npos) {
        number += ".0";
    }
    return number;
}

// The longest value, "-9223372036854775808", has 20 characters and fits the buffer.
std::string plain_integer(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Chooses the written form from the kind of value and the format together. A text accepts no
// format at all, a number without a format takes its plain form, and a number with one is always
// written as fixed point. An empty format counts as none, so "{n:}" behaves like "{n}".
std::string format_value(const FieldValue& value, std::string_view format) {
    if (const auto* text = std::get_if<std::string>(&value.base())) {
        if (!format.empty()) {
            throw FormatError("Cannot format a text as '" + std::string(format) + "'");
        }
        return *text;
    }
    const auto* integer = std::get_if<std::int64_t>(&value.base());
    if (format.empty()) {
        // Texts have returned above, so a value that is not an integer here holds a double and
        // std::get finds it.
        return integer ? plain_integer(*integer) : plain_decimal(std::get<double>(value.base()));
    }
    const auto number_format = parse_number_format(format);
    if (!number_format) {
        throw FormatError("Unsupported format '" + std::string(format) + "'");
    }
    // Integers share the fixed-point path by way of double, so 12500 with ",.0f" gives "12,500".
    // The conversion is exact up to 2^53 in magnitude; larger integers are rounded to the nearest
    // double.
    return format_fixed(integer ? static_cast<double>(*integer) : std::get<double>(value.base()),
                        *number_format);
}

// Searches from the front, so the first of a repeated name is found. The pointer refers into the
// caller's fields and is valid only while they are unchanged; nullptr means the name is absent.
const FieldValue* find_field(const Fields& fields, std::string_view name) {
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [name](const Field& field) { return field.name == name; });
    return found == fields.end() ? nullptr : &found->value;
}

// std::all_of is true for an empty range, so the empty name of "{}" or "{:.2f}" counts as
// positional, just like "0".
bool is_positional(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Scans from brace to brace, with pos marking the first character not yet consumed. For "V
// {val:,.0f}" and a val of 12345, "V " is copied, the name is "val", the format is ",.0f", and the
// result is "V 12,345". Problems are met from left to right: a malformed placeholder throws only
// if no earlier one has already sent the original text back.
std::string fill_placeholders(std::string_view text, const Fields& fields) {
    // This exit comes before any parsing, so without fields doubled braces stay doubled and
    // malformed placeholders raise nothing.
    if (fields.empty()) {
        return std::string(text);
    }
    std::string filled;
    filled.reserve(text.size() + 32);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t brace = text.find_first_of("{}", pos);
        // When no brace is left, the count computed from npos is huge and substr clips it to the
        // end, so the remaining text is appended before the loop stops.
        filled.append(text.substr(pos, brace - pos));
        if (brace == std::string_view::npos) {
            break;
        }
        // Doubled braces have to be recognised before the checks below; otherwise "}}" would be
        // reported as a single '}' and "{{" would be read as the start of a placeholder.
        if (brace + 1 < text.size() && text[brace + 1] == text[brace]) {
            filled += text[brace];
            pos = brace + 2;
            continue;
        }
        if (text[brace] == '}') {
            throw FormatError("Single '}' encountered in format string");
        }
        // Looks for either kind of brace, so that a '{' inside a placeholder is noticed and
        // refused rather than becoming part of its name.
        const std::size_t close = text.find_first_of("{}", brace + 1);
        if (close == std::string_view::npos) {
            throw FormatError("expected '}' before end of string");
        }
        if (text[close] == '{') {
            throw FormatError("unexpected '{' in field name");
        }
        const std::string_view field = text.substr(brace + 1, close - brace - 1);
        const std::size_t colon = field.find(':');
        // Without a colon the count is npos and substr gives the whole field as the name.
        const std::string_view name = field.substr(0, colon);
        const std::string_view format =
            colon == std::string_view::npos ? std::string_view() : field.substr(colon + 1);
        // Only the part before a '.', '[' or '!' is looked up: for "{err.code}" that is "err". The
        // suffix itself is judged after the lookup.
        const std::string_view argument = name.substr(0, name.find_first_of(".[!"));
        // Returns the original text and not the part filled so far, so the caller never gets a
        // half-filled mixture.
        if (is_positional(argument)) {
            return std::string(text);
        }
        const FieldValue* value = find_field(fields, argument);
        if (value == nullptr) {
            return std::string(text);
        }
        // Reached only when the field exists: "{err.code}" throws if "err" was given, but returns
        // the text unchanged if it was not.
        if (argument.size() != name.size()) {
            throw FormatError("Unsupported field '" + std::string(name) + "'");
        }
        filled += format_value(*value, format);
        // Continues behind the closing brace of the source text; the inserted value is never
        // scanned, so braces in it stay literal.
        pos = close + 1;
    }
    return filled;
}

}  // namespace ombrivo
