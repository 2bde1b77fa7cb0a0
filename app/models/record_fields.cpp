/*
 * Holds the non-template half of the record reader: member lookup, kind tests and conversions that
 * the field templates call for each table entry. Failures leave as KindError or ConversionError
 * carrying the key they were given, so the templates need no error handling of their own.
 */
#include "models/record_fields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace ombrivo::record_fields {

namespace {

constexpr double INT64_LOWER = -9223372036854775808.0;  // -2^63, exactly representable
constexpr double INT64_UPPER = 9223372036854775808.0;   // 2^63, the first value out of range

std::string number_text(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // The shortest round-trip form of a double takes at most 24 characters, so 32 are enough.
    // to_chars writes no terminator, hence the string is built up to result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool truth_value(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return false;
        case Json::value_t::boolean:
            return value.get<bool>();
        case Json::value_t::number_integer:
            return value.get<std::int64_t>() != 0;
        case Json::value_t::number_unsigned:
            return value.get<std::uint64_t>() != 0;
        case Json::value_t::number_float:
            return value.get<double>() != 0.0;  // NaN counts as true
        case Json::value_t::string:
            // Only the length counts, so "0" and "false" are true.
            return !value.get_ref<const std::string&>().empty();
        case Json::value_t::array:
        case Json::value_t::object:
            return !value.empty();
        case Json::value_t::binary:
            return !value.get_binary().empty();
        case Json::value_t::discarded:
            return false;
    }
    return false;
}

// A linear search that returns a pointer into `data`, valid only while `data` lives unchanged.
// Accepting a null key lets a text field without an older key pass its nullptr straight in.
const Json* find_member(const Json& data, const char* key) {
    if (key == nullptr || !data.is_object()) {
        return nullptr;
    }
    // Every field looks its key up among all members, so the lengths are set against each
    // other first: most members are passed over without reading their names.
    const std::string_view wanted = key;
    for (const auto& [name, value] : data.get_ref<const Json::object_t&>()) {
        if (name == wanted) {
            return &value;
        }
    }
    return nullptr;
}

void require_object(const Json& data) {
    if (!data.is_object()) {
        throw KindError("data", "object", data.type_name());
    }
}

std::string text_value(const Json& value, const char* key) {
    if (!value.is_string()) {
        throw KindError(key, "string", value.type_name());
    }
    return value.get<std::string>();
}

std::int64_t whole_number(const Json& value, const char* key) {
    switch (value.type()) {
        case Json::value_t::number_integer:
            return value.get<std::int64_t>();
        // The JSON parser stores non-negative integers as unsigned, so ordinary ids arrive here;
        // values above 2^63 - 1 are refused because the cast would turn them negative.
        case Json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                throw ConversionError(key, std::to_string(number));
            }
            return static_cast<std::int64_t>(number);
        }
        case Json::value_t::number_float: {
            const double number = value.get<double>();
            // Cutting comes first, so 2.9 gives 2 and -2.9 gives -2. The range test must precede
            // the cast, which is undefined for a double outside the range. The upper bound is
            // exclusive because 2^63 - 1 has no exact double.
            const double whole = std::trunc(number);
            // NaN fails both comparisons and so lands here too.
            if (!(whole >= INT64_LOWER && whole < INT64_UPPER)) {
                throw ConversionError(key, number_text(number));
            }
            return static_cast<std::int64_t>(whole);
        }
        case Json::value_t::boolean:
            return value.get<bool>() ? 1 : 0;
        default:
            throw KindError(key, "number", value.type_name());
    }
}

}  // namespace ombrivo::record_fields
