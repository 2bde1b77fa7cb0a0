#pragma once

// The engine group of a session card, held twice: engine (next column, with the slipper-clutch
// tool's clutch_data) and engine_current (current column). gears is a JSON list of
// {"primary", "secondary"} maps, gear 1 first; its default is six empty gear maps, a new list for
// every record. clutch_data is the clutch tool's own map, kept with the kinds of its values (38.0
// stays a fraction, 6 stays whole).

#include <nlohmann/json.hpp>
#include <string>

#include "models/models_export.h"

namespace ombrivo {

// A gear map {"primary": primary, "secondary": secondary}: one gear pair's tooth counts as typed.
OMBRIVO_MODELS_EXPORT nlohmann::ordered_json gear_pair(const std::string& primary,
                                                       const std::string& secondary);
// A new list of six gear maps with empty texts, the default of gears.
OMBRIVO_MODELS_EXPORT nlohmann::ordered_json default_gears();

struct OMBRIVO_MODELS_EXPORT EngineSettings {
    std::string mapping;
    std::string traction_control;
    std::string engine_brake;
    std::string final_drive;  // sprocket "/" crown, as the sheet joins them
    std::string clutch_type;
    std::string fuel_liters;  // l
    nlohmann::ordered_json gears = default_gears();
    nlohmann::ordered_json clutch_data = nlohmann::ordered_json::object();

    // The JSON form: the eight fields in field order, gears and clutch_data as they stand.
    nlohmann::ordered_json to_dict() const;
    // The engine `data` describes; gears missing or null give six empty gear maps, clutch_data
    // missing or null an empty map. Throws KindError.
    static EngineSettings from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const EngineSettings&, const EngineSettings&) = default;
};

}  // namespace ombrivo
