#pragma once

// The chassis measures of a session card: one fork height for both columns, the shock length of
// the next column (shock_length) and of the current column (shock_length_current).

#include <nlohmann/json.hpp>
#include <string>

#include "models/models_export.h"

namespace ombrivo {

struct OMBRIVO_MODELS_EXPORT GeometrySettings {
    std::string fork_height;
    std::string shock_length;
    std::string wheelbase;
    std::string chain_links;
    std::string shock_length_current;

    // The JSON form: the five texts in field order.
    nlohmann::ordered_json to_dict() const;
    // The geometry `data` describes; throws KindError.
    static GeometrySettings from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const GeometrySettings&, const GeometrySettings&) = default;
};

}  // namespace ombrivo
