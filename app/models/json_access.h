#pragma once

// List and map fields (the allowed tyres, the bump rubbers, the gears, the clutch map) hold JSON
// values, not C++ containers: their elements are stored untested, so whatever a file holds is
// kept and written back unchanged. Views read them through these accessors, which never throw:
// a missing element, an entry that is no map and a value that is no text all read as "".

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "models/models_export.h"

namespace ombrivo {

// The number of elements of `list`; 0 when it is not a JSON array.
OMBRIVO_MODELS_EXPORT std::size_t list_size(const nlohmann::ordered_json& list);
// The text of element `index` of `list`; "" when there is none or it is not a text.
OMBRIVO_MODELS_EXPORT std::string text_at(const nlohmann::ordered_json& list, std::size_t index);
// The text under `key` in `map`; "" when `map` is no object, lacks the key or holds no text there.
OMBRIVO_MODELS_EXPORT std::string text_under(const nlohmann::ordered_json& map,
                                             std::string_view key);
// The text under `key` in element `index` of `list` (a gear's "primary", a rubber's "height").
OMBRIVO_MODELS_EXPORT std::string text_at(const nlohmann::ordered_json& list, std::size_t index,
                                          std::string_view key);
// Every element of `list` as text, in order, "" for an element that is not a text.
OMBRIVO_MODELS_EXPORT std::vector<std::string> texts_of(const nlohmann::ordered_json& list);
// A JSON array of the given texts, in order (the allowed-tyre lists the start screen builds).
OMBRIVO_MODELS_EXPORT nlohmann::ordered_json text_list(const std::vector<std::string>& texts);

}  // namespace ombrivo
