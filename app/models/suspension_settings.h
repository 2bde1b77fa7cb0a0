#pragma once

// The suspension of a session card: fork and shock of the next column (fork, shock) and of the
// current column (shock_current, fork_current), in that stored order. Every value is the text as
// typed; the bump rubbers are a JSON list of {"height", "k"} maps kept exactly as given.

#include <nlohmann/json.hpp>
#include <string>

#include "models/models_export.h"

namespace ombrivo {

struct OMBRIVO_MODELS_EXPORT ForkSettings {
    std::string compression;
    std::string rebound;
    std::string spring_rate_left;   // N/mm
    std::string spring_rate_right;  // N/mm
    std::string preload_left;       // mm
    std::string preload_right;      // mm
    std::string oil_density;
    std::string air_chamber;            // mm
    std::string total_length;           // mm
    std::string stroke;                 // mm
    std::string counter_spring_k;       // N/mm
    std::string counter_spring_length;  // mm

    // The JSON form: the twelve texts in field order, never the older keys.
    nlohmann::ordered_json to_dict() const;
    // The fork `data` describes; spring_rate_left falls back to the older key "spring_rate" and
    // air_chamber to "oil_level", each only when its own key is missing. Throws KindError.
    static ForkSettings from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const ForkSettings&, const ForkSettings&) = default;
};

struct OMBRIVO_MODELS_EXPORT ShockSettings {
    std::string compression;
    std::string rebound;
    std::string spring_rate;  // N/mm
    std::string name;
    std::string spring_length_free;       // mm
    std::string spring_length_installed;  // mm
    std::string preload_added;            // mm
    std::string total_stroke;             // mm
    nlohmann::ordered_json bumpers = nlohmann::ordered_json::array();
    std::string counter_spring_k;       // N/mm
    std::string counter_spring_length;  // mm

    // The JSON form: the eleven fields in field order, bumpers as the list it holds.
    nlohmann::ordered_json to_dict() const;
    // The shock `data` describes; null bumpers read as an empty list. Throws KindError.
    static ShockSettings from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const ShockSettings&, const ShockSettings&) = default;
};

struct OMBRIVO_MODELS_EXPORT SuspensionSettings {
    ForkSettings fork;
    ShockSettings shock;
    ShockSettings shock_current;
    ForkSettings fork_current;

    // The JSON form: fork, shock, shock_current, fork_current as nested objects.
    nlohmann::ordered_json to_dict() const;
    // The group `data` describes; a missing part is a default one. Throws KindError (a part
    // that is no object names "data").
    static SuspensionSettings from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const SuspensionSettings&, const SuspensionSettings&) = default;
};

// A bump-rubber map {"height": height, "k": k}, as the sheet stores one rubber (mm, N/mm).
OMBRIVO_MODELS_EXPORT nlohmann::ordered_json bump_rubber(const std::string& height,
                                                         const std::string& k);

}  // namespace ombrivo
