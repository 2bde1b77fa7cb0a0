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
    static ArchiveConfig built() { return ArchiveConfig::make(); }
};

// The record as built with no values (derived values applied where the record has them).
template <class T>
T built_record() {
    if constexpr (requires { RecordTraits<T>::built(); }) {
        return RecordTraits<T>::built();
    } else {
        return T{};
    }
}

// The field named by the KindError that `action` throws; a marker text when it throws none.
template <class Action>
std::string kind_error_field(Action&& action) {
    try {
        action();
    } catch (const KindError& error) {
        return error.argument();
    }
    return "<no KindError>";
}

// The keys of a JSON object, in their order.
inline std::vector<std::string> keys_of(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// The bytes of a committed fixture below tests/data/.
inline std::string read_fixture(const std::string& relative_path) {
    std::ifstream in(test_data_dir() / relative_path, std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << relative_path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ombrivo::test
