/*
 * Maps the fork, shock and suspension structs to ordered JSON and back. One constexpr table per
 * struct pairs each JSON key with a member, and to_dict and from_dict both hand that table to
 * record_fields, so writing and reading cannot drift apart. A new field needs its table row as
 * well as its struct member, or it is neither saved nor loaded.
 */
#include "models/suspension_settings.h"

#include "models/record_fields.h"

namespace ombrivo {

namespace {

using namespace record_fields;

// The third argument is an older key, used for reading only: {"spring_rate": "9.5"} without
// "spring_rate_left" loads as spring_rate_left "9.5" and is written back under "spring_rate_left".
constexpr auto FORK_FIELDS = std::tuple{
    text("compression", &ForkSettings::compression),
    text("rebound", &ForkSettings::rebound),
    text("spring_rate_left", &ForkSettings::spring_rate_left, "spring_rate"),
    text("spring_rate_right", &ForkSettings::spring_rate_right),
    text("preload_left", &ForkSettings::preload_left),
    text("preload_right", &ForkSettings::preload_right),
    text("oil_density", &ForkSettings::oil_density),
    text("air_chamber", &ForkSettings::air_chamber, "oil_level"),
    text("total_length", &ForkSettings::total_length),
    text("stroke", &ForkSettings::stroke),
    text("counter_spring_k", &ForkSettings::counter_spring_k),
    text("counter_spring_length", &ForkSettings::counter_spring_length),
};

// bumpers alone uses list, because it holds a JSON array and not a text.
constexpr auto SHOCK_FIELDS = std::tuple{
    text("compression", &ShockSettings::compression),
    text("rebound", &ShockSettings::rebound),
    text("spring_rate", &ShockSettings::spring_rate),
    text("name", &ShockSettings::name),
    text("spring_length_free", &ShockSettings::spring_length_free),
    text("spring_length_installed", &ShockSettings::spring_length_installed),
    text("preload_added", &ShockSettings::preload_added),
    text("total_stroke", &ShockSettings::total_stroke),
    list("bumpers", &ShockSettings::bumpers),
    text("counter_spring_k", &ShockSettings::counter_spring_k),
    text("counter_spring_length", &ShockSettings::counter_spring_length),
};

// Row order is the stored key order, with shock_current ahead of fork_current.
constexpr auto SUSPENSION_FIELDS = std::tuple{
    part("fork", &SuspensionSettings::fork),
    part("shock", &SuspensionSettings::shock),
    part("shock_current", &SuspensionSettings::shock_current),
    part("fork_current", &SuspensionSettings::fork_current),
};

}  // namespace

nlohmann::ordered_json ForkSettings::to_dict() const {
    // The qualifier is needed: inside a member function plain to_dict would find the member
    // itself, which takes no arguments.
    return record_fields::to_dict(*this, FORK_FIELDS);
}

ForkSettings ForkSettings::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<ForkSettings>(data, FORK_FIELDS);
}

nlohmann::ordered_json ShockSettings::to_dict() const {
    return record_fields::to_dict(*this, SHOCK_FIELDS);
}

ShockSettings ShockSettings::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<ShockSettings>(data, SHOCK_FIELDS);
}

nlohmann::ordered_json SuspensionSettings::to_dict() const {
    return record_fields::to_dict(*this, SUSPENSION_FIELDS);
}

SuspensionSettings SuspensionSettings::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<SuspensionSettings>(data, SUSPENSION_FIELDS);
}

nlohmann::ordered_json bump_rubber(const std::string& height, const std::string& k) {
    nlohmann::ordered_json rubber = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so height stays ahead of k; an empty text is stored too,
    // as in {"height": "12", "k": ""}.
    rubber["height"] = height;
    rubber["k"] = k;
    return rubber;
}

}  // namespace ombrivo
