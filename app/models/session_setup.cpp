/*
 * Reads, writes and completes a whole session card. Plain fields and nested groups share
 * SESSION_FIELDS; each group is handled by its own to_dict and from_dict. The make overloads and
 * from_dict all end in the make that takes a SessionSetup, so the rules for an empty name or time
 * stand in one place.
 */
#include "models/session_setup.h"

#include <utility>

#include "models/clock.h"
#include "models/record_fields.h"

namespace ombrivo {

namespace {

using namespace record_fields;

using S = SessionSetup;

// Groups are read before the other fields despite their place here: with both session_id and tyres
// faulty, tyres is reported.
constexpr auto SESSION_FIELDS = std::tuple{
    whole("session_id", &S::session_id),
    text("session_name", &S::session_name),
    text("date_time", &S::date_time),
    text("weather", &S::weather),
    text("air_temp", &S::air_temp),
    text("track_temp", &S::track_temp),
    text("best_lap_time", &S::best_lap_time),
    part("suspension", &S::suspension),
    part("tyres", &S::tyres),
    part("engine", &S::engine),
    part("engine_current", &S::engine_current),
    part("geometry", &S::geometry),
    part("maintenance", &S::maintenance),
    text("notes", &S::notes),
    text("barometric_pressure", &S::barometric_pressure),
    text("track_condition", &S::track_condition),
};

constexpr const char* DERIVED_NAME_PREFIX = "Sessione ";

}  // namespace

SessionSetup SessionSetup::make() {
    return make(SessionSetup{});
}

SessionSetup SessionSetup::make(std::int64_t session_id, std::string session_name) {
    SessionSetup values;
    values.session_id = session_id;
    values.session_name = std::move(session_name);
    return make(std::move(values));
}

SessionSetup SessionSetup::make(SessionSetup values) {
    // The id must already be set: id 7 with an empty name gives "Sessione 7".
    if (values.session_name.empty()) {
        values.session_name = DERIVED_NAME_PREFIX + std::to_string(values.session_id);
    }
    if (values.date_time.empty()) {
        values.date_time = current_session_time();
    }
    return values;
}

nlohmann::ordered_json SessionSetup::to_dict() const {
    return record_fields::to_dict(*this, SESSION_FIELDS);
}

SessionSetup SessionSetup::from_dict(const nlohmann::ordered_json& data) {
    // A card stored with an empty date_time takes the time of reading, so writing and rereading
    // such a card does not give an equal one.
    return make(record_fields::from_dict<SessionSetup>(data, SESSION_FIELDS));
}

}  // namespace ombrivo
