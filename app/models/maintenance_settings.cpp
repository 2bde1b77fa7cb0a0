/*
 * Converts the maintenance readings to and from JSON through one compile-time table, which both
 * directions share so that they agree on keys and members.
 */
#include "models/maintenance_settings.h"

#include <cstddef>
#include <tuple>
#include <utility>

#include "models/record_fields.h"

namespace ombrivo {

namespace {

using namespace record_fields;

using M = MaintenanceSettings;

// The record's table: the text fields of the header's table, then the flag.
template <std::size_t... I>
constexpr auto maintenance_fields(std::index_sequence<I...>) {
    // Expands in index order, so the texts keep the header's order; a row added there is picked up
    // here through the array's size.
    return std::tuple{
        text(MAINTENANCE_TEXT_FIELDS[I].key, MAINTENANCE_TEXT_FIELDS[I].member)...,
        flag("is_race", &M::is_race),
    };
}

constexpr auto MAINTENANCE_FIELDS =
    maintenance_fields(std::make_index_sequence<MAINTENANCE_TEXT_FIELDS.size()>{});

}  // namespace

nlohmann::ordered_json MaintenanceSettings::to_dict() const {
    return record_fields::to_dict(*this, MAINTENANCE_FIELDS);
}

MaintenanceSettings MaintenanceSettings::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<MaintenanceSettings>(data, MAINTENANCE_FIELDS);
}

}  // namespace ombrivo
