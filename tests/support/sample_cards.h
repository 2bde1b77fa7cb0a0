#pragma once

// The sample profiles and session cards that every suite, benchmark and render program builds
// on: filled as a rider fills them, each named after what it shows, so that a test starts from
// one and changes only the fields it is about.

#include <cstdint>
#include <string>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"

namespace ombrivo::test {

// A Ducati rider's profile at Mugello with tyre lists for both axles and accents in the organizer.
ArchiveConfig sample_profile(const std::string& rider = "Valentino",
                             const std::string& date = "2024-05-01");

// A Yamaha R6 profile with allowed tyres for both axles and a slipper clutch.
ArchiveConfig sheet_profile();

// The same rider and bike as the new-archive form stores them: chassis number, fuel system,
// wheel size, the allowed tyres as one line per axle and an organizer, but no tyre lists.
ArchiveConfig workspace_profile();

// workspace_profile with sheet_profile's tyre lists and long tyre lines of several entries.
ArchiveConfig season_profile();

// The profile with a long unbroken run of letters in each text of the profile card: organizer,
// track, chassis number and rider name.
ArchiveConfig with_long_words(ArchiveConfig profile);

// A profile of nothing but a bike whose tyre lists name the tyres as their makers do.
ArchiveConfig named_tyres_profile();

// A session card filled in every group, with a note of two lines and a clutch map of whole and
// fractional numbers; it carries id and best lap.
SessionSetup sample_session(std::int64_t id, const std::string& best_lap = "1:52.340");

// The first session of the weekend on sheet_profile's bike, both columns filled.
SessionSetup first_sheet_card();

// The session after it: conditions, tyres and notes of its own, the current columns empty (the
// sheet shows the first session's plans there), the next column partly planned.
SessionSetup second_sheet_card();

// A short card for the workspace's lists: id, name (default "Sessione <id>"), best lap, and
// conditions, fork compressions and laps that differ with the id.
SessionSetup workspace_session(std::int64_t id, std::string name = {}, std::string best_lap = {});

// The sessions of a season, ids 1 to count: the two sheet cards in turn, so every other one has
// its current columns left to the previous session's plans.
std::vector<SessionSetup> season_sessions(int count);

// A card whose current and next columns of fork, shock, engine and geometry differ and are
// marked ("c" current, "n" next), so a test can tell which side a value came from.
SessionSetup marked_columns_card(std::int64_t id);

// A session that planned the whole suspension in its next column (id 1).
SessionSetup planned_suspension_card();

// The session after it (id 2): a few current suspension values, a full next column.
SessionSetup next_suspension_card();

// Tyres worn over a session on named_tyres_profile's bike, the rear a used rain tyre with one
// unreadable depth.
SessionSetup worn_tyres_card();

// A race card with only its maintenance group filled: brakes, chain and fuel, one pad depth
// written with a decimal comma.
SessionSetup race_maintenance_card();

// A card of id with only its front tyre's make, size, compound and post-session depths.
SessionSetup front_tyre_card(std::int64_t id, const std::string& brand, const std::string& size,
                             const std::string& compound, const std::string& post_left,
                             const std::string& post_right);

}  // namespace ombrivo::test
