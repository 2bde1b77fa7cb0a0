#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/previous_session.h"
#include "support/case_label.h"

namespace ombrivo::test {
namespace {

// A list is written as the ids of its cards in list order; each card's name is its position, so
// a test can tell apart two cards with one id. -1 stands for a null entry.
struct PreviousCase {
    const char* label;
    std::vector<std::int64_t> ids;
    std::int64_t card_id;
    int expected_position;  // the list position of the previous card, -1 for none
};

class PreviousSession : public ::testing::TestWithParam<PreviousCase> {};

TEST_P(PreviousSession, IsTheCardJustBeforeInAscendingIdOrder) {
    std::vector<std::shared_ptr<SessionSetup>> sessions;
    for (std::size_t i = 0; i < GetParam().ids.size(); ++i) {
        if (GetParam().ids[i] < 0) {
            sessions.push_back(nullptr);
            continue;
        }
        auto card = std::make_shared<SessionSetup>();
        card->session_id = GetParam().ids[i];
        card->session_name = std::to_string(i);
        sessions.push_back(card);
    }
    const auto previous = find_previous_session(sessions, GetParam().card_id);
    if (GetParam().expected_position < 0) {
        EXPECT_EQ(previous, nullptr);
    } else {
        ASSERT_NE(previous, nullptr);
        EXPECT_EQ(previous, sessions[static_cast<std::size_t>(GetParam().expected_position)])
            << "the list's own card, not a copy";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviousSession,
    ::testing::Values(
        PreviousCase{"EmptyList", {}, 1, -1}, PreviousCase{"FirstCardHasNone", {1, 2, 3}, 1, -1},
        PreviousCase{"LastCard", {1, 2, 3}, 3, 1}, PreviousCase{"GapsInTheIds", {1, 2, 5}, 5, 1},
        PreviousCase{"UnorderedList", {5, 1, 3}, 5, 2},
        PreviousCase{"UnorderedListMiddle", {5, 1, 3}, 3, 1},
        PreviousCase{"IdNotInTheList", {1, 2, 3}, 4, -1}, PreviousCase{"OnlyCard", {7}, 7, -1},
        // Equal ids keep their list order, and the first card with the id counts:
        // the card before the first 2 is 1; the card before 3 is the second 2.
        PreviousCase{"EqualIdsFirstCounts", {1, 2, 2, 3}, 2, 0},
        PreviousCase{"EqualIdsKeepListOrder", {2, 3, 1, 2}, 3, 3},
        PreviousCase{"EqualIdsAtTheStart", {2, 2}, 2, -1},
        PreviousCase{"NullEntriesPassedOver", {1, -1, 3}, 3, 0},
        PreviousCase{"IdZero", {1, 0}, 1, 1}),
    CaseLabel{});

}  // namespace
}  // namespace ombrivo::test
