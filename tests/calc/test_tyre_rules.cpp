/*
 * Checks the tables of tyres on offer for each wheel size, the default choices, and the functions
 * that turn both into dialog entries and summary texts. The tables are flattened into lines of
 * text and compared whole, so a missing, added or moved entry fails and shows up readably. The
 * later tests start from the brands of one wheel size, pass them with the ticked brands to
 * tyre_blocks, and check the names, keys and order that come back. The last table compares the
 * shortened label of a selection with its stored form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/tyre_rules.h"
#include "support/case_label.h"

namespace ombrivo {
namespace {

// One line per size: "wheel | brand | size | compounds", in table order.
std::vector<std::string> flatten(std::span<const WheelTyres> table) {
    std::vector<std::string> lines;
    for (const WheelTyres& wheel : table) {
        for (const TyreBrand& brand : wheel.brands) {
            for (const TyreSize& size : brand.sizes) {
                // The line ends in a bar without a blank; each compound then brings its own
                // leading blank, so no line has one at its end.
                std::string line = std::string(wheel.wheel_size) + " | " +
                                   std::string(brand.brand) + " | " + std::string(size.name) + " |";
                for (const std::string_view compound : size.compounds) {
                    line += " " + std::string(compound);
                }
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// The wheel size is only a prefix here. If the 10- and 12-inch tables ever differ, this shared
// list no longer fits both.
std::vector<std::string> small_front(const std::string& wheel) {
    return {
        wheel + " | PMT | Slick 90/85 | SS S M H",  wheel + " | PMT | Slick 90/90 | SS S M H",
        wheel + " | PMT | Slick 100/85 | SS S M H", wheel + " | PMT | Slick 100/90 | SS S M H",
        wheel + " | PMT | Rain 90/90 | Rain",       wheel + " | PMT | Rain 100/85 | Rain",
        wheel + " | Pirelli | Slick 100/80 | SC1",  wheel + " | Pirelli | Rain 100/80 | SCR1",
    };
}

// The order is that of the table, not a sorted one: 120/80 stands before 110/80.
std::vector<std::string> small_rear(const std::string& wheel) {
    return {
        wheel + " | PMT | Slick 120/80 | R SS S M", wheel + " | PMT | Slick 110/80 | R SS S M",
        wheel + " | PMT | Rain 120/80 | Rain",      wheel + " | Pirelli | Slick 120/80 | SC1",
        wheel + " | Pirelli | Rain 120/80 | SCR1",
    };
}

// The 10- and 12-inch lines (the same content) followed by the 17-inch ones.
std::vector<std::string> all_wheels(std::vector<std::string> (*small)(const std::string&),
                                    std::initializer_list<const char*> seventeen) {
    // The function passed in is called once for each small size, so both expected blocks come from
    // one list and differ only in their prefix.
    std::vector<std::string> lines = small("10");
    for (const std::string& line : small("12")) {
        lines.push_back(line);
    }
    lines.insert(lines.end(), seventeen.begin(), seventeen.end());
    return lines;
}

// Two blocks of 8 small sizes and 13 lines for 17 inches make 29 lines in all.
TEST(TyreRules, FrontTableHoldsEverySizeInOrder) {
    const auto expected =
        all_wheels(small_front, {
                                    "17 | Pirelli | Diablo Superbike NHS 100/70 | SC1 SC2",
                                    "17 | Pirelli | Diablo Superbike NHS 110/70 | SC1 SC2",
                                    "17 | Pirelli | Diablo Superbike NHS 120/70 | SC1 SC2 SC3",
                                    "17 | Pirelli | Diablo Superbike NHS 125/70 | SC1 SC2 SC3",
                                    "17 | Pirelli | Diablo Rain NHS 100/70 | SCR1 SCR2",
                                    "17 | Pirelli | Diablo Rain NHS 110/70 | SCR1 SCR2",
                                    "17 | Pirelli | Diablo Rain NHS 120/70 | SCR1 SCR2",
                                    "17 | Dunlop | KR106 Slick 90/80 | MS1 MS2 MS3 MS4",
                                    "17 | Dunlop | KR106 Slick 120/70 | MS1 MS2 MS3 MS4",
                                    "17 | Dunlop | KR106 Slick 125/80 | MS1 MS2 MS3 MS4",
                                    "17 | Dunlop | KR109 Slick 125/80 | MS1 MS2 MS3 MS4",
                                    "17 | Dunlop | GP Racer Slick D212 120/70 | M E",
                                    "17 | Dunlop | KR191 Rain 120/70 | W1 W2",
                                });
    EXPECT_EQ(flatten(TYRE_STRUCTURE_FRONT), expected);
}

// Two blocks of 5 small sizes and 18 lines for 17 inches make 28 lines in all.
TEST(TyreRules, RearTableHoldsEverySizeInOrder) {
    const auto expected =
        all_wheels(small_rear, {
                                   "17 | Pirelli | Diablo Superbike NHS 120/70 | SC1 SC2",
                                   "17 | Pirelli | Diablo Superbike NHS 140/70 | SC1 SC2",
                                   "17 | Pirelli | Diablo Superbike NHS 180/60 | SCX SC0 SC1 SC2",
                                   "17 | Pirelli | Diablo Superbike NHS 190/60 | SCX SC0 SC1 SC2",
                                   "17 | Pirelli | Diablo Superbike NHS 200/65 | SCX SC0 SC1 SC2",
                                   "17 | Pirelli | Diablo Rain NHS 125/70 | SCR1 SCR2",
                                   "17 | Pirelli | Diablo Rain NHS 140/70 | SCR1 SCR2",
                                   "17 | Pirelli | Diablo Rain NHS 190/60 | SCR1 SCR2",
                                   "17 | Pirelli | Diablo Rain NHS 200/60 | SCR1 SCR2",
                                   "17 | Dunlop | KR108 Slick 115/75 | MS0 MS1 MS2 MS3 MS4",
                                   "17 | Dunlop | KR108 Slick 180/55 | MS0 MS1 MS2 MS3 MS4",
                                   "17 | Dunlop | KR108 Slick 195/65 | MS0 MS1 MS2 MS3 MS4",
                                   "17 | Dunlop | KR108 Slick 200/70 | MS0 MS1 MS2 MS3 MS4",
                                   "17 | Dunlop | KR108 Slick 205/60 | MS0 MS1 MS2 MS3 MS4",
                                   "17 | Dunlop | GP Racer Slick D212 190/55 | M E",
                                   "17 | Dunlop | GP Racer Slick D212 200/55 | M E",
                                   "17 | Dunlop | KR393 Rain 190/55 | W1 W2",
                                   "17 | Dunlop | KR393 Rain 200/60 | W1 W2",
                               });
    EXPECT_EQ(flatten(TYRE_STRUCTURE_REAR), expected);
}

TEST(TyreRules, DefaultsHoldOneBareNamePerList) {
    using S = TyreSelection;
    // The default names carry no brand in front, unlike the keys that tyre_blocks gives: "SS"
    // here, but "PMT SS" as a key. Code that matches a selection against keys has to allow for
    // this.
    EXPECT_EQ(default_selection(DEFAULT_FRONT_SELECTION, "10"),
              (S{{"PMT"}, {"Slick 90/85"}, {"SS"}}));
    EXPECT_EQ(default_selection(DEFAULT_FRONT_SELECTION, "12"),
              (S{{"PMT"}, {"Slick 100/90"}, {"SS"}}));
    EXPECT_EQ(default_selection(DEFAULT_FRONT_SELECTION, "17"),
              (S{{"Pirelli"}, {"Slick 120/70"}, {"SC1"}}));
    EXPECT_EQ(default_selection(DEFAULT_REAR_SELECTION, "10"),
              (S{{"PMT"}, {"Slick 120/80"}, {"R"}}));
    EXPECT_EQ(default_selection(DEFAULT_REAR_SELECTION, "12"),
              (S{{"PMT"}, {"Slick 120/80"}, {"R"}}));
    EXPECT_EQ(default_selection(DEFAULT_REAR_SELECTION, "17"),
              (S{{"Pirelli"}, {"Slick 180/55"}, {"SC1"}}));
    // The wheel size must match exactly: with a blank after the 17 nothing is found, and the
    // result is a selection with three empty lists, not an error.
    EXPECT_EQ(default_selection(DEFAULT_FRONT_SELECTION, "17 "), S{});
}

TEST(TyreRules, UnknownWheelSizeHasNoBrands) {
    // An unknown or empty size gives an empty range, so callers can loop over the result without a
    // check of their own.
    EXPECT_TRUE(tyre_structure_for(TYRE_STRUCTURE_FRONT, "16").empty());
    EXPECT_TRUE(tyre_structure_for(TYRE_STRUCTURE_REAR, "").empty());
    EXPECT_EQ(tyre_structure_for(TYRE_STRUCTURE_REAR, "12").size(), 2u);
}

TEST(TyreRules, BrandsSortByCharacterCode) {
    // Capitals come before small letters in character codes, so the M of "PMT" puts it before the
    // i of "Pirelli"; an order that ignores case would swap them.
    EXPECT_EQ(sorted_brands(tyre_structure_for(TYRE_STRUCTURE_FRONT, "10")),
              (std::vector<std::string>{"PMT", "Pirelli"}));
    // In the table Pirelli stands before Dunlop for this size, so the result shows real sorting
    // and not just the table's order.
    EXPECT_EQ(sorted_brands(tyre_structure_for(TYRE_STRUCTURE_FRONT, "17")),
              (std::vector<std::string>{"Dunlop", "Pirelli"}));
}

struct CompoundOrderCase {
    std::string label;
    // Chooses the table: true for the front wheel, false for the rear one.
    bool front;
    std::string wheel;
    std::string brand;
    std::vector<std::string> compounds;
};

class TyreRulesCompoundOrder : public testing::TestWithParam<CompoundOrderCase> {};

TEST_P(TyreRulesCompoundOrder, FollowsFirstAppearanceAmongTheSizes) {
    const CompoundOrderCase& c = GetParam();
    const auto structure =
        tyre_structure_for(c.front ? TYRE_STRUCTURE_FRONT : TYRE_STRUCTURE_REAR, c.wheel);
    // With a single ticked brand there is exactly one block, whose compounds are gathered from all
    // sizes of that brand.
    const auto blocks = tyre_blocks(structure, {c.brand});
    ASSERT_EQ(blocks.size(), 1u);
    std::vector<std::string> names;
    for (const TyreChoice& choice : blocks[0].compounds) {
        names.push_back(choice.name);
        // The brand in front keeps keys apart when two brands offer the same name: both PMT and
        // Dunlop have a compound "M".
        EXPECT_EQ(choice.key, c.brand + " " + choice.name);
    }
    EXPECT_EQ(names, c.compounds);
}

// A compound is listed once, where it first appears. For the rear 17-inch Pirelli the 120/70 size
// gives SC1 and SC2; the 180/60 size then lists SCX SC0 SC1 SC2 and adds only the first two, so
// the result is SC1 SC2 SCX SC0 before the rain compounds. Putting a size elsewhere in the table
// can therefore change this order.
INSTANTIATE_TEST_SUITE_P(
    Table, TyreRulesCompoundOrder,
    testing::Values(
        CompoundOrderCase{"front_10_pmt", true, "10", "PMT", {"SS", "S", "M", "H", "Rain"}},
        CompoundOrderCase{"front_12_pirelli", true, "12", "Pirelli", {"SC1", "SCR1"}},
        CompoundOrderCase{"front_17_dunlop",
                          true,
                          "17",
                          "Dunlop",
                          {"MS1", "MS2", "MS3", "MS4", "M", "E", "W1", "W2"}},
        CompoundOrderCase{
            "front_17_pirelli", true, "17", "Pirelli", {"SC1", "SC2", "SC3", "SCR1", "SCR2"}},
        CompoundOrderCase{"rear_12_pmt", false, "12", "PMT", {"R", "SS", "S", "M", "Rain"}},
        CompoundOrderCase{"rear_10_pirelli", false, "10", "Pirelli", {"SC1", "SCR1"}},
        CompoundOrderCase{"rear_17_dunlop",
                          false,
                          "17",
                          "Dunlop",
                          {"MS0", "MS1", "MS2", "MS3", "MS4", "M", "E", "W1", "W2"}},
        CompoundOrderCase{"rear_17_pirelli",
                          false,
                          "17",
                          "Pirelli",
                          {"SC1", "SC2", "SCX", "SC0", "SCR1", "SCR2"}}),
    test::CaseLabel{});

TEST(TyreRules, BlocksFollowTheTickedBrandsAndSkipUnknownOnes) {
    const auto structure = tyre_structure_for(TYRE_STRUCTURE_FRONT, "17");
    // The ticks are given against the table's order, which has Pirelli first, so the result shows
    // that the ticks decide. "Michelin" is not in the table and is left out without an error or an
    // empty block.
    const auto blocks = tyre_blocks(structure, {"Dunlop", "Michelin", "Pirelli"});
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].brand, "Dunlop");
    EXPECT_EQ(blocks[1].brand, "Pirelli");
    // Four slick sizes and three rain sizes; index 2 is the third slick and index 6 the last rain
    // tyre.
    ASSERT_EQ(blocks[1].sizes.size(), 7u);
    EXPECT_EQ(blocks[1].sizes[2].key, "Pirelli Diablo Superbike NHS 120/70");
    EXPECT_EQ(blocks[1].sizes[2].name, "Diablo Superbike NHS 120/70");
    EXPECT_EQ(blocks[1].sizes[6].name, "Diablo Rain NHS 120/70");
    EXPECT_EQ(block_heading("Pirelli"), "=== Pirelli ===");

    // A brand that is known but has no sizes gives no block either, so a heading never stands over
    // an empty list.
    constexpr TyreBrand no_sizes[] = {{"Empty", {}}};
    EXPECT_TRUE(tyre_blocks(no_sizes, {"Empty"}).empty());
}

struct SummaryCase {
    std::string label;
    TyreSelection selection;
    std::string shown;   // the form's label
    std::string stored;  // the profile's summary
};

class TyreRulesSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(TyreRulesSummary, LabelAndStoredSummary) {
    // The label marks an empty list with "-" and is cut when it gets too long.
    EXPECT_EQ(selection_label(GetParam().selection), GetParam().shown);
    // The stored text is not cut and has no "-". Separators at either end fall away, so sizes
    // alone give just "Slick", but an empty list between two filled ones stays visible as "Pirelli
    // |  | Pirelli SC1".
    EXPECT_EQ(stored_summary(GetParam().selection), GetParam().stored);
}

// A label may have 40 characters. The row with exactly 40 stays whole; with one more, the first 37
// are kept and three dots added, which makes 40 again. Several names in one list are joined by a
// comma and a blank. In the last rows the accented letters take two bytes each in UTF-8, so a cut
// by bytes would shorten the text too early and could split a letter.
INSTANTIATE_TEST_SUITE_P(
    Table, TyreRulesSummary,
    testing::Values(SummaryCase{"defaults_17",
                                {{"Pirelli"}, {"Slick 120/70"}, {"SC1"}},
                                "Pirelli | Slick 120/70 | SC1",
                                "Pirelli | Slick 120/70 | SC1"},
                    SummaryCase{"nothing", {}, "- | - | -", ""},
                    SummaryCase{"brand_only", {{"Pirelli"}, {}, {}}, "Pirelli | - | -", "Pirelli"},
                    SummaryCase{"no_sizes",
                                {{"Pirelli"}, {}, {"Pirelli SC1"}},
                                "Pirelli | - | Pirelli SC1",
                                "Pirelli |  | Pirelli SC1"},
                    SummaryCase{"sizes_only", {{}, {"Slick"}, {}}, "- | Slick | -", "Slick"},
                    SummaryCase{"lists_joined",
                                {{"Dunlop", "Pirelli"}, {}, {"SC1"}},
                                "Dunlop, Pirelli | - | SC1",
                                "Dunlop, Pirelli |  | SC1"},
                    SummaryCase{"exactly_forty",
                                {{"Pirelli"}, {"Slick 120/70 abcdefghijk"}, {"SC1"}},
                                "Pirelli | Slick 120/70 abcdefghijk | SC1",
                                "Pirelli | Slick 120/70 abcdefghijk | SC1"},
                    SummaryCase{"forty_one",
                                {{"Pirelli"}, {"Slick 120/70 abcdefghijkl"}, {"SC1"}},
                                "Pirelli | Slick 120/70 abcdefghijkl |...",
                                "Pirelli | Slick 120/70 abcdefghijkl | SC1"},
                    SummaryCase{
                        "dialog_keys",
                        {{"Pirelli"}, {"Pirelli Diablo Superbike NHS 120/70"}, {"Pirelli SC1"}},
                        "Pirelli | Pirelli Diablo Superbike NH...",
                        "Pirelli | Pirelli Diablo Superbike NHS 120/70 | Pirelli SC1"},
                    // Characters, not bytes: 40 characters of which some take two bytes stay whole.
                    SummaryCase{"counts_characters",
                                {{"Pirellì"}, {"Slìck 120/70 abcdefghijk"}, {"SC1"}},
                                "Pirellì | Slìck 120/70 abcdefghijk | SC1",
                                "Pirellì | Slìck 120/70 abcdefghijk | SC1"},
                    SummaryCase{"cuts_on_a_character",
                                {{"èèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèè"}, {}, {}},
                                "èèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèè...",
                                "èèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèè"}),
    test::CaseLabel{});

}  // namespace
}  // namespace ombrivo
