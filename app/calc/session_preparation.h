#pragma once

// The new-session wizard's card preparation, apart from the dialog.
//
// A new card starts as a deep copy of the archive's last card, so the riding conditions and the
// maintenance readings carry over from the last session whatever source is chosen later. The
// technical groups (suspension, geometry, tyres, engine) are then seeded from a source session:
// what the source planned (its next column) becomes the new card's current column, field by
// field, and the new next column starts empty. Lists of maps (bump rubbers, gears) are taken
// whole from one side, never mixed entry by entry.
//
// The next session id never names a file already in the archive folder: an unreadable session
// file keeps its id, so the caller tells which ids are taken on disk.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/engine_settings.h"
#include "models/session_setup.h"
#include "models/suspension_settings.h"

namespace ombrivo {

// A new fork from a current and a next column: each field from next where filled, else current.
ForkSettings merge_objects(const ForkSettings& obj_curr, const ForkSettings& obj_next);
// The same for a shock; bumpers whole from next unless every value of next's rubbers is "".
ShockSettings merge_objects(const ShockSettings& obj_curr, const ShockSettings& obj_next);
// The same for an engine; gears as bumpers, clutch_data from next unless next's map is empty.
EngineSettings merge_objects(const EngineSettings& obj_curr, const EngineSettings& obj_next);

// The card a new session starts from: a deep copy of last_session (a default card when it is
// null) with session_id next_id, session_name "Sessione <next_id>", date_time now, and empty
// best_lap_time and notes.
SessionSetup start_new_session(const SessionSetup* last_session, std::int64_t next_id);

// Seeds card's suspension, geometry, tyres and engine from source: merged current columns,
// default next columns, the next shock length as the current one, no fork height, both tyres
// "Usata" with their post-session depths as pre-session depths. Nothing else of card changes.
void seed_from_source(SessionSetup& card, const SessionSetup& source);

// The wizard form's general data, as the form gives it (names and numbers trimmed already).
struct GeneralSpecs {
    std::string session_name;
    std::string weather;
    std::string air_temp;
    std::string track_temp;
    std::string barometric_pressure;
    std::string track_condition;
};

// Writes the form into card; an empty name becomes "Sessione <session_id>".
void apply_general_specs(SessionSetup& card, const GeneralSpecs& specs);

// The id for a new session: the highest of loaded_ids plus one (1 without any), stepped on while
// id_taken says a file carries it; no value when the ids run out above the highest.
std::optional<std::int64_t> next_session_id(const std::vector<std::int64_t>& loaded_ids,
                                            const std::function<bool(std::int64_t)>& id_taken);

}  // namespace ombrivo
