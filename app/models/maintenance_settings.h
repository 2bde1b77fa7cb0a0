#pragma once

// The maintenance readings of a session: brake discs and pads, chain, fuel, laps, and whether the
// session was a race. Thicknesses are in mm and fuel in kg, stored as typed.

#include <nlohmann/json.hpp>
#include <string>

#include "models/models_export.h"

namespace ombrivo {

struct OMBRIVO_MODELS_EXPORT MaintenanceSettings {
    std::string brake_discs_sets;
    std::string brake_discs_min;
    std::string brake_discs_new;
    std::string brake_discs_rem;
    std::string brake_pads_sets;
    std::string brake_pads_min;
    std::string brake_pads_new;
    std::string pads_rem_before_fl;
    std::string pads_rem_before_fr;
    std::string pads_rem_before_r;
    std::string pads_rem_after_fl;
    std::string pads_rem_after_fr;
    std::string pads_rem_after_r;
    std::string chain_sets;
    std::string chain_pitch;
    std::string chain_links;
    std::string swingarm_length;
    std::string chain_slack;
    std::string fuel_before;
    std::string fuel_after;
    std::string laps_run;
    std::string inlap_outlap;
    std::string warmup_laps;
    std::string target_fuel_rem;
    std::string target_laps_next;
    bool is_race = false;

    // The JSON form: the 25 texts and is_race, in field order.
    nlohmann::ordered_json to_dict() const;
    // The readings `data` describes; is_race takes the truth value of what it holds. Throws
    // KindError.
    static MaintenanceSettings from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const MaintenanceSettings&, const MaintenanceSettings&) = default;
};

}  // namespace ombrivo
