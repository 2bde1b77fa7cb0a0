/*
 * Checks the tyre wear calculation, its rain and tread rules, and the lookup of depths from an
 * earlier session. The wear table sends raw texts through calc_tyre_wear and compares the results
 * as formatted text, so rounding and the dash for a missing value are tested along with the
 * arithmetic. The rain and tread tables call the helper rules directly. The lookup tests share a
 * list of sessions that GoogleTest builds afresh for each test, so a test may change it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/numbers.h"
#include "calc/tyre_wear.h"
#include "support/case_label.h"
#include "support/sample_cards.h"

namespace ombrivo {
namespace {

using test::CaseLabel;

// A value as the tab shows it: fixed decimals, or "-" when there is none.
std::string shown(const std::optional<double>& value, int decimals) {
    return value ? format_fixed(*value, decimals) : "-";
}

// Laps are cut to their whole part, not rounded: 2.6 / 0.075 = 34.67 laps read "34".
std::string shown_laps(const std::optional<double>& laps) {
    return laps ? format_whole_part(*laps) : "-";
}

struct WearCase {
    const char* label;
    TyreWearInput input;
    WearStatus status;
    std::string average_left;   // three decimals
    std::string average_right;  // three decimals
    std::string drop;           // whole part
    std::string end;            // whole part
    std::string grip;           // one decimal
};

class TyreWear : public testing::TestWithParam<WearCase> {};

TEST_P(TyreWear, GivesAveragesLapsLeftAndGrip) {
    const WearCase& c = GetParam();
    const TyreWearResult result = calc_tyre_wear(c.input);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(shown(result.average_left, 3), c.average_left);
    EXPECT_EQ(shown(result.average_right, 3), c.average_right);
    EXPECT_EQ(shown_laps(result.laps_to_drop), c.drop);
    EXPECT_EQ(shown_laps(result.laps_to_end), c.end);
    // Grip is a plain number with no empty state, so it is compared only when the status is
    // computed; the rain and no-laps rows leave their grip column blank.
    if (c.status == WearStatus::computed) {
        EXPECT_EQ(format_fixed(result.grip, 1), c.grip);
    }
}

// Measurements go in as text because reading them is part of the test, as with the comma in "2,0".
// The axle defaults to front, so rear rows must pass false.
TyreWearInput tyre(const char* laps, const char* pre_l, const char* pre_r, const char* post_l,
                   const char* post_r, const char* brand, const char* size, const char* compound,
                   bool is_front = true) {
    return {laps, pre_l, pre_r, post_l, post_r, brand, size, compound, is_front};
}

constexpr const char* PIRELLI_FRONT_SIZE = "Pirelli Diablo Superbike NHS 120/70";
constexpr auto OK = WearStatus::computed;
constexpr auto NO_LAPS = WearStatus::no_laps;
constexpr auto RAIN = WearStatus::rain;

INSTANTIATE_TEST_SUITE_P(
    Cases, TyreWear,
    testing::Values(
        WearCase{
            "PirelliFrontWithCommaDepth",
            tyre("10", "2.5", "2.5", "2,0", "2.1", "Pirelli", PIRELLI_FRONT_SIZE, "Pirelli SC1"),
            OK, "0.050", "0.040", "16", "40", "80.0"},
        WearCase{"PirelliRearDeeperThresholds",
                 tyre("10", "2.5", "2.5", "2,0", "2.1", "Pirelli", PIRELLI_FRONT_SIZE,
                      "Pirelli SC1", false),
                 OK, "0.050", "0.040", "0", "40", "50.0"},
        WearCase{"FractionalLaps", tyre("10.5", "2.5", "2.5", "2", "2", "Pirelli", "", ""), NO_LAPS,
                 "-", "-", "-", "-", ""},
        WearCase{"EmptyLaps", tyre(" ", "2.5", "2.5", "2", "2", "Pirelli", "", ""), NO_LAPS, "-",
                 "-", "-", "-", ""},
        WearCase{"ZeroLaps", tyre("0", "2.5", "2.5", "2", "2", "Pirelli", "", ""), NO_LAPS, "-",
                 "-", "-", "-", ""},
        WearCase{"NegativeLaps", tyre("-3", "2.5", "2.5", "2", "2", "Pirelli", "", ""), NO_LAPS,
                 "-", "-", "-", "-", ""},
        WearCase{"SignedLapsWithBlanks", tyre(" +10 ", "3", "3", "2", "2", "Acme", "", ""), OK,
                 "0.100", "0.100", "10", "20", "66.7"},
        WearCase{"NoDepths", tyre("10", "", "", "", "", "Pirelli", "", ""), OK, "-", "-", "-", "-",
                 "0.0"},
        WearCase{"LeftSideOnly", tyre("8", "3.2", "", "2.6", "", "PMT", "", "SS"), OK, "0.075", "-",
                 "14", "34", "81.2"},
        WearCase{"UnreadableDepthLeavesItsSide",
                 tyre("8", "abc", "3.2", "2.6", "2.6", "PMT", "", "SS"), OK, "-", "0.075", "14",
                 "34", "81.2"},
        WearCase{"PostDeeperThanPre", tyre("10", "3", "3", "3.5", "3.5", "Michelin", "", ""), OK,
                 "-0.050", "-0.050", "-", "-", "100.0"},
        WearCase{"KR108JustUnderTwelveLaps",
                 tyre("10", "4.0", "4.0", "3.0", "3.0", "Dunlop", "Dunlop KR108 Slick 200/70", "",
                      false),
                 OK, "0.100", "0.100", "11", "30", "75.0"},
        WearCase{"RateAndTreadFromDifferentSides",
                 tyre("10", "3", "3", "2.5", "1.5", "Acme", "", ""), OK, "0.050", "0.150", "3",
                 "10", "50.0"},
        WearCase{"RateAtTheThresholdShowsNoLaps",
                 tyre("10", "3", "3", "2.99", "2.99", "Acme", "", ""), OK, "0.001", "0.001", "-",
                 "-", "99.7"},
        WearCase{"WornThroughGripIsZero", tyre("10", "3", "3", "-0.5", "0", "Acme", "", ""), OK,
                 "0.350", "0.300", "0", "0", "0.0"},
        WearCase{
            "RainCompoundKeepsAverages",
            tyre("10", "2.5", "2.5", "2.0", "2.1", "Pirelli", PIRELLI_FRONT_SIZE, "Pirelli SCR1"),
            RAIN, "0.050", "0.040", "-", "-", ""},
        WearCase{"PmtRIsRain", tyre("10", "3", "3", "2", "2", "PMT", "", "R"), RAIN, "0.100",
                 "0.100", "-", "-", ""}),
    CaseLabel{});

struct RainTyreCase {
    const char* label;
    const char* brand;
    const char* compound;
    bool rain;
};

class WearRainTyre : public testing::TestWithParam<RainTyreCase> {};

// A lone R means rain just for PMT, and must be the whole compound text in either letter case: "r"
// passes, "r " and "PMT R" do not. The brand may be longer, as in "pmt racing". The word rain
// counts in the compound but not in the brand.
TEST_P(WearRainTyre, UsesTheCalculatorsOwnNarrowTest) {
    EXPECT_EQ(is_wear_rain_tyre(GetParam().brand, GetParam().compound), GetParam().rain);
}

INSTANTIATE_TEST_SUITE_P(Cases, WearRainTyre,
                         testing::Values(RainTyreCase{"PmtR", "PMT", "R", true},
                                         RainTyreCase{"PmtLowerR", "pmt racing", "r", true},
                                         RainTyreCase{"PmtRWithMakeName", "PMT", "PMT R", false},
                                         RainTyreCase{"PmtRWithBlank", "PMT", "r ", false},
                                         RainTyreCase{"OtherMakeR", "Dunlop", "R", false},
                                         RainTyreCase{"Scr", "Pirelli", "Pirelli SCR2", true},
                                         RainTyreCase{"W1", "Dunlop", "w1", true},
                                         RainTyreCase{"RainWord", "Acme", "Full Rain", true},
                                         RainTyreCase{"WetOnly", "Acme", "Wet", false},
                                         RainTyreCase{"RainInBrandOnly", "Rain Tyres", "SC1",
                                                      false}),
                         CaseLabel{});

struct TreadCase {
    const char* label;
    const char* brand;
    const char* size;
    bool is_front;
    double drop;
    double new_depth;
    // Empty where no make or size rule matched; the thresholds still fall back to 1.0 and 3.0
    // then.
    std::optional<std::string> nominal;
};

class TreadRules : public testing::TestWithParam<TreadCase> {};

TEST_P(TreadRules, TakeTheFirstMatchingMake) {
    const TreadCase& c = GetParam();
    const WearThresholds thresholds = wear_thresholds(c.brand, c.size, c.is_front);
    EXPECT_EQ(thresholds.drop_depth, c.drop);
    EXPECT_EQ(thresholds.new_depth, c.new_depth);
    EXPECT_EQ(nominal_new_depth(c.brand, c.size, c.is_front), c.nominal);
}

// The order of the rules decides where two could match. PMT with a KR108 size gets 1.5 and 3.2,
// not the KR108's 1.8 and 4.0, and a rear Pirelli with a KR109 size gets 1.4 and 3.2, not 2.0 and
// 4.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreadRules,
    testing::Values(
        TreadCase{"PmtBeforeSize", "PMT", "KR108", true, 1.5, 3.2, "3.2"},
        TreadCase{"Kr108", "Dunlop", "Dunlop KR108 Slick 200/70", false, 1.8, 4.0, "4.0"},
        TreadCase{"Kr109", "Dunlop", "Dunlop KR109 Slick 125/80", true, 1.4, 3.2, "3.2"},
        TreadCase{"Kr106Unknown", "Dunlop", "Dunlop KR106 Slick 120/70", true, 1.0, 3.0,
                  std::nullopt},
        TreadCase{"PirelliFront", "PIRELLI", "120/70", true, 1.2, 2.5, "2.5"},
        TreadCase{"PirelliRear", "Pirelli", "200/65", false, 2.0, 4.0, "4.0"},
        TreadCase{"SizeBeforePirelli", "Pirelli", "KR109", false, 1.4, 3.2, "3.2"},
        TreadCase{"AnyOther", "Michelin", "", true, 1.0, 3.0, std::nullopt}),
    CaseLabel{});

class UsedTyre : public testing::Test {
  protected:
    std::optional<UsedTyreDepths> find(std::int64_t card_id, bool is_front,
                                       const char* compound = "Pirelli SC1") const {
        return find_used_tyre_depths(sessions, card_id, is_front, "Pirelli", "120/70", compound,
                                     match_lower);
    }

    // Card 2 holds the same tyre in other letter case, card 3 has no post depths to offer, and
    // card 4 is the one most tests ask for, whose own 1.0 must not come back.
    std::vector<SessionSetup> sessions{
        test::front_tyre_card(1, "Pirelli", "120/70", "Pirelli SC1", "1.9", "1.8"),
        test::front_tyre_card(2, "pirelli", "120/70", "PIRELLI sc1", "2.1", "2.0"),
        test::front_tyre_card(3, "Pirelli", "120/70", "Pirelli SC1", "", ""),
        test::front_tyre_card(4, "Pirelli", "120/70", "Pirelli SC1", "1.0", "1.0"),
    };
};

TEST_F(UsedTyre, TakesTheNewestOtherSessionWithPostDepths) {
    const auto depths = find(4, true);
    ASSERT_TRUE(depths);
    EXPECT_EQ(depths->left, "2.1");
    EXPECT_EQ(depths->right, "2.0");
}

TEST_F(UsedTyre, TakesOnlySessionsBeforeTheCard) {
    // Card 2 of 4: sessions 3 and 4 ran later, so only session 1 counts.
    auto depths = find(2, true);
    ASSERT_TRUE(depths);
    EXPECT_EQ(depths->left, "1.9");
    EXPECT_EQ(depths->right, "1.8");
    // Card 3: session 2 is the newest earlier one.
    depths = find(3, true);
    ASSERT_TRUE(depths);
    EXPECT_EQ(depths->left, "2.1");
    // A card with no earlier session changes nothing.
    EXPECT_FALSE(find(1, true));
}

// Card 2 now stands before card 1. Getting 2.1 shows that the id ranks the sessions; going by
// position, the last earlier entry would be card 1 with 1.9.
TEST_F(UsedTyre, WalksNewestFirstWhateverTheListOrder) {
    std::swap(sessions[0], sessions[1]);
    const auto depths = find(3, true);
    ASSERT_TRUE(depths);
    EXPECT_EQ(depths->left, "2.1");
}

// The blank left depth comes back as it is and is not filled from card 2, so both depths belong to
// one session.
TEST_F(UsedTyre, OnePostDepthIsEnough) {
    sessions[2].tyres.front.wear_left_post = "";
    sessions[2].tyres.front.wear_right_post = "1.7";
    const auto depths = find(4, true);
    ASSERT_TRUE(depths);
    EXPECT_EQ(depths->left, "");
    EXPECT_EQ(depths->right, "1.7");
}

// Letter case is ignored but blanks are not: one trailing blank already makes a different
// compound.
TEST_F(UsedTyre, NeedsTheSameTextsUntrimmedAndTheSameAxle) {
    EXPECT_FALSE(find(4, true, "Pirelli SC1 "));
    EXPECT_FALSE(find(4, true, "Pirelli SC2"));
    EXPECT_FALSE(find(4, false));
}

}  // namespace
}  // namespace ombrivo
