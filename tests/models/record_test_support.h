/*
 * Describes each record type to the generic tests and gives them the tools they compare with.
 * RecordTraits holds the expected keys per record and, for two of them, a built() function;
 * built_record chooses between built() and plain value construction at compile time. The key lists
 * are compared as whole vectors with the output of keys_of, so order counts as much as content. A
 * record type without a specialisation does not compile in those tests, so a new record or field
 * needs its entry here too.
 */
#pragma once

// Shared by the model suites: the key order of every record as its stored form lays it out, a
// way to catch a KindError's field name, and the golden-file reader.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "models/archive_config.h"
#include "models/errors.h"
#include "models/session_setup.h"
#include "support/support.h"

namespace ombrivo::test {

using Json = nlohmann::ordered_json;

// Keys of each record's JSON form in field order, and the record as built with no values.
template <class T>
struct RecordTraits;

template <>
struct RecordTraits<Rider> {
    static inline const std::vector<std::string> keys{"name", "surname", "category",
                                                      "license_number", "notes"};
};

// Eighteen keys; the older-key tests for Bike check that number on their own, so a new field means
// changing both places.
template <>
struct RecordTraits<Bike> {
    static inline const std::vector<std::string> keys{
        "brand",
        "model",
        "year",
        "displacement",
        "engine_type",
        "notes",
        "chassis_number",
        "has_slipper_clutch",
        "fuel_system",
        "wheel_size",
        "allowed_tyres_front",
        "allowed_tyres_rear",
        "allowed_front_brands",
        "allowed_front_sizes",
        "allowed_front_compounds",
        "allowed_rear_brands",
        "allowed_rear_sizes",
        "allowed_rear_compounds",
    };
};

template <>
struct RecordTraits<Track> {
    static inline const std::vector<std::string> keys{"name", "length_m", "notes"};
};

template <>
struct RecordTraits<ArchiveConfig> {
    static inline const std::vector<std::string> keys{"rider", "bike", "track", "date_created",
                                                      "organizer"};
    // make() takes date_created from the clock when it is empty, while a plain ArchiveConfig{}
    // leaves it empty. Reading {} also fills in the day, so only the made record equals what
    // from_dict gives for no data.
    static ArchiveConfig built() { return ArchiveConfig::make(); }
};

template <>
struct RecordTraits<ForkSettings> {
    static inline const std::vector<std::string> keys{
        "compression",  "rebound",       "spring_rate_left", "spring_rate_right",
        "preload_left", "preload_right", "oil_density",      "air_chamber",
        "total_length", "stroke",        "counter_spring_k", "counter_spring_length",
    };
};

template <>
struct RecordTraits<ShockSettings> {
    static inline const std::vector<std::string> keys{
        "compression",
        "rebound",
        "spring_rate",
        "name",
        "spring_length_free",
        "spring_length_installed",
        "preload_added",
        "total_stroke",
        "bumpers",
        "counter_spring_k",
        "counter_spring_length",
    };
};

// The last two keys run in the opposite order to the first two: shock_current, then fork_current.
// Swapping them here makes the order test fail.
template <>
struct RecordTraits<SuspensionSettings> {
    static inline const std::vector<std::string> keys{"fork", "shock", "shock_current",
                                                      "fork_current"};
};

template <>
struct RecordTraits<TyreDetails> {
    static inline const std::vector<std::string> keys{
        "brand",           "size",        "compound",      "pressure_cold",  "pressure_hot",
        "warmer_time",     "warmer_temp", "wear_left_pre", "wear_right_pre", "wear_left_post",
        "wear_right_post", "laps",        "is_new",
    };
};

template <>
struct RecordTraits<TyresSettings> {
    static inline const std::vector<std::string> keys{"front", "rear"};
};

template <>
struct RecordTraits<EngineSettings> {
    static inline const std::vector<std::string> keys{
        "mapping",     "traction_control", "engine_brake", "final_drive",
        "clutch_type", "fuel_liters",      "gears",        "clutch_data",
    };
};

template <>
struct RecordTraits<GeometrySettings> {
    static inline const std::vector<std::string> keys{"fork_height", "shock_length", "wheelbase",
                                                      "chain_links", "shock_length_current"};
};

template <>
struct RecordTraits<MaintenanceSettings> {
    static inline const std::vector<std::string> keys{
        "brake_discs_sets",   "brake_discs_min",   "brake_discs_new",   "brake_discs_rem",
        "brake_pads_sets",    "brake_pads_min",    "brake_pads_new",    "pads_rem_before_fl",
        "pads_rem_before_fr", "pads_rem_before_r", "pads_rem_after_fl", "pads_rem_after_fr",
        "pads_rem_after_r",   "chain_sets",        "chain_pitch",       "chain_links",
        "swingarm_length",    "chain_slack",       "fuel_before",       "fuel_after",
        "laps_run",           "inlap_outlap",      "warmup_laps",       "target_fuel_rem",
        "target_laps_next",   "is_race",
    };
};

template <>
struct RecordTraits<SessionSetup> {
    static inline const std::vector<std::string> keys{
        "session_id",  "session_name", "date_time",           "weather",
        "air_temp",    "track_temp",   "best_lap_time",       "suspension",
        "tyres",       "engine",       "engine_current",      "geometry",
        "maintenance", "notes",        "barometric_pressure", "track_condition",
    };
    // Serves as the expected value for from_dict on an empty object, so both ways of building must
    // fill in the same values.
    static SessionSetup built() { return SessionSetup::make(); }
};

// The record as built with no values (derived values applied where the record has them).
template <class T>
T built_record() {
    // Because T is a template parameter, a missing built() makes this condition false instead of a
    // compile error. A specialisation opts in just by defining built().
    if constexpr (requires { RecordTraits<T>::built(); }) {
        return RecordTraits<T>::built();
    } else {
        return T{};
    }
}

// The field named by the KindError that `action` throws; a marker text when it throws none.
template <class Action>
std::string kind_error_field(Action&& action) {
    // An exception that is not a KindError passes through and fails the running test.
    try {
        action();
    } catch (const KindError& error) {
        return error.argument();
    }
    // The blank and the angle brackets keep this from matching a field name, so a missing throw
    // shows up as a mismatch in the caller's EXPECT_EQ.
    return "<no KindError>";
}

// The keys of a JSON object, in their order.
inline std::vector<std::string> keys_of(const Json& object) {
    std::vector<std::string> keys;
    // ordered_json iterates in insertion order; the default nlohmann::json would sort the keys and
    // hide a wrong field order.
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// The bytes of a committed fixture below tests/data/.
inline std::string read_fixture(const std::string& relative_path) {
    // Binary mode turns off line-end translation, which matters because callers compare the result
    // byte for byte with dump() output.
    std::ifstream in(test_data_dir() / relative_path, std::ios::binary);
    // ASSERT_TRUE cannot be used in a function that returns a value. After a failure here the
    // function goes on and returns an empty text.
    EXPECT_TRUE(in) << "missing fixture " << relative_path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ombrivo::test
