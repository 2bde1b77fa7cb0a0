/*
 * Checks how a new session card is built from earlier ones. start_new_session copies the last card
 * and gives it its own identity, then seed_from_source replaces the technical groups with those of
 * a chosen source, turning that source's next values into the new card's current ones. The sample
 * cards mark texts with c for the current column and n for the next one, so an expected value
 * shows which column won. Further tables cover the merge rule on its own, the general data form
 * and the choice of a free session id.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "calc/session_preparation.h"
#include "support/case_label.h"
#include "support/fixed_clock.h"
#include "support/sample_cards.h"

namespace ombrivo::test {
namespace {

using Json = nlohmann::ordered_json;

// One row: how the source differs from marked_columns_card, and what the seeded card must show.
struct SeedCase {
    const char* label;
    // Runs on the source before seeding; an empty body leaves the sample card as it is.
    std::function<void(SessionSetup& source)> arrange;
    std::function<void(const SessionSetup& card)> check;
};

class SessionPreparationSeed : public ::testing::TestWithParam<SeedCase> {};

// Two different cards go in: the new card is copied from card 3 and then seeded from card 2. This
// order matters, since seeding works on a card that already holds the conditions and maintenance
// of the last session.
TEST_P(SessionPreparationSeed, SeedsTheTechnicalGroupsFromTheSource) {
    FixedClock clock{2026, 3, 7, 9, 5};
    SessionSetup source = marked_columns_card(2);
    GetParam().arrange(source);
    // Taken after arrange has run, so the final comparison detects changes made by the seeding and
    // not those made by the row itself.
    const SessionSetup source_before = source;
    const SessionSetup last = marked_columns_card(3);

    SessionSetup card = start_new_session(&last, 4);
    seed_from_source(card, source);

    GetParam().check(card);
    EXPECT_EQ(source, source_before) << "the source card must stay as it was";
}

const SeedCase SEED_CASES[] = {
    {"ForkNextFieldsWinEmptyOnesTakeCurrent", [](SessionSetup&) {},
     [](const SessionSetup& card) {
         const ForkSettings& fork = card.suspension.fork_current;
         EXPECT_EQ(fork.compression, "n14");
         // The next rebound is empty, so the current text survives; the choice is made per field,
         // not for the fork as a whole.
         EXPECT_EQ(fork.rebound, "c10");
         EXPECT_EQ(fork.spring_rate_left, "n10.0");
         EXPECT_EQ(fork.oil_density, "c7.5");
         EXPECT_EQ(fork.air_chamber, "n120");
         EXPECT_EQ(fork.stroke, "");
     }},
    {"ShockFieldsMergeOneByOne", [](SessionSetup&) {},
     [](const SessionSetup& card) {
         const ShockSettings& shock = card.suspension.shock_current;
         EXPECT_EQ(shock.compression, "c8");
         EXPECT_EQ(shock.rebound, "n16");
         EXPECT_EQ(shock.spring_rate, "n100");
     }},
    {"BumpersWholeFromNextWithItsEmptyRubbers", [](SessionSetup&) {},
     [](const SessionSetup& card) {
         // Bumpers are not merged rubber by rubber. One filled value in the next list is enough to
         // take the entire list, so its second, empty rubber stays empty and the current c10 and
         // c5 are dropped.
         EXPECT_EQ(card.suspension.shock_current.bumpers,
                   Json::array({bump_rubber("n12", "n6"), bump_rubber("", "")}));
     }},
    {"BlankNextBumpersKeepTheCurrentOnes",
     [](SessionSetup& s) { s.suspension.shock.bumpers = Json::array({bump_rubber("", "")}); },
     [](const SessionSetup& card) {
         EXPECT_EQ(card.suspension.shock_current.bumpers, Json::array({bump_rubber("c10", "c5")}));
     }},
    {"EmptyNextBumperListKeepsTheCurrentOnes",
     [](SessionSetup& s) { s.suspension.shock.bumpers = Json::array(); },
     [](const SessionSetup& card) {
         EXPECT_EQ(card.suspension.shock_current.bumpers, Json::array({bump_rubber("c10", "c5")}));
     }},
    {"RubberValueThatIsNoTextCountsAsFilled",
     [](SessionSetup& s) {
         // The height is a JSON number here, not a string. The test for emptiness must cope with
         // that type and treat it as a value, otherwise the list would lose to the current one.
         s.suspension.shock.bumpers = Json::array({{{"height", 12}}});
     },
     [](const SessionSetup& card) {
         EXPECT_EQ(card.suspension.shock_current.bumpers, Json::array({{{"height", 12}}}));
     }},
    {"GearsWholeFromNextWhenOneValueIsFilled",
     [](SessionSetup& s) {
         s.engine.gears = default_gears();
         // A single filled secondary makes the whole gear list win, and the pairs left empty are
         // not filled from the current column. Without this line the list counts as empty, as the
         // next row shows.
         s.engine.gears[3]["secondary"] = "n30";
     },
     [](const SessionSetup& card) {
         Json expected = default_gears();
         expected[3]["secondary"] = "n30";
         EXPECT_EQ(card.engine_current.gears, expected);
     }},
    {"AllEmptyNextGearsKeepTheCurrentOnes",
     [](SessionSetup& s) { s.engine.gears = default_gears(); },
     [](const SessionSetup& card) {
         EXPECT_EQ(card.engine_current.gears,
                   Json::array({gear_pair("c15", "c37"), gear_pair("c17", "c32")}));
     }},
    {"EngineTextsAndClutchMapFromNext", [](SessionSetup&) {},
     [](const SessionSetup& card) {
         EXPECT_EQ(card.engine_current.final_drive, "n16/43");
         EXPECT_EQ(card.engine_current.mapping, "n2");
         // The clutch map is replaced as a unit: the current springs value of 6 gives way to 7,
         // and stack arrives with it.
         EXPECT_EQ(card.engine_current.clutch_data,
                   Json({{"springs", 7}, {"stack", Json::array({2.5, 3.0})}}));
     }},
    {"EmptyNextClutchMapAndFinalDriveKeepTheCurrentOnes",
     [](SessionSetup& s) {
         s.engine.clutch_data = Json::object();
         s.engine.final_drive = "";
     },
     [](const SessionSetup& card) {
         EXPECT_EQ(card.engine_current.final_drive, "c15/43");
         EXPECT_EQ(card.engine_current.clutch_data, Json({{"springs", 6}}));
     }},
    {"NextColumnsStartEmpty", [](SessionSetup&) {},
     [](const SessionSetup& card) {
         EXPECT_EQ(card.suspension.fork, ForkSettings{});
         EXPECT_EQ(card.suspension.shock, ShockSettings{});
         EXPECT_EQ(card.engine, EngineSettings{});
         // A null JSON value also reports itself as empty, so is_object is what proves that the
         // cleared map is still an object.
         EXPECT_TRUE(card.engine.clutch_data.is_object() && card.engine.clutch_data.empty());
     }},
    {"NextShockLengthBecomesTheCurrentOne", [](SessionSetup&) {},
     [](const SessionSetup& card) {
         EXPECT_EQ(card.geometry.shock_length_current, "n300");
         EXPECT_EQ(card.geometry.shock_length, "");
     }},
    {"EmptyNextShockLengthKeepsTheCurrentOne",
     [](SessionSetup& s) { s.geometry.shock_length = ""; },
     [](const SessionSetup& card) {
         EXPECT_EQ(card.geometry.shock_length_current, "c298");
         EXPECT_EQ(card.geometry.shock_length, "");
     }},
    {"ForkHeightIsNotCarriedOverTheRestOfTheGeometryIs", [](SessionSetup&) {},
     [](const SessionSetup& card) {
         // Of the geometry texts checked here, this one is blanked, while wheelbase and
         // chain_links pass through unchanged.
         EXPECT_EQ(card.geometry.fork_height, "");
         EXPECT_EQ(card.geometry.wheelbase, "1430");
         EXPECT_EQ(card.geometry.chain_links, "118");
     }},
    {"TyresAreUsedWithPostDepthsMovedToPre", [](SessionSetup&) {},
     [](const SessionSetup& card) {
         for (const TyreDetails* tyre : {&card.tyres.front, &card.tyres.rear}) {
             // The field holds a word rather than a flag, so the comparison is with the exact
             // text.
             EXPECT_EQ(tyre->is_new, "Usata");
             EXPECT_EQ(tyre->wear_left_post, "");
             EXPECT_EQ(tyre->wear_right_post, "");
             EXPECT_EQ(tyre->laps, "12");
             EXPECT_EQ(tyre->brand, "Pirelli");
         }
         // The depths measured after the source session become the starting depths of the new one,
         // and the post fields are cleared for fresh readings.
         EXPECT_EQ(card.tyres.front.wear_left_pre, "3.9");
         EXPECT_EQ(card.tyres.front.wear_right_pre, "3.8");
         EXPECT_EQ(card.tyres.rear.wear_left_pre, "5.1");
         EXPECT_EQ(card.tyres.rear.wear_right_pre, "5.0");
         EXPECT_EQ(card.tyres.rear.compound, "SC0");
         EXPECT_EQ(card.tyres.rear.pressure_hot, "1.7");
         EXPECT_EQ(card.tyres.rear.warmer_temp, "90");
     }},
    {"EmptyPostDepthsEmptyThePreDepths",
     [](SessionSetup& s) {
         s.tyres.front.wear_left_post = "";
         s.tyres.front.wear_right_post = "";
     },
     [](const SessionSetup& card) {
         // There is no fallback in this move: an empty post depth overwrites the old pre depth,
         // unlike the next-over-current rule used for the suspension and engine.
         EXPECT_EQ(card.tyres.front.wear_left_pre, "");
         EXPECT_EQ(card.tyres.front.wear_right_pre, "");
     }},
    {"ConditionsMaintenanceAndGeneralDataStayThoseOfTheLastSession",
     [](SessionSetup& s) {
         // Both changes are made on the source only, so either value turning up on the card would
         // mean that seeding had touched data belonging to the last session.
         s.weather = "Pioggia";
         s.maintenance.laps_run = "99";
     },
     [](const SessionSetup& card) {
         EXPECT_EQ(card.session_id, 4);
         EXPECT_EQ(card.session_name, "Sessione 4");
         EXPECT_EQ(card.weather, "Nuvoloso");
         // Card 3 carries 23 and card 2 carries 22, so this text also tells which card it came
         // from.
         EXPECT_EQ(card.air_temp, "23");
         EXPECT_EQ(card.maintenance, marked_columns_card(3).maintenance);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SessionPreparationSeed, ::testing::ValuesIn(SEED_CASES),
                         CaseLabel{});

TEST(SessionPreparation, NewSessionCopiesTheLastCardWithItsOwnIdentity) {
    // The clock has to exist before the card is created, because date_time is stamped from it. The
    // five numbers give 2026-03-07 09:05, with month, day, hour and minute padded to two digits.
    FixedClock clock{2026, 3, 7, 9, 5};
    SessionSetup last = marked_columns_card(3);
    const SessionSetup card = start_new_session(&last, 4);

    EXPECT_EQ(card.session_id, 4);
    EXPECT_EQ(card.session_name, "Sessione 4");
    EXPECT_EQ(card.date_time, "2026-03-07 09:05");
    EXPECT_EQ(card.best_lap_time, "");
    EXPECT_EQ(card.notes, "");
    EXPECT_EQ(card.weather, last.weather);
    EXPECT_EQ(card.barometric_pressure, last.barometric_pressure);
    EXPECT_EQ(card.track_condition, last.track_condition);
    EXPECT_EQ(card.maintenance, last.maintenance);
    EXPECT_EQ(card.suspension, last.suspension);

    // Changes nested JSON values in the original after the copy. The expected engine is then built
    // afresh, because last can no longer serve as the reference.
    last.engine.gears[0]["primary"] = "changed";
    last.engine.clutch_data["springs"] = 1;
    EXPECT_EQ(card.engine, marked_columns_card(3).engine)
        << "the copy shares nothing with its source";
}

TEST(SessionPreparation, NewSessionWithoutLastIsADefaultCard) {
    FixedClock clock{2026, 3, 7, 9, 5};
    const SessionSetup card = start_new_session(nullptr, 1);

    // The id is left at its default here, so the comparison with a card created under id 1 also
    // requires that default to be 1.
    SessionSetup expected;
    expected.session_name = "Sessione 1";
    expected.date_time = "2026-03-07 09:05";
    EXPECT_EQ(card, expected);
}

TEST(SessionPreparation, SeedingAgainFromAnotherSourceReplacesTheGroups) {
    FixedClock clock{2026, 3, 7, 9, 5};
    const SessionSetup older = marked_columns_card(1);
    SessionSetup newer = marked_columns_card(2);
    // Makes the two sources differ in one fork text, so a value left over from the first seeding
    // would show up after the second.
    newer.suspension.fork.compression = "newer";
    SessionSetup card = start_new_session(&newer, 3);

    seed_from_source(card, newer);
    seed_from_source(card, older);
    EXPECT_EQ(card.suspension.fork_current.compression, "n14");
    EXPECT_EQ(card.air_temp, "22") << "conditions stay those of the copied card";

    // Source and target are the same object here, so a value must be read before its field is
    // cleared. The next shock length is already empty at this point, which is why the current n300
    // has to survive.
    seed_from_source(card, card);  // a card may seed itself
    EXPECT_EQ(card.geometry.shock_length_current, "n300");
}

struct MergeCase {
    const char* label;
    ForkSettings curr;
    ForkSettings next;
    ForkSettings expected;
};

// Sets two texts and leaves the other fields at their defaults, so the merge rows also compare
// those untouched fields.
ForkSettings fork_of(std::string compression, std::string rebound) {
    ForkSettings fork;
    fork.compression = std::move(compression);
    fork.rebound = std::move(rebound);
    return fork;
}

class SessionPreparationMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SessionPreparationMerge, TakesEachTextFromNextWhereFilled) {
    EXPECT_EQ(merge_objects(GetParam().curr, GetParam().next), GetParam().expected);
}

// Only a zero-length text counts as unfilled. In the last row a single space replaces 1, while the
// empty rebound lets 2 through.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionPreparationMerge,
    ::testing::Values(MergeCase{"BothEmpty", {}, {}, {}},
                      MergeCase{"OnlyCurrent", fork_of("1", "2"), {}, fork_of("1", "2")},
                      MergeCase{"OnlyNext", {}, fork_of("3", "4"), fork_of("3", "4")},
                      MergeCase{"Mixed", fork_of("1", "2"), fork_of("", "4"), fork_of("1", "4")},
                      MergeCase{"BlankIsFilled", fork_of("1", "2"), fork_of(" ", ""),
                                fork_of(" ", "2")}),
    CaseLabel{});

struct SpecsCase {
    const char* label;
    GeneralSpecs specs;
    std::string expected_name;
};

class SessionPreparationSpecs : public ::testing::TestWithParam<SpecsCase> {};

TEST_P(SessionPreparationSpecs, WritesTheFormWithTheNameFallback) {
    SessionSetup card = marked_columns_card(3);
    // Differs from the sample's own number, so the fallback name must be built from the id the
    // card has now.
    card.session_id = 7;
    apply_general_specs(card, GetParam().specs);
    EXPECT_EQ(card.session_name, GetParam().expected_name);
    // Empty form fields overwrite too: the row with six empty texts expects blank conditions, and
    // only the name has a fallback. Typed text is kept as it is, including the blanks around
    // Nebbia.
    EXPECT_EQ(card.weather, GetParam().specs.weather);
    EXPECT_EQ(card.air_temp, GetParam().specs.air_temp);
    EXPECT_EQ(card.track_temp, GetParam().specs.track_temp);
    EXPECT_EQ(card.barometric_pressure, GetParam().specs.barometric_pressure);
    EXPECT_EQ(card.track_condition, GetParam().specs.track_condition);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionPreparationSpecs,
    ::testing::Values(
        SpecsCase{"NameAsGiven", {"Gara 1", "Soleggiato", "25", "38", "1013", "Umido"}, "Gara 1"},
        SpecsCase{"EmptyNameFallsBackToTheId", {"", "", "", "", "", ""}, "Sessione 7"},
        SpecsCase{
            "TypedWeatherAndConditionAreKept", {"Q1", " Nebbia ", "", "", "", "Ghiaccio"}, "Q1"}),
    CaseLabel{});

struct NextIdCase {
    const char* label;
    std::vector<std::int64_t> loaded;
    std::set<std::int64_t> files;
    std::optional<std::int64_t> expected;
};

class SessionPreparationNextId : public ::testing::TestWithParam<NextIdCase> {};

// The search starts one above the highest loaded id, or at 1 when nothing is loaded, and moves up
// while the callback reports a file. With 1, 2 and 5 loaded and files 6 and 7 present, it passes 6
// and 7 and returns 8.
TEST_P(SessionPreparationNextId, NeverNamesAnExistingFile) {
    const auto& files = GetParam().files;
    EXPECT_EQ(next_session_id(GetParam().loaded,
                              [&files](std::int64_t id) { return files.count(id) > 0; }),
              GetParam().expected);
}

// Used for the end of the range: with this id loaded, or with its file present and the id below it
// loaded, no higher id is left, and the result must be empty instead of wrapping round.
constexpr std::int64_t MAX_ID = std::numeric_limits<std::int64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionPreparationNextId,
    ::testing::Values(NextIdCase{"EmptyArchive", {}, {}, 1},
                      NextIdCase{"HighestPlusOne", {1, 2, 5}, {1, 2, 5}, 6},
                      NextIdCase{"UnreadableFilesKeepTheirIds", {1, 2, 5}, {1, 2, 5, 6, 7}, 8},
                      NextIdCase{"UnreadableFirstSession", {}, {1}, 2},
                      NextIdCase{"GapsBelowAreNotReused", {3}, {1, 3}, 4},
                      NextIdCase{"NegativeIds", {-5}, {}, -4},
                      NextIdCase{"NoIdAboveTheHighest", {MAX_ID}, {}, std::nullopt},
                      NextIdCase{"FilesUpToTheLastId", {MAX_ID - 1}, {MAX_ID}, std::nullopt}),
    CaseLabel{});

}  // namespace
}  // namespace ombrivo::test
