#pragma once

// The maintenance readings of a session: brake discs and pads, chain, fuel, laps, and whether the
// session was a race. Thicknesses are in mm and fuel in kg, stored as typed.

#include <array>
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

// A text field of the readings: its JSON key and the member that holds it.
struct MaintenanceTextField {
    const char* key;
    std::string MaintenanceSettings::*member;
};

// The 25 text fields in field order; is_race, the one flag, comes after them.
inline constexpr std::array<MaintenanceTextField, 25> MAINTENANCE_TEXT_FIELDS{{
    {"brake_discs_sets", &MaintenanceSettings::brake_discs_sets},
    {"brake_discs_min", &MaintenanceSettings::brake_discs_min},
    {"brake_discs_new", &MaintenanceSettings::brake_discs_new},
    {"brake_discs_rem", &MaintenanceSettings::brake_discs_rem},
    {"brake_pads_sets", &MaintenanceSettings::brake_pads_sets},
    {"brake_pads_min", &MaintenanceSettings::brake_pads_min},
    {"brake_pads_new", &MaintenanceSettings::brake_pads_new},
    {"pads_rem_before_fl", &MaintenanceSettings::pads_rem_before_fl},
    {"pads_rem_before_fr", &MaintenanceSettings::pads_rem_before_fr},
    {"pads_rem_before_r", &MaintenanceSettings::pads_rem_before_r},
    {"pads_rem_after_fl", &MaintenanceSettings::pads_rem_after_fl},
    {"pads_rem_after_fr", &MaintenanceSettings::pads_rem_after_fr},
    {"pads_rem_after_r", &MaintenanceSettings::pads_rem_after_r},
    {"chain_sets", &MaintenanceSettings::chain_sets},
    {"chain_pitch", &MaintenanceSettings::chain_pitch},
    {"chain_links", &MaintenanceSettings::chain_links},
    {"swingarm_length", &MaintenanceSettings::swingarm_length},
    {"chain_slack", &MaintenanceSettings::chain_slack},
    {"fuel_before", &MaintenanceSettings::fuel_before},
    {"fuel_after", &MaintenanceSettings::fuel_after},
    {"laps_run", &MaintenanceSettings::laps_run},
    {"inlap_outlap", &MaintenanceSettings::inlap_outlap},
    {"warmup_laps", &MaintenanceSettings::warmup_laps},
    {"target_fuel_rem", &MaintenanceSettings::target_fuel_rem},
    {"target_laps_next", &MaintenanceSettings::target_laps_next},
}};

}  // namespace ombrivo
