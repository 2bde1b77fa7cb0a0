/*
 * Filters and sorts a copy of the pointer list, so the caller's list keeps its order, then steps
 * back one place from the first match.
 */
#include "calc/previous_session.h"

#include <algorithm>
#include <iterator>

namespace ombrivo {

std::shared_ptr<SessionSetup> find_previous_session(
    const std::vector<std::shared_ptr<SessionSetup>>& sessions, std::int64_t session_id) {
    std::vector<std::shared_ptr<SessionSetup>> ordered;
    ordered.reserve(sessions.size());
    // Nulls must go before sorting, because the comparison dereferences both cards.
    std::copy_if(sessions.begin(), sessions.end(), std::back_inserter(ordered),
                 [](const auto& card) { return card != nullptr; });
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->session_id < b->session_id; });
    const auto found = std::find_if(ordered.begin(), ordered.end(), [session_id](const auto& card) {
        return card->session_id == session_id;
    });
    if (found == ordered.end() || found == ordered.begin()) {
        return nullptr;
    }
    // Ids 5, 3, 9 sort to 3, 5, 9: asking for 9 gives card 5.
    return *std::prev(found);
}

}  // namespace ombrivo
