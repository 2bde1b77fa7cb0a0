/*
 * Converts the archive profile and its parts to and from ordered JSON. Each record has one table
 * that ties its JSON keys to its members, and writing and reading both run over that table, so the
 * two directions cannot drift apart. Reading a whole profile has one more step: it goes through
 * make, which fills an empty creation date.
 */
#include "models/archive_config.h"

#include <utility>

#include "models/clock.h"
#include "models/record_fields.h"

namespace ombrivo {

namespace {

using namespace record_fields;

// The order of the rows is the order of the keys in the JSON. A member without a row here is
// neither written nor read.
constexpr auto RIDER_FIELDS = std::tuple{
    text("name", &Rider::name),         text("surname", &Rider::surname),
    text("category", &Rider::category), text("license_number", &Rider::license_number),
    text("notes", &Rider::notes),
};

// The third argument of a list row is the older singular key, used for reading only, when the
// plural key is missing or null.
constexpr auto BIKE_FIELDS = std::tuple{
    text("brand", &Bike::brand),
    text("model", &Bike::model),
    text("year", &Bike::year),
    text("displacement", &Bike::displacement),
    text("engine_type", &Bike::engine_type),
    text("notes", &Bike::notes),
    text("chassis_number", &Bike::chassis_number),
    flag("has_slipper_clutch", &Bike::has_slipper_clutch),
    text("fuel_system", &Bike::fuel_system),
    text("wheel_size", &Bike::wheel_size),
    text("allowed_tyres_front", &Bike::allowed_tyres_front),
    text("allowed_tyres_rear", &Bike::allowed_tyres_rear),
    list("allowed_front_brands", &Bike::allowed_front_brands, "allowed_front_brand"),
    list("allowed_front_sizes", &Bike::allowed_front_sizes, "allowed_front_size"),
    list("allowed_front_compounds", &Bike::allowed_front_compounds, "allowed_front_compound"),
    list("allowed_rear_brands", &Bike::allowed_rear_brands, "allowed_rear_brand"),
    list("allowed_rear_sizes", &Bike::allowed_rear_sizes, "allowed_rear_size"),
    list("allowed_rear_compounds", &Bike::allowed_rear_compounds, "allowed_rear_compound"),
};

constexpr auto TRACK_FIELDS = std::tuple{
    text("name", &Track::name),
    text("length_m", &Track::length_m),
    text("notes", &Track::notes),
};

constexpr auto ARCHIVE_CONFIG_FIELDS = std::tuple{
    part("rider", &ArchiveConfig::rider),
    part("bike", &ArchiveConfig::bike),
    part("track", &ArchiveConfig::track),
    text("date_created", &ArchiveConfig::date_created),
    text("organizer", &ArchiveConfig::organizer),
};

}  // namespace

nlohmann::ordered_json Rider::to_dict() const {
    return record_fields::to_dict(*this, RIDER_FIELDS);
}

Rider Rider::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<Rider>(data, RIDER_FIELDS);
}

nlohmann::ordered_json Bike::to_dict() const {
    return record_fields::to_dict(*this, BIKE_FIELDS);
}

Bike Bike::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<Bike>(data, BIKE_FIELDS);
}

nlohmann::ordered_json Track::to_dict() const {
    return record_fields::to_dict(*this, TRACK_FIELDS);
}

Track Track::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<Track>(data, TRACK_FIELDS);
}

// Goes through the other overload so that a default profile gets its date by the same rule as a
// given one.
ArchiveConfig ArchiveConfig::make() {
    return make(ArchiveConfig{});
}

// Works on its own copy, so the caller's profile stays unchanged unless it was moved in. A date
// that is already set is kept without a check of its form.
ArchiveConfig ArchiveConfig::make(ArchiveConfig values) {
    if (values.date_created.empty()) {
        values.date_created = current_archive_date();
    }
    return values;
}

// Writes date_created as it stands: a profile that did not pass through make can give an empty
// date.
nlohmann::ordered_json ArchiveConfig::to_dict() const {
    return record_fields::to_dict(*this, ARCHIVE_CONFIG_FIELDS);
}

// The result depends on the clock when the data holds no date: the same data read on two days
// gives two different profiles until the filled date is saved.
ArchiveConfig ArchiveConfig::from_dict(const nlohmann::ordered_json& data) {
    return make(record_fields::from_dict<ArchiveConfig>(data, ARCHIVE_CONFIG_FIELDS));
}

}  // namespace ombrivo
