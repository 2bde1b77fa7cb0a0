/*
 * Turns stored JSON values into display text. The two lookups narrow down step by step, from list
 * element to key to value, and end in stored_text; a missing step gives "".
 */
#include "calc/stored_text.h"

#include <cstdint>

#include "calc/numbers.h"
#include "models/json_access.h"

namespace ombrivo {

std::string stored_text(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // Must precede the signed test, which is also true for unsigned numbers: values above the
    // signed 64-bit maximum would come out wrong.
    if (value.is_number_unsigned()) {
        return std::to_string(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        return std::to_string(value.get<std::int64_t>());
    }
    if (value.is_number_float()) {
        return format_shortest(value.get<double>());
    }
    return {};
}

std::string stored_text_under(const nlohmann::ordered_json& map, std::string_view key) {
    if (!map.is_object()) {
        return {};
    }
    const auto found = map.find(key);
    return found == map.end() ? std::string() : stored_text(*found);
}

std::string stored_text_at(const nlohmann::ordered_json& list, std::size_t index,
                           std::string_view key) {
    // Checked first because at() throws for an index past the end.
    if (index >= list_size(list)) {
        return {};
    }
    return stored_text_under(list.at(index), key);
}

}  // namespace ombrivo
