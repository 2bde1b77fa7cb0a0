/*
 * Checks project_maintenance, which turns typed session readings into brake pad wear and a fuel
 * forecast. The laps run are settled first, and a refused value stops both parts. The pads then
 * need a minimum thickness, while the fuel part compares its two readings, asks which kinds of
 * session are involved and weighs the laps accordingly. CountingAsker plays the user and counts
 * the questions, so the tests pin when the question comes as well as what follows from it. Case
 * tables cover both parts, including readings whose result exceeds the range of a double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "calc/maintenance_projection.h"
#include "calc/numbers.h"
#include "support/case_label.h"

namespace ombrivo {
namespace {

// An asker that records how often it was asked and gives a fixed answer.
struct CountingAsker {
    // Unset plays a user who closes the prompt without answering, which the fuel part reports as
    // cancelled.
    std::optional<SessionKinds> answer;
    int asked = 0;

    // The returned function holds a pointer to this object, so the asker must outlive it and stay
    // in place; the count of a copy wouldn't change.
    SessionKindsAsker function() {
        return [this] {
            ++asked;
            return answer;
        };
    }
};

// The first flag is for the session just run, the second for the next one.
constexpr SessionKinds PRACTICE_THEN_PRACTICE{false, false};
constexpr SessionKinds PRACTICE_THEN_RACE{false, true};
constexpr SessionKinds RACE_THEN_PRACTICE{true, false};

// --- laps run ---

struct LapsCase {
    std::string label;
    std::string laps_run;
    LapsRunStatus status;
    // Compared for the ok cases alone; the refused ones leave it at zero.
    double laps = 0.0;
};

class MaintenanceProjectionLapsRun : public testing::TestWithParam<LapsCase> {};

TEST_P(MaintenanceProjectionLapsRun, TakesAPointOnlyAndAPositiveNumber) {
    const LapsCase& c = GetParam();
    MaintenanceReadings readings;
    readings.laps_run = c.laps_run;
    // Fuel falls from 10 to 4, so an accepted laps run gets as far as the question. Without a
    // consumption the question would not come, and the count of 1 below could not be reached.
    readings.fuel_before = "10";
    readings.fuel_after = "4";
    CountingAsker asker{PRACTICE_THEN_PRACTICE};
    const MaintenanceProjection result = project_maintenance(readings, asker.function());
    EXPECT_EQ(result.laps_status, c.status);
    if (c.status == LapsRunStatus::ok) {
        EXPECT_EQ(result.laps_run, c.laps);
        EXPECT_EQ(asker.asked, 1);
    } else {
        // A refused laps run stops everything: no pad, no fuel, no question.
        EXPECT_TRUE(result.pads.empty());
        EXPECT_EQ(asker.asked, 0);
    }
    // Empty and not positive are told by the status alone. The record with the field name and the
    // typed text comes with a value that doesn't read as a number.
    EXPECT_EQ(result.laps_failure.has_value(), c.status == LapsRunStatus::not_a_number);
    if (result.laps_failure) {
        EXPECT_EQ(result.laps_failure->field, "laps_run");
        EXPECT_EQ(result.laps_failure->text, c.laps_run);
    }
}

// A comma is refused here although the pad and fuel readings accept one. "inf" is refused as not a
// number, and -0 falls under not positive because it equals zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaintenanceProjectionLapsRun,
    testing::Values(LapsCase{"Decimal", "12.5", LapsRunStatus::ok, 12.5},
                    LapsCase{"BlanksAround", " 12 ", LapsRunStatus::ok, 12.0},
                    LapsCase{"Exponent", "1e1", LapsRunStatus::ok, 10.0},
                    LapsCase{"Empty", "", LapsRunStatus::empty},
                    LapsCase{"CommaIsRefused", "12,5", LapsRunStatus::not_a_number},
                    LapsCase{"BlanksOnly", "   ", LapsRunStatus::not_a_number},
                    LapsCase{"Word", "dieci", LapsRunStatus::not_a_number},
                    LapsCase{"Infinity", "inf", LapsRunStatus::not_a_number},
                    LapsCase{"Zero", "0", LapsRunStatus::not_positive},
                    LapsCase{"NegativeZero", "-0", LapsRunStatus::not_positive},
                    LapsCase{"Negative", "-3", LapsRunStatus::not_positive}),
    test::CaseLabel{});

// --- pads ---

struct PadCase {
    std::string label;
    std::string laps_run;
    std::string minimum;
    std::string before;
    std::string after;
    PadStatus status;
    std::string wear_per_lap = {};  // as shown with three decimals
    std::string laps_left = {};     // as shown
};

class MaintenanceProjectionPad : public testing::TestWithParam<PadCase> {};

// Wear per lap is (before - after) / laps run, and the laps left are (after - minimum) / wear per
// lap. In the worked example (9.0 - 8.1) / 10 = 0.090 and (8.1 - 5.0) / 0.090 = 34.4, shown as 34.
TEST_P(MaintenanceProjectionPad, WearsPerLapToTheMinimum) {
    const PadCase& c = GetParam();
    MaintenanceReadings readings;
    readings.laps_run = c.laps_run;
    readings.brake_pads_min = c.minimum;
    readings.pads_rem_before_fr = c.before;
    readings.pads_rem_after_fr = c.after;
    // An empty asker is enough here: both fuel readings are empty, so the fuel part ends before
    // the question.
    const MaintenanceProjection result = project_maintenance(readings, {});
    ASSERT_EQ(result.pads_status, PadsStatus::ok);
    ASSERT_EQ(result.pads.size(), 3u);
    // Pads without readings keep their place in the list, so front right is at index 1 even when
    // nothing else was measured.
    EXPECT_EQ(result.pads[0].status, PadStatus::no_line);
    EXPECT_EQ(result.pads[2].status, PadStatus::no_line);
    const PadProjection& pad = result.pads[1];
    EXPECT_EQ(pad.position, PadPosition::front_right);
    EXPECT_EQ(pad.status, c.status);
    if (c.status == PadStatus::wear) {
        EXPECT_EQ(format_fixed(pad.wear_per_lap, 3), c.wear_per_lap);
        EXPECT_EQ(format_whole_part(pad.laps_left), c.laps_left);
    }
}

// (4.5 - 5.0) / 0.15 = -3.33 is cut to -3, a pad already past its minimum. (4.95 - 5.0) / 0.105 =
// -0.48 would be cut to a negative zero, which must show as 0. A pad that is as thick as before,
// or thicker, gets no_wear, since its wear would be zero or negative and give no sensible count of
// laps.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaintenanceProjectionPad,
    testing::Values(
        PadCase{"WorkedExample", "10", "5.0", "9.0", "8.1", PadStatus::wear, "0.090", "34"},
        PadCase{"Commas", "10", "5,0", "9,0", "8,1", PadStatus::wear, "0.090", "34"},
        PadCase{"BelowTheMinimumCutTowardZero", "10", "5.0", "6.0", "4.5", PadStatus::wear, "0.150",
                "-3"},
        PadCase{"JustBelowTheMinimumIsZeroNotMinusZero", "10", "5.0", "6.0", "4.95",
                PadStatus::wear, "0.105", "0"},
        PadCase{"FractionalLaps", "12.5", "5", "10", "7.5", PadStatus::wear, "0.200", "12"},
        PadCase{"NoWear", "10", "5", "8", "8", PadStatus::no_wear},
        PadCase{"ThickerAfter", "10", "5", "8", "8.5", PadStatus::no_wear},
        PadCase{"BeforeEmpty", "10", "5", "", "8", PadStatus::no_line},
        PadCase{"AfterEmpty", "10", "5", "8", "", PadStatus::no_line},
        PadCase{"NotANumber", "10", "5", "otto", "7", PadStatus::no_line},
        PadCase{"BlanksOnly", "10", "5", "9", "  ", PadStatus::no_line},
        // Readings that each hold a number but give a result beyond the range of a double: the
        // pad has no line rather than one that shows "inf" or "nan".
        // 0.5 mm over 1e308 laps is a wear per lap that leaves far more laps than any count.
        PadCase{"LapsLeftBeyondAnyCount", "1e308", "-1e10", "1", "0.5", PadStatus::no_line},
        PadCase{"WearBeyondAnyNumber", "10", "0", "1e308", "-1e308", PadStatus::no_line},
        PadCase{"WearPerLapBeyondAnyNumber", "1e-300", "0", "1e10", "1", PadStatus::no_line}),
    test::CaseLabel{});

TEST(MaintenanceProjectionPads, ComeInOrderFrontLeftFrontRightRear) {
    MaintenanceReadings readings;
    readings.laps_run = "10";
    readings.brake_pads_min = "5";
    readings.pads_rem_before_fl = "9";
    readings.pads_rem_after_fl = "8";
    readings.pads_rem_before_fr = "9";
    readings.pads_rem_after_fr = "7";
    readings.pads_rem_before_r = "9";
    readings.pads_rem_after_r = "6";
    const MaintenanceProjection result = project_maintenance(readings, {});
    ASSERT_EQ(result.pads.size(), 3u);
    EXPECT_EQ(result.pads[0].position, PadPosition::front_left);
    // An exact comparison works: 1 / 10 in floating point is the same nearest double as the
    // literal 0.1.
    EXPECT_EQ(result.pads[0].wear_per_lap, 0.1);
    EXPECT_EQ(result.pads[1].position, PadPosition::front_right);
    EXPECT_EQ(result.pads[1].wear_per_lap, 0.2);
    EXPECT_EQ(result.pads[2].position, PadPosition::rear);
    // The number itself is whole, not just its text, so the cut toward zero belongs to the
    // projection and not to the formatting.
    EXPECT_EQ(result.pads[2].laps_left, 3.0);  // (6 - 5) / 0.3 = 3.33
}

TEST(MaintenanceProjectionPads, NeedAMinimumThatReads) {
    MaintenanceReadings readings;
    readings.laps_run = "10";
    // All three pads have good readings, so an empty list below can come from the minimum alone.
    readings.pads_rem_before_fl = readings.pads_rem_before_fr = readings.pads_rem_before_r = "9";
    readings.pads_rem_after_fl = readings.pads_rem_after_fr = readings.pads_rem_after_r = "8";

    MaintenanceProjection result = project_maintenance(readings, {});
    EXPECT_EQ(result.pads_status, PadsStatus::minimum_missing);
    EXPECT_TRUE(result.pads.empty());

    // Blanks count as typed text that doesn't read, so they are invalid and handed back as typed,
    // whereas a minimum left empty is missing.
    for (const char* minimum : {"cinque", "  "}) {
        readings.brake_pads_min = minimum;
        result = project_maintenance(readings, {});
        EXPECT_EQ(result.pads_status, PadsStatus::minimum_invalid) << minimum;
        ASSERT_TRUE(result.pads_failure.has_value());
        EXPECT_EQ(result.pads_failure->field, "brake_pads_min");
        EXPECT_EQ(result.pads_failure->text, minimum);
        EXPECT_TRUE(result.pads.empty());
    }
}

// --- fuel ---

struct FuelCase {
    std::string label;
    std::string laps_run;
    std::string inlap_outlap;
    std::string fuel_before;
    std::string fuel_after;
    std::string target_laps_next;
    std::string target_fuel_rem;
    std::optional<SessionKinds> answer;
    FuelStatus status;
    // Pins the order of the checks: 0 when the fuel readings settle the outcome by themselves, 1
    // when the question is reached.
    int asked;
    double effective_laps = 0.0;    // compared when the consumption was worked out
    std::string fuel_per_lap = {};  // three decimals
    std::string laps_left = {};
    std::string load = {};          // two decimals; "" when there is no load
    std::string failed_field = {};  // "" when nothing failed to read
};

class MaintenanceProjectionFuel : public testing::TestWithParam<FuelCase> {};

// In and out laps weigh 0.8 each: 10 laps with 2 of them give 8 + 1.6 = 9.6 effective laps. The 6
// consumed make 6 / 9.6 = 0.625 a lap, and the 4 remaining last 6.4 laps, shown as 6. For 12
// planned laps and a reserve of 1.5 the load is (12 + 1.6) x 0.625 + 1.5 = 10.00.
TEST_P(MaintenanceProjectionFuel, WeighsTheLapsAndLoadsTheNextSession) {
    const FuelCase& c = GetParam();
    MaintenanceReadings readings;
    readings.laps_run = c.laps_run;
    readings.inlap_outlap = c.inlap_outlap;
    readings.fuel_before = c.fuel_before;
    readings.fuel_after = c.fuel_after;
    readings.target_laps_next = c.target_laps_next;
    readings.target_fuel_rem = c.target_fuel_rem;
    CountingAsker asker{c.answer};
    const FuelProjection fuel = project_maintenance(readings, asker.function()).fuel;

    EXPECT_EQ(fuel.status, c.status);
    EXPECT_EQ(asker.asked, c.asked);
    // Planned laps and reserve are read after the consumption is worked out, so a failed
    // projection may still hold one. The flag, not the status, tells whether these figures can be
    // used.
    EXPECT_EQ(fuel.has_consumption, !c.fuel_per_lap.empty());
    if (fuel.has_consumption) {
        EXPECT_DOUBLE_EQ(fuel.effective_laps, c.effective_laps);
        EXPECT_EQ(format_fixed(fuel.fuel_per_lap, 3), c.fuel_per_lap);
        EXPECT_EQ(format_whole_part(fuel.laps_left), c.laps_left);
    }
    // No load is also a normal outcome: without planned laps the projection succeeds and the
    // reserve isn't even read, so "molto" does no harm.
    EXPECT_EQ(fuel.has_load, !c.load.empty());
    if (fuel.has_load) {
        EXPECT_EQ(format_fixed(fuel.load, 2), c.load);
    }
    EXPECT_EQ(fuel.failure ? fuel.failure->field : std::string(), c.failed_field);
}

// After a race two warm-up laps weigh 0.95 each: 6 + 1.6 + 1.9 = 9.5. With 3 laps run the standard
// laps come to -1, yet -1 + 1.6 + 1.9 = 2.5 still projects. A race ahead adds 1.9 laps to the
// load: 15.5 x 0.625 + 1.5 = 11.19. NoEffectiveLaps comes to 1 - 10 + 8 = -1, which can't divide
// the consumption.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaintenanceProjectionFuel,
    testing::Values(
        FuelCase{"PracticeThenPractice", "10", "2", "10.0", "4.0", "12", "1.5",
                 PRACTICE_THEN_PRACTICE, FuelStatus::projected, 1, 9.6, "0.625", "6", "10.00"},
        FuelCase{"PracticeThenRace", "10", "2", "10.0", "4.0", "12", "1.5", PRACTICE_THEN_RACE,
                 FuelStatus::projected, 1, 9.6, "0.625", "6", "11.19"},
        FuelCase{"RaceRunCountsTwoWarmupLaps", "10", "2", "10.0", "4.0", "", "", RACE_THEN_PRACTICE,
                 FuelStatus::projected, 1, 9.5, "0.632", "6"},
        FuelCase{"NegativeStandardLapsStillProject", "3", "2", "10", "4", "", "",
                 RACE_THEN_PRACTICE, FuelStatus::projected, 1, 2.5, "2.400", "1"},
        FuelCase{"Commas", "10", "2", "10,0", "4,0", "12", "1,5", PRACTICE_THEN_PRACTICE,
                 FuelStatus::projected, 1, 9.6, "0.625", "6", "10.00"},
        // 12.7 planned laps: (12.7 + 1.6) x 0.625 + 0 = 8.9375; the line shows 12 laps.
        FuelCase{"PlannedLapsUncutInTheLoad", "10", "2", "10", "4", "12.7", "",
                 PRACTICE_THEN_PRACTICE, FuelStatus::projected, 1, 9.6, "0.625", "6", "8.94"},
        FuelCase{"NoPlannedLapsNoLoadWhateverTheReserve", "10", "2", "10", "4", "", "molto",
                 PRACTICE_THEN_PRACTICE, FuelStatus::projected, 1, 9.6, "0.625", "6"},
        FuelCase{"InOutLapsEmptyCountZero", "10", "", "10", "4", "", "", PRACTICE_THEN_PRACTICE,
                 FuelStatus::projected, 1, 10.0, "0.600", "6"},
        FuelCase{"BeforeEmpty", "10", "2", "", "4", "12", "", PRACTICE_THEN_PRACTICE,
                 FuelStatus::readings_missing, 0},
        FuelCase{"AfterEmpty", "10", "2", "10", "", "12", "", PRACTICE_THEN_PRACTICE,
                 FuelStatus::readings_missing, 0},
        FuelCase{"AfterEqualsBefore", "10", "2", "4", "4", "12", "", PRACTICE_THEN_PRACTICE,
                 FuelStatus::no_consumption, 0},
        FuelCase{"AfterAboveBefore", "10", "2", "4", "5", "12", "", PRACTICE_THEN_PRACTICE,
                 FuelStatus::no_consumption, 0},
        FuelCase{"PromptClosed", "10", "2", "10", "4", "12", "", std::nullopt,
                 FuelStatus::cancelled, 1},
        FuelCase{"NoEffectiveLaps", "1", "10", "10", "4", "12", "", PRACTICE_THEN_PRACTICE,
                 FuelStatus::no_effective_laps, 1},
        FuelCase{"BeforeNotANumber", "10", "2", "dieci", "4", "12", "", PRACTICE_THEN_PRACTICE,
                 FuelStatus::failed, 0, 0.0, "", "", "", "fuel_before"},
        FuelCase{"AfterBlanksOnly", "10", "2", "10", " ", "12", "", PRACTICE_THEN_PRACTICE,
                 FuelStatus::failed, 0, 0.0, "", "", "", "fuel_after"},
        FuelCase{"InOutLapsBlanksOnlyFailAfterTheAnswer", "10", "  ", "10", "4", "12", "",
                 PRACTICE_THEN_PRACTICE, FuelStatus::failed, 1, 0.0, "", "", "", "inlap_outlap"},
        FuelCase{"PlannedLapsNotANumberKeepTheConsumption", "10", "2", "10", "4", "dodici", "1",
                 PRACTICE_THEN_PRACTICE, FuelStatus::failed, 1, 9.6, "0.625", "6", "",
                 "target_laps_next"},
        FuelCase{"ReserveNotANumberKeepsTheConsumption", "10", "2", "10", "4", "12", "poco",
                 PRACTICE_THEN_PRACTICE, FuelStatus::failed, 1, 9.6, "0.625", "6", "",
                 "target_fuel_rem"}),
    test::CaseLabel{});

struct BeyondRangeCase {
    std::string label;
    MaintenanceReadings readings;
    FuelResult beyond;
    int asked;
    // True when the load is what overflows, since the consumption was already complete by then.
    // Laps left beyond range leave it false, although the fuel per lap was finite.
    bool has_consumption;
};

class MaintenanceProjectionFuelBeyondRange : public testing::TestWithParam<BeyondRangeCase> {};

// Readings that each hold a number can give a result beyond the range of a double; the fuel
// part then fails, naming the result, and never hands on an infinite or undefined number.
TEST_P(MaintenanceProjectionFuelBeyondRange, FailsWithoutAReadingAndNamesTheResult) {
    const BeyondRangeCase& c = GetParam();
    CountingAsker asker{PRACTICE_THEN_PRACTICE};
    const FuelProjection fuel = project_maintenance(c.readings, asker.function()).fuel;
    EXPECT_EQ(fuel.status, FuelStatus::failed);
    // No single reading is at fault, so there is no field or text to report and beyond_range takes
    // that role.
    EXPECT_FALSE(fuel.failure.has_value());
    EXPECT_EQ(fuel.beyond_range, c.beyond);
    EXPECT_EQ(asker.asked, c.asked);
    EXPECT_EQ(fuel.has_consumption, c.has_consumption);
    EXPECT_FALSE(fuel.has_load);
    // Checked whatever the flags say: the value that overflowed must not stay behind in its field,
    // even with has_consumption false.
    for (const double value : {fuel.effective_laps, fuel.fuel_per_lap, fuel.laps_left}) {
        EXPECT_TRUE(std::isfinite(value));
    }
}

// Planned laps and reserve default to empty, which leaves the load out, so the cases for earlier
// results can't fail because of it.
MaintenanceReadings fuel_readings(std::string laps_run, std::string inlap_outlap,
                                  std::string before, std::string after, std::string planned = "",
                                  std::string reserve = "") {
    MaintenanceReadings readings;
    readings.laps_run = std::move(laps_run);
    readings.inlap_outlap = std::move(inlap_outlap);
    readings.fuel_before = std::move(before);
    readings.fuel_after = std::move(after);
    readings.target_laps_next = std::move(planned);
    readings.target_fuel_rem = std::move(reserve);
    return readings;
}

// The cases follow the order of the steps; the consumed fuel overflows before the question, hence
// its count of 0. In Load 9.6 x 1e308 is beyond the largest double, about 1.8e308. In the last
// case 0.6 x 1e308 = 6e307 still fits, and it is adding the reserve of 1.7e308 that overflows, so
// the sum matters as well as the product.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaintenanceProjectionFuelBeyondRange,
    testing::Values(
        BeyondRangeCase{"Consumed", fuel_readings("10", "", "1e308", "-1e308"),
                        FuelResult::consumed, 0, false},
        // 1e308 laps less -1e308 in/out laps.
        BeyondRangeCase{"EffectiveLaps", fuel_readings("1e308", "-1e308", "10", "4"),
                        FuelResult::effective_laps, 1, false},
        BeyondRangeCase{"FuelPerLap", fuel_readings("1e-300", "", "1e10", "1"),
                        FuelResult::fuel_per_lap, 1, false},
        // 1e307 kg over 1e308 laps is 0.1 kg a lap, which the 1.6e308 kg left last 1.6e309 laps.
        BeyondRangeCase{"LapsLeft", fuel_readings("1e308", "", "1.7e308", "1.6e308"),
                        FuelResult::laps_left, 1, false},
        // 9.6 kg a lap over 1e308 planned laps.
        BeyondRangeCase{"Load", fuel_readings("10", "", "100", "4", "1e308"), FuelResult::load, 1,
                        true},
        BeyondRangeCase{"LoadWithTheReserve",
                        fuel_readings("10", "", "10", "4", "1e308", "1.7e308"), FuelResult::load, 1,
                        true}),
    test::CaseLabel{});

TEST(MaintenanceProjectionFuel, KeepsTheAnswersForTheLines) {
    MaintenanceReadings readings;
    readings.laps_run = "10";
    readings.fuel_before = "10";
    readings.fuel_after = "4";
    // Both flags are set, so the test fails if either of them is dropped on the way into the
    // result.
    CountingAsker asker{SessionKinds{true, true}};
    const FuelProjection fuel = project_maintenance(readings, asker.function()).fuel;
    EXPECT_TRUE(fuel.kinds.past_is_race);
    EXPECT_TRUE(fuel.kinds.next_is_race);
}

}  // namespace
}  // namespace ombrivo
