/*
 * Builds the card of a new session out of earlier ones. next_session_id picks the id,
 * start_new_session copies the last card under that id, seed_from_source replaces the technical
 * groups, and apply_general_specs writes the form's data. The last step falls back on the card's
 * session_id for the name, so the id must be set before it. The merge_objects overloads share
 * merge_record, which compares two records as JSON, field by field, and converts the result back.
 */
#include "calc/session_preparation.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "models/clock.h"

namespace ombrivo {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* DEFAULT_NAME_PREFIX = "Sessione ";
constexpr const char* USED_TYRE = "Usata";

std::string default_session_name(std::int64_t session_id) {
    return DEFAULT_NAME_PREFIX + std::to_string(session_id);
}

// Only the exact empty text counts as empty; a space, a null or a number is a filled value.
bool is_empty_text(const Json& value) {
    return value.is_string() && value.get_ref<const std::string&>().empty();
}

// A list of maps counts as blank when every value of every map is the empty text; the empty
// list is blank too.
bool all_values_empty(const Json& maps) {
    return std::all_of(maps.begin(), maps.end(), [](const Json& entry) {
        return std::all_of(entry.begin(), entry.end(), is_empty_text);
    });
}

// Chooses one side for a single field. An empty list passes the list-of-maps test, as all_of holds
// for no entries, and then counts as blank, so current stays.
Json merged_value(const Json& current, const Json& next) {
    const bool list_of_maps =
        next.is_array() &&
        std::all_of(next.begin(), next.end(), [](const Json& entry) { return entry.is_object(); });
    if (list_of_maps) {
        // One filled value in any map is enough to take the whole list from next, its blank
        // entries included.
        return all_values_empty(next) ? current : next;
    }
    if (next.is_array() || next.is_object()) {
        return next.empty() ? current : next;
    }
    return is_empty_text(next) ? current : next;
}

// Walks the fields of the current record in their stored order; the result is read back through
// the record's own from_dict, so it is a record of the same type with nothing shared.
template <class Record>
Record merge_record(const Record& obj_curr, const Record& obj_next) {
    const Json current = obj_curr.to_dict();
    const Json next = obj_next.to_dict();
    Json merged = Json::object();
    // The current record decides which keys exist: a key missing from next keeps its current
    // value, and one found only in next is dropped.
    for (const auto& [key, value] : current.items()) {
        const auto planned = next.find(key);
        merged[key] = planned == next.end() ? value : merged_value(value, *planned);
    }
    return Record::from_dict(merged);
}

// The depths measured after the source session become the starting depths of the new one. An empty
// post-session depth leaves the new pre-session depth empty too; the older pre-session reading
// isn't used in its place.
TyreDetails carried_over_tyre(const TyreDetails& source) {
    TyreDetails tyre = source;
    tyre.is_new = USED_TYRE;
    tyre.wear_left_pre = source.wear_left_post;
    tyre.wear_right_pre = source.wear_right_post;
    tyre.wear_left_post.clear();
    tyre.wear_right_post.clear();
    return tyre;
}

}  // namespace

ForkSettings merge_objects(const ForkSettings& obj_curr, const ForkSettings& obj_next) {
    return merge_record(obj_curr, obj_next);
}

ShockSettings merge_objects(const ShockSettings& obj_curr, const ShockSettings& obj_next) {
    return merge_record(obj_curr, obj_next);
}

EngineSettings merge_objects(const EngineSettings& obj_curr, const EngineSettings& obj_next) {
    return merge_record(obj_curr, obj_next);
}

SessionSetup start_new_session(const SessionSetup* last_session, std::int64_t next_id) {
    // Whatever isn't reset below stays as the last session had it, or at its default without one.
    SessionSetup card = last_session != nullptr ? *last_session : SessionSetup{};
    card.session_id = next_id;
    card.session_name = default_session_name(next_id);
    card.date_time = current_session_time();
    card.best_lap_time.clear();
    card.notes.clear();
    return card;
}

void seed_from_source(SessionSetup& card, const SessionSetup& source) {
    // The results are built from source before card is written, so the two may even be the same
    // object. The next columns of fork and shock aren't assigned and stay at their defaults.
    SuspensionSettings suspension;
    suspension.fork_current = merge_objects(source.suspension.fork_current, source.suspension.fork);
    suspension.shock_current =
        merge_objects(source.suspension.shock_current, source.suspension.shock);

    GeometrySettings geometry = source.geometry;
    // With "" planned and "290" current, the new current length is "290"; with "292" planned it is
    // "292". The planned text is read from source, so clearing it in the copy afterwards loses
    // nothing.
    geometry.shock_length_current = source.geometry.shock_length.empty()
                                        ? source.geometry.shock_length_current
                                        : source.geometry.shock_length;
    geometry.shock_length.clear();
    geometry.fork_height.clear();

    TyresSettings tyres{carried_over_tyre(source.tyres.front),
                        carried_over_tyre(source.tyres.rear)};
    EngineSettings engine_current = merge_objects(source.engine_current, source.engine);

    card.suspension = std::move(suspension);
    card.geometry = std::move(geometry);
    card.tyres = std::move(tyres);
    card.engine_current = std::move(engine_current);
    card.engine = EngineSettings{};
}

void apply_general_specs(SessionSetup& card, const GeneralSpecs& specs) {
    card.session_name =
        specs.session_name.empty() ? default_session_name(card.session_id) : specs.session_name;
    // Empty form fields are written too, so they erase the conditions copied from the last
    // session.
    card.weather = specs.weather;
    card.air_temp = specs.air_temp;
    card.track_temp = specs.track_temp;
    card.barometric_pressure = specs.barometric_pressure;
    card.track_condition = specs.track_condition;
}

std::optional<std::int64_t> next_session_id(const std::vector<std::int64_t>& loaded_ids,
                                            const std::function<bool(std::int64_t)>& id_taken) {
    constexpr std::int64_t LAST_ID = std::numeric_limits<std::int64_t>::max();
    std::int64_t id = 1;
    if (!loaded_ids.empty()) {
        const std::int64_t highest = *std::max_element(loaded_ids.begin(), loaded_ids.end());
        // Checked before adding one, since passing the largest 64-bit value would overflow.
        if (highest == LAST_ID) {
            return std::nullopt;
        }
        id = highest + 1;
    }
    // Loaded ids 3 and 7 start the search at 8; if a file holds 8, the result is 9. Gaps such as 4
    // aren't reused. Without an id_taken function no id counts as taken.
    while (id_taken && id_taken(id)) {
        if (id == LAST_ID) {
            return std::nullopt;
        }
        ++id;
    }
    return id;
}

}  // namespace ombrivo
