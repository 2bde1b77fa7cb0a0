/*
 * Moves the engine group to and from JSON by handing one constexpr table, ENGINE_FIELDS, to the
 * shared record walkers. The gear maps are built here too: default_gears is the initialiser of the
 * gears member, so it also runs for the blank record that from_dict starts from.
 */
#include "models/engine_settings.h"

#include "models/record_fields.h"

namespace ombrivo {

namespace {

using namespace record_fields;

constexpr int GEAR_COUNT = 6;

// gears has no older key, so a missing or null value skips the assignment and leaves the six
// default maps in place.
constexpr auto ENGINE_FIELDS = std::tuple{
    text("mapping", &EngineSettings::mapping),
    text("traction_control", &EngineSettings::traction_control),
    text("engine_brake", &EngineSettings::engine_brake),
    text("final_drive", &EngineSettings::final_drive),
    text("clutch_type", &EngineSettings::clutch_type),
    text("fuel_liters", &EngineSettings::fuel_liters),
    list("gears", &EngineSettings::gears),
    map("clutch_data", &EngineSettings::clutch_data),
};

}  // namespace

nlohmann::ordered_json gear_pair(const std::string& primary, const std::string& secondary) {
    nlohmann::ordered_json gear = nlohmann::ordered_json::object();
    gear["primary"] = primary;
    gear["secondary"] = secondary;
    return gear;
}

nlohmann::ordered_json default_gears() {
    nlohmann::ordered_json gears = nlohmann::ordered_json::array();
    for (int i = 0; i < GEAR_COUNT; ++i) {
        gears.push_back(gear_pair("", ""));
    }
    return gears;
}

nlohmann::ordered_json EngineSettings::to_dict() const {
    return record_fields::to_dict(*this, ENGINE_FIELDS);
}

EngineSettings EngineSettings::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<EngineSettings>(data, ENGINE_FIELDS);
}

}  // namespace ombrivo
