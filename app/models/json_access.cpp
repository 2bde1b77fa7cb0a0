/*
 * Reads loosely shaped JSON lists and maps, turning what does not fit into an empty result.
 * element_at gives nullptr for a wrong container or index, and text_of turns nullptr or a
 * non-string into "", so the public accessors only combine the two.
 */
#include "models/json_access.h"

namespace ombrivo {

namespace {

using Json = nlohmann::ordered_json;

const Json* element_at(const Json& list, std::size_t index) {
    // The const operator[] below does not check its index, so the bounds test has to come first.
    if (!list.is_array() || index >= list.size()) {
        return nullptr;
    }
    return &list[index];
}

std::string text_of(const Json* value) {
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

std::size_t list_size(const Json& list) {
    return list.is_array() ? list.size() : 0;
}

std::string text_at(const Json& list, std::size_t index) {
    return text_of(element_at(list, index));
}

std::string text_under(const Json& map, std::string_view key) {
    if (!map.is_object()) {
        return {};
    }
    const auto found = map.find(key);
    return found == map.end() ? std::string() : text_of(&*found);
}

std::string text_at(const Json& list, std::size_t index, std::string_view key) {
    const Json* entry = element_at(list, index);
    return entry ? text_under(*entry, key) : std::string();
}

std::vector<std::string> texts_of(const Json& list) {
    std::vector<std::string> texts;
    texts.reserve(list_size(list));
    for (std::size_t i = 0; i < list_size(list); ++i) {
        // Non-texts still take a place, which keeps indexes aligned: ["a", 5, "b"] gives "a", "",
        // "b".
        texts.push_back(text_at(list, i));
    }
    return texts;
}

Json text_list(const std::vector<std::string>& texts) {
    Json list = Json::array();
    for (const std::string& text : texts) {
        list.push_back(text);
    }
    return list;
}

}  // namespace ombrivo
