#pragma once

// The sample profiles and session cards that every suite, benchmark and render program builds
// on: filled as a rider fills them, each named after what it shows, so that a test starts from
// one and changes only the fields it is about.

#include <cstdint>
#include <string>

#include "models/archive_config.h"
#include "models/session_setup.h"

namespace ombrivo::test {

// A Ducati rider's profile at Mugello with tyre lists for both axles and accents in the organizer.
ArchiveConfig sample_profile(const std::string& rider = "Valentino",
                             const std::string& date = "2024-05-01");

// A session card filled in every group, with a note of two lines and a clutch map of whole and
// fractional numbers; it carries id and best lap.
SessionSetup sample_session(std::int64_t id, const std::string& best_lap = "1:52.340");

// A card whose current and next columns of fork, shock, engine and geometry differ and are
// marked ("c" current, "n" next), so a test can tell which side a value came from.
SessionSetup marked_columns_card(std::int64_t id);

// A card of id with only its front tyre's make, size, compound and post-session depths.
SessionSetup front_tyre_card(std::int64_t id, const std::string& brand, const std::string& size,
                             const std::string& compound, const std::string& post_left,
                             const std::string& post_right);

}  // namespace ombrivo::test
