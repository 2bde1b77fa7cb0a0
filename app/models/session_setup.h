#pragma once

// One session card, the whole content of a session file.
//
// Building versus default construction: SessionSetup{} holds the stored defaults only (session_id
// 1, empty session_name and date_time, default groups) and reads no clock. A card is built with
// its derived values through SessionSetup::make, and from_dict reads through make as well: an
// empty session_name becomes "Sessione <id>" and an empty date_time the local time now as
// "%Y-%m-%d %H:%M", the clock read once. Copies and to_dict never derive anything, so a name or
// date emptied after building stays empty and is written empty. A copy is a deep copy: it shares
// no group, list or map with its source.
//
// session_id is a 64-bit whole number. Reading cuts a fractional number toward zero and takes a
// flag as 1 or 0; NaN, infinity and numbers whose whole part lies outside the 64-bit range fail
// with ConversionError rather than wrap around to another session's id.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "models/engine_settings.h"
#include "models/geometry_settings.h"
#include "models/maintenance_settings.h"
#include "models/models_export.h"
#include "models/suspension_settings.h"
#include "models/tyres_settings.h"

namespace ombrivo {

struct OMBRIVO_MODELS_EXPORT SessionSetup {
    std::int64_t session_id = 1;
    std::string session_name;
    std::string date_time;
    std::string weather;
    std::string air_temp;    // °C
    std::string track_temp;  // °C
    std::string best_lap_time;
    SuspensionSettings suspension;
    TyresSettings tyres;
    EngineSettings engine;
    EngineSettings engine_current;
    GeometrySettings geometry;
    MaintenanceSettings maintenance;
    std::string notes;
    std::string barometric_pressure;
    std::string track_condition;

    // A default card built now: session_id 1, "Sessione 1", the local time, default groups.
    static SessionSetup make();
    // A card with this id and name, every other field at its default, built now.
    static SessionSetup make(std::int64_t session_id, std::string session_name = {});
    // `values` as built: an empty session_name becomes "Sessione <id>", an empty date_time the
    // local time now; anything else, blanks included, is kept.
    static SessionSetup make(SessionSetup values);

    // The JSON form: the sixteen fields in field order, session_id a number, groups nested.
    nlohmann::ordered_json to_dict() const;
    // The card `data` describes, built through make; a missing session_id reads as 1. Throws
    // KindError (a group that is no object names "data") or ConversionError for session_id.
    static SessionSetup from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const SessionSetup&, const SessionSetup&) = default;
};

}  // namespace ombrivo
