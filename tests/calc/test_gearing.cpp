/*
 * Checks the gearing calculations, from tooth counts typed as text to ratios, stored JSON,
 * simulated gear changes and chart data. Many groups are tables: a case struct carries a label,
 * inputs and the expected result, and one parameterised body runs each case. The shift cases share
 * the ratios of example_next_gears, while the chart tests start from a fresh example_chart and
 * alter a few fields, so a failure points at the change. Statuses are compared before the figures
 * that depend on them. The readout tests pass the hover data of a chart on to gear_readout and so
 * cover both steps together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "calc/gear_chart_data.h"
#include "calc/gearing.h"
#include "models/engine_settings.h"
#include "support/case_label.h"

namespace ombrivo {
namespace {

using test::CaseLabel;
using Json = nlohmann::ordered_json;

// Counts are held as text because blanks, a decimal comma and words are part of what is tested;
// shown is the exact text expected, dash included.
struct RatioCase {
    std::string label;
    std::string first;
    std::string second;
    std::string shown;
};

class RatioText : public testing::TestWithParam<RatioCase> {};

// A dash stands for a ratio that can't be worked out: a side that is empty or not a number, or a
// second count of zero. A first count of zero or below still divides, so 0 over 14 shows 0.000.
TEST_P(RatioText, DividesTheTwoCountsOrShowsADash) {
    EXPECT_EQ(ratio_text(GetParam().first, GetParam().second), GetParam().shown);
}

// 36 / 14 = 2.5714 shows as 2.571. The last case, 1 / 16 = 0.0625, is held exactly in binary, so
// it is a true tie between 0.062 and 0.063; rounding half up would give 0.063 and fail.
INSTANTIATE_TEST_SUITE_P(Cases, RatioText,
                         testing::Values(RatioCase{"gear", "36", "14", "2.571"},
                                         RatioCase{"final_drive", "15", "41", "0.366"},
                                         RatioCase{"decimal_comma", "14,5", "29", "0.500"},
                                         RatioCase{"blanks_around", " 36 ", "\t14", "2.571"},
                                         RatioCase{"zero_second", "36", "0", "-"},
                                         RatioCase{"zero_first_still_a_ratio", "0", "14", "0.000"},
                                         RatioCase{"negative_first_still_a_ratio", "-36", "14",
                                                   "-2.571"},
                                         RatioCase{"empty_first", "", "14", "-"},
                                         RatioCase{"empty_second", "15", "", "-"},
                                         RatioCase{"not_a_number", "36a", "14", "-"},
                                         RatioCase{"tie_rounds_to_even", "1", "16", "0.062"}),
                         CaseLabel{});

// An unset pinion means that the stored text gives no split at all, which differs from an empty
// pinion: "/41" does split, into an empty text and 41. The crown isn't compared when the pinion is
// unset.
struct FinalDriveCase {
    std::string label;
    std::string stored;
    std::optional<std::string> pinion;  // none: not shown
    std::string crown;
};

class SplitFinalDrive : public testing::TestWithParam<FinalDriveCase> {};

TEST_P(SplitFinalDrive, GivesTheTrimmedPiecesAroundTheFirstSlash) {
    const std::optional<ToothCounts> teeth = split_final_drive(GetParam().stored);
    // Stops the test on a mismatch, since the lines below dereference the expected pinion, which
    // has no value in the cases without a slash.
    ASSERT_EQ(teeth.has_value(), GetParam().pinion.has_value());
    if (teeth) {
        EXPECT_EQ(teeth->first, *GetParam().pinion);
        EXPECT_EQ(teeth->second, GetParam().crown);
    }
}

// A second slash ends the crown, so 15/41/99 gives 15 and 41. A lone slash is still a split, into
// two empty pieces, whereas 1541 gives none.
INSTANTIATE_TEST_SUITE_P(Cases, SplitFinalDrive,
                         testing::Values(FinalDriveCase{"both", "15/41", "15", "41"},
                                         FinalDriveCase{"pinion_only", "15/", "15", ""},
                                         FinalDriveCase{"crown_only", "/41", "", "41"},
                                         FinalDriveCase{"blanks_trimmed", " 15 / 41 ", "15", "41"},
                                         FinalDriveCase{"pieces_after_the_second_dropped",
                                                        "15/41/99", "15", "41"},
                                         FinalDriveCase{"lone_slash", "/", "", ""},
                                         FinalDriveCase{"no_slash", "1541", std::nullopt, ""},
                                         FinalDriveCase{"empty", "", std::nullopt, ""}),
                         CaseLabel{});

// The third argument is the text stored so far. Blank boxes clear a stored 15/41 to an empty text.
// With one box filled the slash stays, because it tells on reading back which side the number
// belongs to.
TEST(FinalDriveToStore, JoinsTheTrimmedBoxesAndNeverStoresALoneSlash) {
    EXPECT_EQ(final_drive_to_store(" 15 ", " 41\t", "14/40"), "15/41");
    EXPECT_EQ(final_drive_to_store("15", "", ""), "15/");
    EXPECT_EQ(final_drive_to_store("", "41", ""), "/41");
    EXPECT_EQ(final_drive_to_store("  ", "", "15/41"), "");
    EXPECT_EQ(final_drive_to_store("", "", ""), "");
}

// 1541 has no slash and so can't be split into the two boxes; empty boxes therefore don't mean
// that it was cleared, and the text survives. Once a box is filled, the new pair replaces it.
TEST(FinalDriveToStore, KeepsAStoredTextWithoutSlashWhileTheBoxesStayEmpty) {
    EXPECT_EQ(final_drive_to_store("", "", "1541"), "1541");
    EXPECT_EQ(final_drive_to_store("16", "", "1541"), "16/");
}

TEST(GearRows, TakesTheFirstSixEntriesAndReadsOddOnesAsEmpty) {
    // The third entry is a string instead of a map. It still takes up a row, an empty one, so that
    // a row's index remains the index of its entry.
    Json three = Json::array({gear_pair("36", "14"), gear_pair("32", "17"), Json("odd")});
    const std::vector<ToothCounts> rows = gear_rows(three);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[1].first, "32");
    EXPECT_EQ(rows[1].second, "17");
    EXPECT_EQ(rows[2].first, "");

    Json eight = Json::array();
    // Entries 7 and 8 must be dropped, which leaves 6 as the last primary. The secondary is a JSON
    // number here and comes back as the text 20.
    for (int i = 1; i <= 8; ++i) {
        eight.push_back(Json{{"primary", std::to_string(i)}, {"secondary", 20}});
    }
    const std::vector<ToothCounts> six = gear_rows(eight);
    ASSERT_EQ(six.size(), 6U);
    EXPECT_EQ(six[5].first, "6");
    EXPECT_EQ(six[5].second, "20");
}

// A hand-edited file may hold a tooth count as a number: it reads as its JSON text, so the
// sheet shows it and the next save writes it back as that text instead of erasing it.
TEST(GearRows, CountsStoredAsNumbersReadAsTheirJsonText) {
    // The entries mix integers, floats, null, an array and a boolean. Numbers turn into text,
    // while null, the array and true read as empty. 18446744073709551615 is the largest unsigned
    // 64-bit integer, which a detour through a signed integer or a double would change.
    const Json gears = Json::array(
        {Json{{"primary", 36}, {"secondary", 14.5}}, Json{{"primary", -2}, {"secondary", 38.0}},
         Json{{"primary", nullptr}, {"secondary", Json::array()}},
         Json{{"primary", 18446744073709551615ULL}, {"secondary", true}}});
    const std::vector<ToothCounts> rows = gear_rows(gears);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].first, "36");
    EXPECT_EQ(rows[0].second, "14.5");
    EXPECT_EQ(rows[1].first, "-2");
    // The JSON library writes a float with its decimal part, so 38.0 doesn't shrink to 38.
    EXPECT_EQ(rows[1].second, "38.0");
    EXPECT_EQ(rows[2].first, "");
    EXPECT_EQ(rows[2].second, "");
    EXPECT_EQ(rows[3].first, "18446744073709551615");
    EXPECT_EQ(rows[3].second, "");

    // gears_to_store takes a full array, so the four rows go to its front and the others stay
    // default. The copy needs no more than GEAR_COUNT rows, which the size check above has
    // settled.
    std::array<ToothCounts, GEAR_COUNT> shown;
    std::copy(rows.begin(), rows.end(), shown.begin());
    // The quotes around 36 and 14.5 are the point: what was read as a number is stored as a
    // string.
    EXPECT_EQ(gears_to_store(shown)[0].dump(), R"({"primary":"36","secondary":"14.5"})");
}

TEST(GearsToStore, WritesSixTrimmedMapsEmptyTextsIncluded) {
    // Four of the rows are left at their default. They must still be written as maps with empty
    // texts, because a gear is known by its position in the list.
    std::array<ToothCounts, GEAR_COUNT> rows;
    rows[0] = {" 36 ", "14\n"};
    rows[2] = {"", "17"};
    const Json gears = gears_to_store(rows);
    ASSERT_EQ(gears.size(), 6U);
    // Comparing the dumped text also fixes the key order: ordered_json keeps keys as inserted, so
    // primary has to be written first.
    EXPECT_EQ(gears[0].dump(), R"({"primary":"36","secondary":"14"})");
    EXPECT_EQ(gears[2].dump(), R"({"primary":"","secondary":"17"})");
    EXPECT_EQ(gears[5].dump(), R"({"primary":"","secondary":""})");
}

// An unset previous is passed on as a null pointer. An empty list is a different case: a previous
// session that exists but has no gears.
struct CarriedGearsCase {
    std::string label;
    Json own;
    std::optional<Json> previous;  // none: no previous session
    Json shown;
};

class CurrentGearsShown : public testing::TestWithParam<CarriedGearsCase> {};

TEST_P(CurrentGearsShown, TakesThePreviousNextGearsOnlyWhenNoOwnPrimaryIsFilled) {
    const CarriedGearsCase& c = GetParam();
    // Points into the case itself, which gtest keeps alive while the test runs, so no copy is
    // needed.
    const Json* previous = c.previous ? &*c.previous : nullptr;
    EXPECT_EQ(current_gears_shown(c.own, previous).dump(), c.shown.dump());
}

const Json PREVIOUS = Json::array({gear_pair("38", "13"), gear_pair("33", "16")});
// Secondaries alone don't count as filled gears, whereas the next constant has a single primary,
// in gear 2, and that is enough to keep the own list.
const Json SECONDARIES_ONLY = Json::array({gear_pair("", "14"), gear_pair("", "17")});
const Json ONE_PRIMARY = Json::array({gear_pair("", "14"), gear_pair("32", "")});
// Holds JSON numbers instead of texts, to check that a number also counts as a filled primary.
const Json NUMBER_PRIMARY = Json::array({Json{{"primary", 36}, {"secondary", 14}}});

// The choice is all or nothing: ONE_PRIMARY is shown whole, without filling its empty boxes from
// PREVIOUS. With no previous session the own list is shown as it is, except that an empty one
// becomes default_gears, as also happens when the previous list is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentGearsShown,
    testing::Values(
        CarriedGearsCase{"secondaries_do_not_stop_the_carry_over", SECONDARIES_ONLY, PREVIOUS,
                         PREVIOUS},
        CarriedGearsCase{"one_primary_keeps_the_own_gears", ONE_PRIMARY, PREVIOUS, ONE_PRIMARY},
        CarriedGearsCase{"a_primary_stored_as_a_number_keeps_the_own_gears", NUMBER_PRIMARY,
                         PREVIOUS, NUMBER_PRIMARY},
        CarriedGearsCase{"empty_list_carries_over", Json::array(), PREVIOUS, PREVIOUS},
        CarriedGearsCase{"default_gears_carry_over", default_gears(), PREVIOUS, PREVIOUS},
        CarriedGearsCase{"no_previous_session", SECONDARIES_ONLY, std::nullopt, SECONDARIES_ONLY},
        CarriedGearsCase{"empty_list_without_previous_gives_six_empty", Json::array(), std::nullopt,
                         default_gears()},
        CarriedGearsCase{"previous_without_gears", Json::array(), Json::array(), default_gears()}),
    CaseLabel{});

// The session's own text wins over the previous one. Without a previous session the pointer is
// null and an empty text stays empty.
TEST(CurrentFinalDriveShown, FallsBackOnThePreviousNextFinalDriveWhenEmpty) {
    const std::string previous = "15/41";
    EXPECT_EQ(current_final_drive_shown("", &previous), "15/41");
    EXPECT_EQ(current_final_drive_shown("16/42", &previous), "16/42");
    EXPECT_EQ(current_final_drive_shown("", nullptr), "");
}

// Next-column gears 1 and 2 of the worked example: 36/14 and 32/17.
GearRatios example_next_gears() {
    // Gear n sits at index n - 1. Gear 3 gets a ratio of zero while gears 4 to 6 are left unset,
    // so the shift cases can tell a zero ratio from an absent one.
    GearRatios ratios;
    ratios[0] = 36.0 / 14.0;
    ratios[1] = 32.0 / 17.0;
    ratios[2] = 0.0;
    return ratios;
}

struct ShiftCase {
    std::string label;
    std::string engine_speed;
    std::string gear_from;
    std::string gear_to;
    std::optional<double> fd_current;
    std::optional<double> fd_next;
    ShiftStatus status;
    std::string shown;  // for done
};

class SimulateShift : public testing::TestWithParam<ShiftCase> {};

// The new speed is the old one x new ratio / old ratio x current final drive / next final drive.
// From gear 1 to 2 that is 9000 x 1.8824 / 2.5714 = 6588; moving from 15/41 to 16/41 multiplies it
// by 15 / 16 and gives 6176.
TEST_P(SimulateShift, GivesTheEngineSpeedAfterTheChange) {
    const ShiftCase& c = GetParam();
    const ShiftResult result = simulate_shift(c.engine_speed, c.gear_from, c.gear_to,
                                              example_next_gears(), c.fd_current, c.fd_next);
    ASSERT_EQ(result.status, c.status);
    if (c.status == ShiftStatus::done) {
        EXPECT_EQ(shift_text(result.engine_speed), c.shown);
    }
}

constexpr double FD_15_41 = 15.0 / 41.0;
constexpr double FD_16_41 = 16.0 / 41.0;

// A zero ratio is accepted for the gear shifted to, giving 0, but not for the gear shifted from,
// which is the divisor. Text such as 2.0 for a gear is unreadable, whereas a whole number without
// a usable ratio, such as 0, 4 or 7, gives missing_ratios. An empty engine speed has a status of
// its own, which blanks don't share.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulateShift,
    testing::Values(ShiftCase{"equal_final_drives", "9000", "1", "2", FD_15_41, FD_15_41,
                              ShiftStatus::done, "6,588 giri/min"},
                    ShiftCase{"final_drive_factor", "9000", "1", "2", FD_15_41, FD_16_41,
                              ShiftStatus::done, "6,176 giri/min"},
                    ShiftCase{"no_next_final_drive_factor_one", "9000", "1", "2", FD_15_41,
                              std::nullopt, ShiftStatus::done, "6,588 giri/min"},
                    ShiftCase{"next_final_drive_zero_factor_one", "9000", "1", "2", FD_15_41, 0.0,
                              ShiftStatus::done, "6,588 giri/min"},
                    ShiftCase{"same_gear_gives_speed_times_factor", "9000", "2", "2", FD_16_41,
                              FD_15_41, ShiftStatus::done, "9,600 giri/min"},
                    ShiftCase{"gear_to_ratio_zero", "9000", "1", "3", std::nullopt, std::nullopt,
                              ShiftStatus::done, "0 giri/min"},
                    ShiftCase{"point_is_decimal_not_grouping", "9.000", "1", "1", std::nullopt,
                              std::nullopt, ShiftStatus::done, "9 giri/min"},
                    ShiftCase{"comma_is_decimal_not_grouping", "9,000", "1", "1", std::nullopt,
                              std::nullopt, ShiftStatus::done, "9 giri/min"},
                    ShiftCase{"gear_boxes_take_blanks_and_sign", "9000", " +1 ", "2", std::nullopt,
                              std::nullopt, ShiftStatus::done, "6,588 giri/min"},
                    ShiftCase{"empty_engine_speed", "", "1", "2", std::nullopt, std::nullopt,
                              ShiftStatus::no_speed, ""},
                    ShiftCase{"blank_engine_speed", "  ", "1", "2", std::nullopt, std::nullopt,
                              ShiftStatus::unreadable, ""},
                    ShiftCase{"engine_speed_not_a_number", "9000rpm", "1", "2", std::nullopt,
                              std::nullopt, ShiftStatus::unreadable, ""},
                    ShiftCase{"gear_not_whole", "9000", "1", "2.0", std::nullopt, std::nullopt,
                              ShiftStatus::unreadable, ""},
                    ShiftCase{"gear_without_ratio", "9000", "1", "4", std::nullopt, std::nullopt,
                              ShiftStatus::missing_ratios, ""},
                    ShiftCase{"gear_outside_one_to_six", "9000", "7", "2", std::nullopt,
                              std::nullopt, ShiftStatus::missing_ratios, ""},
                    ShiftCase{"gear_zero", "9000", "0", "2", std::nullopt, std::nullopt,
                              ShiftStatus::missing_ratios, ""},
                    ShiftCase{"gear_from_ratio_zero", "9000", "3", "2", std::nullopt, std::nullopt,
                              ShiftStatus::missing_ratios, ""}),
    CaseLabel{});

// The worked example of the read-out: 11500 rpm in gear 6 at 145 km/h, final drives 15/41 and
// 16/41, gear 6 at 24/26 in both columns.
GearChartInputs example_chart() {
    // With gear 6 alone filled in both columns, the chart has two curves; tests that need more add
    // ratios to their own copy.
    GearChartInputs inputs;
    inputs.max_rpm = "11500";
    inputs.reference_gear = "6";
    inputs.gps_speed = "145";
    inputs.final_drive_current = FD_15_41;
    inputs.final_drive_next = FD_16_41;
    inputs.current[5] = 24.0 / 26.0;
    inputs.next[5] = 24.0 / 26.0;
    return inputs;
}

TEST(GearChartData, TheReferenceCurveMeetsTheMeasuredPoint) {
    GearChartInputs inputs = example_chart();
    // Puts a curve ahead of the reference gear. The order is then current 1, current 6, next 6, so
    // the reference is at index 1.
    inputs.current[0] = 36.0 / 14.0;
    const GearChartData data = gear_chart_data(inputs);
    ASSERT_EQ(data.status, GearChartStatus::drawn);
    // Road speed is k x rpm x final drive / gear ratio. Solving that for the measured point gives
    // k = 145 x 0.9231 / (11500 x 0.3659), about 0.0318.
    EXPECT_DOUBLE_EQ(data.k, 145 * (24.0 / 26.0) / (11500 * FD_15_41));
    ASSERT_EQ(data.curves.size(), 3U);
    const GearCurve& reference = data.curves[1];
    EXPECT_EQ(reference.gear, 6);
    EXPECT_EQ(reference.column, GearColumn::current);
    ASSERT_EQ(data.rpm.size(), 300U);
    EXPECT_EQ(data.rpm.back(), 11500);
    // Putting 11500 rpm back through k has to return the measured 145; the tolerance allows for
    // rounding along the way.
    EXPECT_NEAR(reference.road_speed.back(), 145, 1e-9);
    EXPECT_EQ(data.curves[0].gear, 1);
    EXPECT_EQ(data.curves[2].column, GearColumn::next);
}

TEST(GearChartData, SamplesFromOneThousandToTheMaximumOrTwelveThousand) {
    // The first pair spells out its type so that the braced ones after it can take it. The typed
    // maximum counts as the top when it lies above 1000, where the samples start: 1000 itself
    // would leave no span and falls back to 12000, while 1000.5 is used as it is.
    for (const auto& [max_rpm, top] :
         {std::pair{"800", 12000.0}, {"1000", 12000.0}, {"1000.5", 1000.5}, {"11500", 11500.0}}) {
        GearChartInputs inputs = example_chart();
        inputs.max_rpm = max_rpm;
        const GearChartData data = gear_chart_data(inputs);
        ASSERT_EQ(data.status, GearChartStatus::drawn) << max_rpm;
        EXPECT_EQ(data.rpm.front(), 1000) << max_rpm;
        EXPECT_EQ(data.rpm.back(), top) << max_rpm;
        EXPECT_EQ(data.rpm.size(), 300U);
    }
}

TEST(GearChartData, WithoutANextFinalDriveTheNextCurvesUseTheCurrentOne) {
    GearChartInputs inputs = example_chart();
    inputs.final_drive_next = std::nullopt;
    const GearChartData data = gear_chart_data(inputs);
    ASSERT_EQ(data.curves.size(), 2U);
    // Gear 6 has the same ratio in both columns, so sharing one final drive must give identical
    // samples.
    EXPECT_EQ(data.curves[0].road_speed, data.curves[1].road_speed);
    // 100 km/h is 11500 x 100 / 145 = 7931 rpm in both columns, and a difference of zero carries a
    // plus sign. The leading newline ties the match to the start of a row.
    EXPECT_NE(gear_readout(data.hover, 100).find("\nM6     7931      7931  +     0"),
              std::string::npos)
        << gear_readout(data.hover, 100);
}

TEST(GearChartData, AxesSpanTheDataWithFivePercentMargins) {
    const GearChartData data = gear_chart_data(example_chart());
    // The search starts from the measured speed, so the axis has to include the GPS mark as well
    // as the curves.
    double slowest = data.gps_speed;
    double fastest = data.gps_speed;
    for (const GearCurve& curve : data.curves) {
        for (const double v : curve.road_speed) {
            slowest = std::min(slowest, v);
            fastest = std::max(fastest, v);
        }
    }
    const double span = fastest - slowest;
    EXPECT_DOUBLE_EQ(data.road_speed_range.lower, slowest - 0.05 * span);
    EXPECT_DOUBLE_EQ(data.road_speed_range.upper, fastest + 0.05 * span);
    // The margin is 5 percent of the 10500 between 1000 and 11500, that is 525, so the axis runs
    // from 475 to 12025.
    EXPECT_DOUBLE_EQ(data.rpm_range.lower, 1000 - 0.05 * 10500);
    EXPECT_DOUBLE_EQ(data.rpm_range.upper, 11500 + 0.05 * 10500);

    GearChartInputs low = example_chart();
    low.max_rpm = "800";  // the reference line lies below the samples
    const GearChartData below = gear_chart_data(low);
    // The span is now 12000 - 800 = 11200 and the margin 560, so the axis runs from 240 to 12560.
    EXPECT_DOUBLE_EQ(below.rpm_range.lower, 800 - 0.05 * 11200);
    EXPECT_DOUBLE_EQ(below.rpm_range.upper, 12000 + 0.05 * 11200);
}

TEST(GearChartData, LabelsAndNoteOfTheReferenceMarks) {
    GearChartInputs inputs = example_chart();
    // The comma is read as a decimal sign. 144.5 is a tie, so the texts show 144, while the
    // position of the note keeps the unrounded value.
    inputs.gps_speed = "144,5";
    const GearChartData data = gear_chart_data(inputs);
    ASSERT_EQ(data.status, GearChartStatus::drawn);
    EXPECT_EQ(data.max_rpm_label, "RPM max 11,500");
    EXPECT_EQ(data.gps_label, "V GPS 144 km/h");  // half to even
    EXPECT_EQ(data.marker_label, "M6 @ rettilineo");
    EXPECT_EQ(data.note_text, "  M6  11,500 g/min\n  144 km/h");
    const double span = data.road_speed_range.upper - data.road_speed_range.lower;
    // The offset is 3 percent of the whole axis, margins included, not of the bare data span.
    EXPECT_DOUBLE_EQ(data.note_x, 144.5 + 0.03 * span);
    EXPECT_EQ(data.note_y, 11500);
}

// A plain function pointer is enough because the lambdas in the table capture nothing.
struct MissingCase {
    std::string label;
    void (*change)(GearChartInputs&);
};

class GearChartMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(GearChartMissing, GivesTheHelpTextCase) {
    GearChartInputs inputs = example_chart();
    GetParam().change(inputs);
    EXPECT_EQ(gear_chart_data(inputs).status, GearChartStatus::missing_inputs);
}

// Each input has to be present, readable and above zero by itself. Checking the sign of the scale
// instead would not do, since -145 / -11500 is positive.
INSTANTIATE_TEST_SUITE_P(
    Cases, GearChartMissing,
    testing::Values(
        MissingCase{"max_rpm_empty", [](GearChartInputs& in) { in.max_rpm = ""; }},
        MissingCase{"max_rpm_not_a_number_hides_the_rest",
                    [](GearChartInputs& in) {
                        in.max_rpm = "x";
                        in.reference_gear = "9";  // would fail if it were read
                    }},
        MissingCase{"max_rpm_zero", [](GearChartInputs& in) { in.max_rpm = "0"; }},
        MissingCase{"gear_not_whole", [](GearChartInputs& in) { in.reference_gear = "6.0"; }},
        MissingCase{"max_rpm_negative", [](GearChartInputs& in) { in.max_rpm = "-11500"; }},
        MissingCase{"max_rpm_negative_zero", [](GearChartInputs& in) { in.max_rpm = "-0"; }},
        MissingCase{"gps_zero", [](GearChartInputs& in) { in.gps_speed = "0"; }},
        MissingCase{"gps_negative", [](GearChartInputs& in) { in.gps_speed = "-145"; }},
        MissingCase{"both_negative",
                    [](GearChartInputs& in) {
                        in.max_rpm = "-11500";
                        in.gps_speed = "-145";  // would give a positive K
                    }},
        MissingCase{"gps_empty", [](GearChartInputs& in) { in.gps_speed = ""; }},
        MissingCase{"no_current_final_drive",
                    [](GearChartInputs& in) { in.final_drive_current = std::nullopt; }},
        MissingCase{"current_final_drive_zero",
                    [](GearChartInputs& in) { in.final_drive_current = 0.0; }},
        MissingCase{"reference_gear_without_current_ratio",
                    [](GearChartInputs& in) {
                        in.current[5] = std::nullopt;
                        in.next.fill(1.0);  // a complete next column does not help
                    }},
        MissingCase{"reference_ratio_negative", [](GearChartInputs& in) { in.current[5] = -0.9; }}),
    CaseLabel{});

// A whole number outside the six gears can be read but has no slot among the ratios. That is a
// failure with a message, unlike 6.0, which counts as a missing input.
TEST(GearChartData, AReferenceGearOutsideOneToSixFails) {
    for (const char* gear : {"7", "0", "-1"}) {
        GearChartInputs inputs = example_chart();
        inputs.reference_gear = gear;
        const GearChartData data = gear_chart_data(inputs);
        EXPECT_EQ(data.status, GearChartStatus::failed) << gear;
        EXPECT_FALSE(data.failure.empty());
        EXPECT_TRUE(data.curves.empty());
    }
}

TEST(GearChartData, AScaleThatOverflowsFails) {
    GearChartInputs inputs = example_chart();
    // 1e308 x 1e10 is beyond the largest double, about 1.8e308, although each input alone is
    // finite and above zero.
    inputs.gps_speed = "1e308";
    inputs.current[5] = 1e10;
    const GearChartData data = gear_chart_data(inputs);
    EXPECT_EQ(data.status, GearChartStatus::failed);
    EXPECT_TRUE(data.curves.empty());
}

TEST(GearChartData, GearsWithoutARatioAboveZeroGetNoCurve) {
    GearChartInputs inputs = example_chart();
    inputs.current[0] = 0.0;
    inputs.current[1] = -1.0;
    inputs.next[2] = 2.0;
    const GearChartData data = gear_chart_data(inputs);
    // Curves are listed by column, current first, and by gear within a column: current 6, next 3,
    // next 6.
    ASSERT_EQ(data.curves.size(), 3U);
    EXPECT_EQ(data.curves[0].gear, 6);
    EXPECT_EQ(data.curves[1].gear, 3);
    EXPECT_EQ(data.curves[2].gear, 6);
    EXPECT_FALSE(data.hover.current[0]);
    ASSERT_TRUE(data.hover.next[2]);
    // A hover entry carries the final drive of its own column, here 16/41 for the next one.
    EXPECT_DOUBLE_EQ(data.hover.next[2]->final_drive, FD_16_41);
}

// A row shows speed x ratio / (k x final drive). At 100 km/h gear 6 gives 7931 with 15/41 and 7931
// x 15 / 16 = 7435 with 16/41, hence -496. Gear 1 gives 22094, so values above the maximum of
// 11500 aren't capped. A gear known in one column has dashes in the other, and gears in neither
// get no row.
TEST(GearReadout, LaysOutTheWorkedExample) {
    GearChartInputs inputs = example_chart();
    inputs.current[0] = 36.0 / 14.0;  // current only
    inputs.next[1] = 32.0 / 17.0;     // next only
    const GearChartData data = gear_chart_data(inputs);
    const std::string rule = "───────────────────────────────────";
    EXPECT_EQ(gear_readout(data.hover, 100), "     Attuale  Prossima    Δ RPM\n" + rule +
                                                 "\n  V = 100 km/h\n" + rule +
                                                 "\nM1    22094       ---      ---"
                                                 "\nM2      ---     15162      ---"
                                                 "\nM6     7931      7435    -496");
}

TEST(GearReadout, HeaderIsThirtyOneCharacters) {
    // Hover data without gears still produces the header.
    const std::string text = gear_readout(GearHoverData{}, 0);
    const std::string header = text.substr(0, text.find('\n'));
    std::size_t characters = 0;
    for (const unsigned char c : header) {
        characters += (c & 0xC0) != 0x80 ? 1 : 0;  // UTF-8 lead bytes: "Δ" takes two bytes
    }
    EXPECT_EQ(characters, 31U);
}

TEST(GearReadout, ZeroSpeedAndAZeroFinalDriveShowDashes) {
    GearChartInputs inputs = example_chart();
    // Zero isn't treated like an absent final drive: there is no fallback on the current one. The
    // chart is still drawn, and the next column shows dashes, as its rpm would need a division by
    // zero.
    inputs.final_drive_next = 0.0;
    const GearChartData data = gear_chart_data(inputs);
    ASSERT_EQ(data.status, GearChartStatus::drawn);
    EXPECT_NE(gear_readout(data.hover, 100).find("\nM6     7931       ---      ---"),
              std::string::npos);
    // At 0 km/h the current column turns to dashes too, but the row itself stays.
    EXPECT_NE(gear_readout(data.hover, 0).find("\nM6      ---       ---      ---"),
              std::string::npos);
}

// 300 values make 299 steps of 10500 / 299, about 35.1. Both ends are compared exactly, so a last
// value that drifted through rounding would fail.
TEST(Linspace, IncludesBothEnds) {
    const std::vector<double> values = linspace(1000, 11500, 300);
    ASSERT_EQ(values.size(), 300U);
    EXPECT_EQ(values.front(), 1000);
    EXPECT_EQ(values.back(), 11500);
    EXPECT_EQ(values[1], 1000 + 10500.0 / 299);
}

}  // namespace
}  // namespace ombrivo
