#pragma once

// The archive profile: rider, bike with the tyres the event allows, track, creation date and
// organizer. ArchiveConfig{} holds the stored defaults, an empty date_created included;
// ArchiveConfig::make applies the one derived value, today's date for an empty date_created, and
// from_dict reads through it. Copies and to_dict never derive anything.

#include <nlohmann/json.hpp>
#include <string>

#include "models/models_export.h"

namespace ombrivo {

struct OMBRIVO_MODELS_EXPORT Rider {
    std::string name;
    std::string surname;
    std::string category;
    std::string license_number;
    std::string notes;

    // The JSON form: the five texts in field order.
    nlohmann::ordered_json to_dict() const;
    // The rider `data` describes; throws KindError for anything but an object or a non-text field.
    static Rider from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const Rider&, const Rider&) = default;
};

struct OMBRIVO_MODELS_EXPORT Bike {
    std::string brand;
    std::string model;
    std::string year;
    std::string displacement;
    std::string engine_type;
    std::string notes;
    std::string chassis_number;
    bool has_slipper_clutch = false;
    std::string fuel_system;
    std::string wheel_size;
    std::string allowed_tyres_front;
    std::string allowed_tyres_rear;
    nlohmann::ordered_json allowed_front_brands = nlohmann::ordered_json::array();
    nlohmann::ordered_json allowed_front_sizes = nlohmann::ordered_json::array();
    nlohmann::ordered_json allowed_front_compounds = nlohmann::ordered_json::array();
    nlohmann::ordered_json allowed_rear_brands = nlohmann::ordered_json::array();
    nlohmann::ordered_json allowed_rear_sizes = nlohmann::ordered_json::array();
    nlohmann::ordered_json allowed_rear_compounds = nlohmann::ordered_json::array();

    // The JSON form: the eighteen fields in field order, never the older singular list keys.
    nlohmann::ordered_json to_dict() const;
    // The bike `data` describes; a list missing or null there is read from its older singular
    // key (allowed_front_brand, ...). Throws KindError for a non-text text or a non-list list.
    static Bike from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const Bike&, const Bike&) = default;
};

struct OMBRIVO_MODELS_EXPORT Track {
    std::string name;
    std::string length_m;
    std::string notes;

    // The JSON form: the three texts in field order.
    nlohmann::ordered_json to_dict() const;
    // The track `data` describes; throws KindError for anything but an object or a non-text field.
    static Track from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const Track&, const Track&) = default;
};

struct OMBRIVO_MODELS_EXPORT ArchiveConfig {
    Rider rider;
    Bike bike;
    Track track;
    std::string date_created;
    std::string organizer;

    // A default profile built now: default parts and today's local date as "%Y-%m-%d".
    static ArchiveConfig make();
    // `values` as built: an empty date_created (only "", blanks are kept) becomes today's date.
    static ArchiveConfig make(ArchiveConfig values);

    // The JSON form: rider, bike, track as nested objects, then date_created and organizer.
    nlohmann::ordered_json to_dict() const;
    // The profile `data` describes, built through make, so an empty or missing date_created
    // reads as today; throws KindError (a part that is no object names "data").
    static ArchiveConfig from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const ArchiveConfig&, const ArchiveConfig&) = default;
};

}  // namespace ombrivo
