/*
 * Converts the front and rear tyre records to ordered JSON and back through two key-to-member
 * tables. TyresSettings nests two TyreDetails, and each struct uses its one table for both
 * directions, so renaming a key there changes what is written and what is read together.
 */
#include "models/tyres_settings.h"

#include "models/record_fields.h"

namespace ombrivo {

namespace {

using namespace record_fields;

// No row names an older key or a default; the "Nuova" that a missing is_new reads as is set by the
// member's initializer in TyreDetails.
constexpr auto TYRE_FIELDS = std::tuple{
    text("brand", &TyreDetails::brand),
    text("size", &TyreDetails::size),
    text("compound", &TyreDetails::compound),
    text("pressure_cold", &TyreDetails::pressure_cold),
    text("pressure_hot", &TyreDetails::pressure_hot),
    text("warmer_time", &TyreDetails::warmer_time),
    text("warmer_temp", &TyreDetails::warmer_temp),
    text("wear_left_pre", &TyreDetails::wear_left_pre),
    text("wear_right_pre", &TyreDetails::wear_right_pre),
    text("wear_left_post", &TyreDetails::wear_left_post),
    text("wear_right_post", &TyreDetails::wear_right_post),
    text("laps", &TyreDetails::laps),
    text("is_new", &TyreDetails::is_new),
};

constexpr auto TYRES_FIELDS = std::tuple{
    part("front", &TyresSettings::front),
    part("rear", &TyresSettings::rear),
};

}  // namespace

nlohmann::ordered_json TyreDetails::to_dict() const {
    return record_fields::to_dict(*this, TYRE_FIELDS);
}

TyreDetails TyreDetails::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<TyreDetails>(data, TYRE_FIELDS);
}

nlohmann::ordered_json TyresSettings::to_dict() const {
    return record_fields::to_dict(*this, TYRES_FIELDS);
}

TyresSettings TyresSettings::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<TyresSettings>(data, TYRES_FIELDS);
}

}  // namespace ombrivo
