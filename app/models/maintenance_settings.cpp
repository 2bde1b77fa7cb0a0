/*
 * Converts the maintenance readings to and from JSON, driven by MAINTENANCE_FIELDS. Both
 * directions walk that one table, so a member left out of it would be neither written nor read and
 * would come back at its default.
 */
#include "models/maintenance_settings.h"

#include "models/record_fields.h"

namespace ombrivo {

namespace {

using namespace record_fields;

using M = MaintenanceSettings;

// The readings are texts even where they look numeric: a JSON number 4.5 under "fuel_before"
// raises KindError instead of being converted. is_race is read by truth value, so null, 0 and ""
// give false, while a non-empty string, even "false", gives true.
constexpr auto MAINTENANCE_FIELDS = std::tuple{
    text("brake_discs_sets", &M::brake_discs_sets),
    text("brake_discs_min", &M::brake_discs_min),
    text("brake_discs_new", &M::brake_discs_new),
    text("brake_discs_rem", &M::brake_discs_rem),
    text("brake_pads_sets", &M::brake_pads_sets),
    text("brake_pads_min", &M::brake_pads_min),
    text("brake_pads_new", &M::brake_pads_new),
    text("pads_rem_before_fl", &M::pads_rem_before_fl),
    text("pads_rem_before_fr", &M::pads_rem_before_fr),
    text("pads_rem_before_r", &M::pads_rem_before_r),
    text("pads_rem_after_fl", &M::pads_rem_after_fl),
    text("pads_rem_after_fr", &M::pads_rem_after_fr),
    text("pads_rem_after_r", &M::pads_rem_after_r),
    text("chain_sets", &M::chain_sets),
    text("chain_pitch", &M::chain_pitch),
    text("chain_links", &M::chain_links),
    text("swingarm_length", &M::swingarm_length),
    text("chain_slack", &M::chain_slack),
    text("fuel_before", &M::fuel_before),
    text("fuel_after", &M::fuel_after),
    text("laps_run", &M::laps_run),
    text("inlap_outlap", &M::inlap_outlap),
    text("warmup_laps", &M::warmup_laps),
    text("target_fuel_rem", &M::target_fuel_rem),
    text("target_laps_next", &M::target_laps_next),
    flag("is_race", &M::is_race),
};

}  // namespace

nlohmann::ordered_json MaintenanceSettings::to_dict() const {
    return record_fields::to_dict(*this, MAINTENANCE_FIELDS);
}

// The first faulty text ends the read with an exception, so a half-filled record is not returned.
MaintenanceSettings MaintenanceSettings::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<MaintenanceSettings>(data, MAINTENANCE_FIELDS);
}

}  // namespace ombrivo
