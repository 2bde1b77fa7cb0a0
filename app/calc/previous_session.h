#pragma once

// The previous session of a card: the card just before it when the archive's cards are put in
// ascending session_id. The order is stable, so cards that share an id keep their list order,
// and the first card carrying the id counts. The cards themselves are handed back, not copies:
// the setup sheet shows the previous card's plans and the clutch tool writes into its map.

#include <cstdint>
#include <memory>
#include <vector>

#include "models/session_setup.h"

namespace ombrivo {

// Takes the workspace's cards (any order; null entries are passed over) and a card's id; gives
// the card just before the first one with that id in ascending session_id, or null when that
// card comes first or no card carries the id.
std::shared_ptr<SessionSetup> find_previous_session(
    const std::vector<std::shared_ptr<SessionSetup>>& sessions, std::int64_t session_id);

}  // namespace ombrivo
