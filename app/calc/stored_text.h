#pragma once

// The texts the sheet shows for values of a card's JSON lists and maps (the gears, the bump
// rubbers). The sheet stores these values as the typed text, but a hand-edited file may hold a
// number there: it is shown as its JSON text (36, 14.5, 38.0) and saved back as that text, so
// the next save never erases it. Anything else (null, a list, a map) shows as "".

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ombrivo {

// Gives the text a stored value shows as: a text as it stands, a number written out.
std::string stored_text(const nlohmann::ordered_json& value);
// Gives the text of the value under `key` of `map`; "" when `map` is no map or lacks the key.
std::string stored_text_under(const nlohmann::ordered_json& map, std::string_view key);
// Gives the text of the value under `key` of element `index` of `list` (a gear's "primary").
std::string stored_text_at(const nlohmann::ordered_json& list, std::size_t index,
                           std::string_view key);

}  // namespace ombrivo
