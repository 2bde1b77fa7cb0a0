/*
 * Checks the clutch calculator from the bottom up: signed text, one spring's force, the total ramp
 * force, the sampling and interpolation helpers, then the column statistics and the ramp chart.
 * The statistics and chart tests start from the default values, turn them into panel texts in a
 * ClutchInputs, type over a few and pass its reader to the calculator. EXPECT_EQ asks for the
 * exact double, EXPECT_DOUBLE_EQ allows four units in the last place, and EXPECT_NEAR serves chart
 * values that went through interpolation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "calc/clutch_calc.h"
#include "support/case_label.h"
#include "test_clutch_inputs.h"

namespace ombrivo::test {
namespace {

using Json = nlohmann::ordered_json;

constexpr auto current = ClutchSide::current;
constexpr auto next = ClutchSide::next;

// Two empty objects carry no saved value, so the defaults come back. Expected numbers below rest
// on them: a 38 mm stack in a 40 mm housing, six OEM springs of 90 to 144 N/mm over 5 mm, and 1000
// rpm detected.
ClutchValues defaults() {
    return load_clutch_values(Json::object(), Json::object());
}

struct SignedCase {
    const char* label;
    double value;
    int decimals;
    const char* expected;
};

class ClutchSignedText : public testing::TestWithParam<SignedCase> {};

TEST_P(ClutchSignedText, PutsASignBeforeEveryValue) {
    EXPECT_EQ(format_signed(GetParam().value, GetParam().decimals), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClutchSignedText,
    testing::Values(SignedCase{"zero", 0.0, 2, "+0.00"}, SignedCase{"positive", 1500.0, 0, "+1500"},
                    SignedCase{"negative", -0.4, 2, "-0.40"},
                    SignedCase{"tiny_positive_gap", 2.3e-13, 0, "+0"},
                    SignedCase{"negative_rounding_to_zero", -0.001, 2, "-0.00"},
                    SignedCase{"tie_to_even", 0.0625, 3, "+0.062"},
                    SignedCase{"whole_tie_to_even", -2.5, 0, "-2"}),
    CaseLabel{});

struct SpringCase {
    const char* label;
    double x_defl, k0, k_final, x_max;
    double expected;  // N
};

class ClutchSpringForce : public testing::TestWithParam<SpringCase> {};

TEST_P(ClutchSpringForce, GivesTheProgressiveForce) {
    const SpringCase& c = GetParam();
    EXPECT_DOUBLE_EQ(spring_force(c.x_defl, c.k0, c.k_final, c.x_max), c.expected);
}

// The rate climbs evenly from k0 to k_final over x_max, so the force is k0 * x + (k_final - k0) /
// (2 * x_max) * x * x; the first case is 360 + 5.4 * 16 = 446.4. Deflection is capped at x_max, so
// 9 mm gives the same 585 N as 5 mm, and a negative one gives 0. Without a positive x_max the
// spring is linear and uncapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClutchSpringForce,
    testing::Values(SpringCase{"oem_default_preload", 4.0, 90.0, 144.0, 5.0, 446.4},
                    SpringCase{"at_the_maximum_lift", 5.0, 90.0, 144.0, 5.0, 585.0},
                    SpringCase{"beyond_the_maximum_lift", 9.0, 90.0, 144.0, 5.0, 585.0},
                    SpringCase{"secondary_default", 1.5, 60.0, 108.0, 2.0, 117.0},
                    SpringCase{"no_maximum_lift_is_linear", 7.0, 90.0, 144.0, 0.0, 630.0},
                    SpringCase{"negative_maximum_lift_is_linear", 2.0, 90.0, 144.0, -1.0, 180.0},
                    SpringCase{"no_deflection", 0.0, 90.0, 144.0, 5.0, 0.0},
                    SpringCase{"negative_deflection", -2.0, 90.0, 144.0, 5.0, 0.0}),
    CaseLabel{});

TEST(ClutchRampForce, EmptyLiftsGiveNoForces) {
    EXPECT_TRUE(compute_ftot_curve({}, 1.5, -2.0, 160, 288, 4, 1.5, 60, 108, 2).empty());
}

TEST(ClutchRampForce, CountsWhatThePreloadAndLiftAddToThePrimary) {
    // The default STM springs: primary base 1.5 mm, stack preload -2 mm, secondary base 1.5 mm.
    const std::vector<double> forces =
        compute_ftot_curve({0.0, 0.5, 2.0}, 1.5, -2.0, 160, 288, 4, 1.5, 60, 108, 2);
    ASSERT_EQ(forces.size(), 3u);
    // The total is primary(1.5 - 2 + lift) - primary(1.5) + secondary(1.5 + lift). The primary at
    // its 1.5 mm base gives 240 + 36 = 276 N. At zero lift its deflection is -0.5 and adds
    // nothing: 0 - 276 + 117 = -159.
    EXPECT_DOUBLE_EQ(forces[0], -159.0);
    EXPECT_DOUBLE_EQ(forces[1], 0.0 - 276.0 + 168.0);
    // At 2 mm lift the primary is back at 1.5 mm and cancels its base force, while the secondary
    // is capped at its 2 mm maximum, 168 N.
    EXPECT_DOUBLE_EQ(forces[2], 168.0);
}

TEST(ClutchArrays, LinspaceHasBothEndsExact) {
    const std::vector<double> rpm = linspace(0.0, 2500.0, 500);
    ASSERT_EQ(rpm.size(), 500u);
    EXPECT_EQ(rpm.front(), 0.0);
    EXPECT_EQ(rpm.back(), 2500.0);
    // 500 samples span 499 gaps. The exact comparison wants index times step; adding the step up
    // repeatedly could drift in the last bits.
    EXPECT_EQ(rpm[1], 2500.0 / 499.0);
    EXPECT_EQ(rpm[498], 498.0 * (2500.0 / 499.0));
}

TEST(ClutchArrays, InterpolateHoldsTheEndValues) {
    const std::vector<double> xs{0.0, 1.0, 2.0};
    const std::vector<double> ys{10.0, 20.0, 40.0};
    // Outside the samples the end value holds, without extrapolation. Inside, 0.25 gives 10 + 0.25
    // * 10 = 12.5.
    EXPECT_EQ(interpolate(-1.0, xs, ys), 10.0);
    EXPECT_EQ(interpolate(0.0, xs, ys), 10.0);
    EXPECT_EQ(interpolate(0.25, xs, ys), 12.5);
    EXPECT_EQ(interpolate(1.0, xs, ys), 20.0);
    EXPECT_EQ(interpolate(1.5, xs, ys), 30.0);
    EXPECT_EQ(interpolate(2.0, xs, ys), 40.0);
    EXPECT_EQ(interpolate(3000.0, xs, ys), 40.0);
}

struct InverseCase {
    const char* label;
    std::vector<double> ys;
    double y;
    std::optional<double> expected;  // x, over the samples 0, 1, 2, 3
};

class ClutchInverse : public testing::TestWithParam<InverseCase> {};

TEST_P(ClutchInverse, FindsWhereTheCurveReachesTheForce) {
    const std::vector<double> xs{0.0, 1.0, 2.0, 3.0};
    EXPECT_EQ(inverse_interpolate(GetParam().y, xs, GetParam().ys), GetParam().expected);
}

// The first stretch that reaches y wins, rising or falling: {0, 20, 0, 20} reaches 10 at 0.5.
// Where the curve stays at y, the far end of the flat part is taken, so {0, 10, 10, 30} gives 2
// and a constant curve gives 3. A y outside the curve, or a NaN, gives nullopt.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClutchInverse,
    testing::Values(InverseCase{"rising", {0, 10, 20, 30}, 15.0, 1.5},
                    InverseCase{"on_a_sample", {0, 10, 20, 30}, 20.0, 2.0},
                    InverseCase{"lowest_end_included", {0, 10, 20, 30}, 0.0, 0.0},
                    InverseCase{"highest_end_included", {0, 10, 20, 30}, 30.0, 3.0},
                    InverseCase{"below_the_curve", {5, 10, 20, 30}, 4.0, std::nullopt},
                    InverseCase{"above_the_curve", {0, 10, 20, 30}, 31.0, std::nullopt},
                    InverseCase{"flat_stretch_gives_its_last_x", {0, 10, 10, 30}, 10.0, 2.0},
                    InverseCase{"flat_to_the_end", {0, 10, 10, 10}, 10.0, 3.0},
                    InverseCase{"constant_curve", {500, 500, 500, 500}, 500.0, 3.0},
                    InverseCase{"falling_curve_first_stretch", {30, 20, 10, 0}, 15.0, 1.5},
                    InverseCase{"up_and_down_first_stretch", {0, 20, 0, 20}, 10.0, 0.5},
                    InverseCase{"not_a_number", {0, 10, 20, 30}, std::nan(""), std::nullopt}),
    CaseLabel{});

TEST(ClutchStatistics, DefaultsWithOem) {
    const ClutchValues held = defaults();
    // The reader holds the address of its ClutchInputs. This temporary lives to the end of the
    // statement, which covers the call; a reader kept in a variable would outlive it.
    const ClutchStatistics stats =
        compute_clutch_statistics("OEM", held, ClutchInputs(held).reader());
    ASSERT_TRUE(stats.springs_available);
    for (const ClutchSide side : CLUTCH_SIDES) {
        const ColumnStatistics& column = stats.column(side);
        EXPECT_DOUBLE_EQ(column.stack.calculated, 38.0);
        EXPECT_DOUBLE_EQ(column.stack.measured, 38.0);
        EXPECT_DOUBLE_EQ(column.stack.wear_delta, 0.0);
        EXPECT_DOUBLE_EQ(column.stack.delta_per_plate, 0.0);
        // Preload is the measured stack less the housing, 38 - 40. A negative one deflects no
        // spring, hence the force_stack of 0 below.
        EXPECT_DOUBLE_EQ(column.stack.preload, -2.0);
        ASSERT_TRUE(column.oem.has_value());
        EXPECT_FALSE(column.progressive.has_value());
        EXPECT_EQ(column.oem->max_lift, 5.0);
        EXPECT_EQ(column.oem->k0, 90.0);
        EXPECT_EQ(column.oem->k_final, 144.0);
        // The progressive force at 4 mm times six springs, 2678.4 N. The same 4 mm, not the
        // stack's -2, becomes the OEM chart preload.
        EXPECT_DOUBLE_EQ(column.oem->force_measured, 446.4 * 6);
        EXPECT_EQ(column.oem->preload_stack, -2.0);
        EXPECT_EQ(column.oem->force_stack, 0.0);
        EXPECT_EQ(column.chart_preload, 4.0);
    }
}

TEST(ClutchStatistics, DefaultsWithStmOrSuter) {
    const ClutchValues held = defaults();
    for (const char* brand : {"STM", "SUTER"}) {
        const ClutchStatistics stats =
            compute_clutch_statistics(brand, held, ClutchInputs(held).reader());
        for (const ClutchSide side : CLUTCH_SIDES) {
            const ColumnStatistics& column = stats.column(side);
            ASSERT_TRUE(column.progressive.has_value());
            EXPECT_FALSE(column.oem.has_value());
            // The stack preload shifts the primary's 1.5 mm base to -0.5, which gives no force.
            // The secondary keeps its own 1.5 mm and supplies the whole 117 N.
            EXPECT_DOUBLE_EQ(column.progressive->x0_primary, -0.5);
            EXPECT_DOUBLE_EQ(column.progressive->x0_secondary, 1.5);
            EXPECT_EQ(column.progressive->force_primary, 0.0);
            EXPECT_DOUBLE_EQ(column.progressive->force_secondary, 117.0);
            EXPECT_DOUBLE_EQ(column.progressive->force_total, 117.0);
            EXPECT_EQ(column.chart_preload, -2.0);
        }
    }
}

TEST(ClutchStatistics, EmptyPlateListsGiveNoDeltaPerPlate) {
    ClutchValues held = defaults();
    // Emptying next alone also shows that the columns are computed apart. Wear delta is measured
    // less calculated, 38 - 0, and dividing it by no plates must give 0, not infinity.
    held.column(next)["friction_plates"] = Json::array();
    held.column(next)["steel_plates"] = Json::array();
    const ClutchStatistics stats =
        compute_clutch_statistics("OEM", held, ClutchInputs(held).reader());
    EXPECT_EQ(stats.column(next).stack.calculated, 0.0);
    EXPECT_EQ(stats.column(next).stack.wear_delta, 38.0);
    EXPECT_EQ(stats.column(next).stack.delta_per_plate, 0.0);
    EXPECT_DOUBLE_EQ(stats.column(current).stack.calculated, 38.0);
}

TEST(ClutchStatistics, PlatesSumFrictionThenSteel) {
    ClutchValues held = defaults();
    held.column(current)["friction_plates"] = Json{2.9, 2.95};
    held.column(current)["steel_plates"] = Json{2, 1.5};
    const ClutchStatistics stats =
        compute_clutch_statistics("OEM", held, ClutchInputs(held).reader());
    // The brackets matter because the comparison is exact: each list is summed by itself first,
    // and another order could differ in the last bit. The sum is 9.35, leaving 28.65 over four
    // plates.
    EXPECT_EQ(stats.column(current).stack.calculated, (2.9 + 2.95) + (2.0 + 1.5));
    EXPECT_DOUBLE_EQ(stats.column(current).stack.delta_per_plate,
                     (38.0 - ((2.9 + 2.95) + 3.5)) / 4);
}

class ClutchUnreadableCount : public testing::TestWithParam<const char*> {};

TEST_P(ClutchUnreadableCount, LeavesBothColumnsWithoutSpringsButWithTheStack) {
    const ClutchValues held = defaults();
    ClutchInputs inputs(held);
    // The count is broken in next alone, yet both columns must lose their springs. The housing of
    // 39 gives a preload of 38 - 39 = -1, which also replaces the OEM chart preload of 4.
    inputs.set(next, NUM_SPRINGS_KEY, GetParam()).set_both("housing_space", "39");
    const ClutchStatistics stats = compute_clutch_statistics("OEM", held, inputs.reader());
    EXPECT_FALSE(stats.springs_available);
    for (const ClutchSide side : CLUTCH_SIDES) {
        EXPECT_FALSE(stats.column(side).oem.has_value());
        EXPECT_DOUBLE_EQ(stats.column(side).stack.preload, -1.0);
        EXPECT_EQ(stats.column(side).chart_preload, -1.0);
    }
}

// A count beyond the 64-bit range is no count either, rather than one clamped to its end.
INSTANTIATE_TEST_SUITE_P(Texts, ClutchUnreadableCount,
                         testing::Values("6.0", "", "6,0", "six", "99999999999999999999"));

TEST(ClutchStatistics, UnreadableNumbersCountAsZero) {
    const ClutchValues held = defaults();
    ClutchInputs inputs(held);
    inputs.set(current, "measured_stack", "x").set(current, "oem_k", "");
    const ClutchStatistics stats = compute_clutch_statistics("OEM", held, inputs.reader());
    const ColumnStatistics& column = stats.column(current);
    // An unreadable number becomes 0 and the sums go on: wear 0 - 38, preload 0 - 40. An
    // unreadable spring count, by contrast, removes the spring figures.
    EXPECT_EQ(column.stack.measured, 0.0);
    EXPECT_DOUBLE_EQ(column.stack.wear_delta, -38.0);
    EXPECT_DOUBLE_EQ(column.stack.preload, -40.0);
    EXPECT_EQ(column.oem->k0, 0.0);
    // With no initial rate the rate rises from 0 to 144 N/mm over the 5 mm lift.
    EXPECT_DOUBLE_EQ(column.oem->force_measured, 144.0 / 10.0 * 16.0 * 6);
}

TEST(ClutchChart, OemDefaultsGiveTwoEqualLinesAndThePredictionOnTheDetectedRpm) {
    const ClutchValues held = defaults();
    const RampChart chart = compute_ramp_chart("OEM", 4.0, 4.0, ClutchInputs(held).reader());
    ASSERT_EQ(chart.rpm.size(), 500u);
    ASSERT_EQ(chart.force_current.size(), 500u);
    EXPECT_EQ(chart.force_current, chart.force_next);
    // The OEM curve is a straight line: preload * rate * springs, plus rate * springs * 0.0008 mm
    // of lift per rpm. It runs from 2160 N to 2160 + 540 * 2 = 3240 N.
    EXPECT_DOUBLE_EQ(chart.threshold_current.value(), 4.0 * 90 * 6);
    EXPECT_DOUBLE_EQ(chart.force_current.back(), 4.0 * 90 * 6 + 90 * 6 * 0.0008 * 2500);
    EXPECT_EQ(chart.detected_rpm, 1000.0);
    EXPECT_NEAR(chart.measured_force.value(), 4.0 * 90 * 6 + 90 * 6 * 0.0008 * 1000, 1e-9);
    // Equal curves lead back to the detected rpm. 1000 lies between two samples, so the force is
    // interpolated and then inverted, which needs a tolerance.
    EXPECT_NEAR(chart.predicted_rpm.value(), 1000.0, 1e-9);
    EXPECT_LE(std::fabs(chart.gap.value()), 1.0);
}

TEST(ClutchChart, StmDefaultsRunFromMinus159To168) {
    const ClutchValues held = defaults();
    for (const char* brand : {"STM", "SUTER"}) {
        const RampChart chart = compute_ramp_chart(brand, -2.0, -2.0, ClutchInputs(held).reader());
        // 2500 rpm at 0.0008 mm each is 2 mm of lift, so the ends match the ClutchRampForce
        // figures.
        EXPECT_DOUBLE_EQ(chart.threshold_current.value(), -159.0);
        EXPECT_DOUBLE_EQ(chart.force_next.front(), -159.0);
        EXPECT_DOUBLE_EQ(chart.force_current.back(), 168.0);
        EXPECT_NEAR(chart.predicted_rpm.value(), 1000.0, 1e-6);
    }
}

TEST(ClutchChart, DetectedRpmBeyondTheSamplesTakesTheLastForce) {
    const ClutchValues held = defaults();
    ClutchInputs inputs(held);
    inputs.set(next, DELTA_RPM_KEY, "3000");
    const RampChart chart = compute_ramp_chart("OEM", 4.0, 4.0, inputs.reader());
    EXPECT_EQ(chart.detected_rpm, 3000.0);
    // Past the last sample the force is held at its 2500 rpm value. Inverting that gives 2500, and
    // the gap is predicted less detected, -500; the detected rpm itself is not clamped.
    EXPECT_EQ(chart.measured_force, chart.force_current.back());
    EXPECT_EQ(chart.predicted_rpm, 2500.0);
    EXPECT_EQ(chart.gap, -500.0);
}

TEST(ClutchChart, UnreadableDeltaRpmCountsAsZero) {
    const ClutchValues held = defaults();
    ClutchInputs inputs(held);
    inputs.set(next, DELTA_RPM_KEY, "mille");
    const RampChart chart = compute_ramp_chart("OEM", 4.0, 4.0, inputs.reader());
    EXPECT_EQ(chart.detected_rpm, 0.0);
    // At 0 rpm the current curve is at its start, so the measured force is the threshold, which
    // the equal next curve also has at 0.
    EXPECT_EQ(chart.measured_force, chart.threshold_current);
    EXPECT_EQ(chart.predicted_rpm, 0.0);
}

struct MissingValueCase {
    const char* label;
    const char* brand;
    ClutchSide side;
    const char* key;
    const char* text;
};

class ClutchChartMissingValue : public testing::TestWithParam<MissingValueCase> {};

// A value the curve needs that cannot be read leaves that column without a curve (no invented
// curve of guessed values), and without both curves there is no prediction.
TEST_P(ClutchChartMissingValue, LeavesThatColumnWithoutACurveAndNothingPredicted) {
    const MissingValueCase& c = GetParam();
    const ClutchValues held = defaults();
    ClutchInputs inputs(held);
    inputs.set(c.side, c.key, c.text);
    const RampChart chart = compute_ramp_chart(c.brand, 4.0, 4.0, inputs.reader());
    const bool current_missing = c.side == current;
    EXPECT_EQ(chart.force_current.empty(), current_missing);
    EXPECT_EQ(chart.force_next.empty(), !current_missing);
    EXPECT_EQ(chart.threshold_current.has_value(), !current_missing);
    EXPECT_EQ(chart.threshold_next.has_value(), current_missing);
    // The detected point needs the current curve only.
    EXPECT_EQ(chart.measured_force.has_value(), !current_missing);
    EXPECT_FALSE(chart.predicted_rpm.has_value());
    EXPECT_FALSE(chart.gap.has_value());
}

// 1e308 can be read, but times 4 mm it exceeds the largest double, so an overflowing force counts
// as missing too. The SUTER row breaks an stm_ input, since both brands read those.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClutchChartMissingValue,
    testing::Values(
        MissingValueCase{"oem_current_rate_empty", "OEM", ClutchSide::current, "oem_k", ""},
        MissingValueCase{"oem_next_count_empty", "OEM", ClutchSide::next, "oem_num_springs", ""},
        MissingValueCase{"oem_next_count_beyond_range", "OEM", ClutchSide::next, "oem_num_springs",
                         "99999999999999999999"},
        MissingValueCase{"oem_current_forces_beyond_range", "OEM", ClutchSide::current, "oem_k",
                         "1e308"},
        MissingValueCase{"stm_next_secondary_lift", "STM", ClutchSide::next, "stm_k_sec_xmax", "x"},
        MissingValueCase{"suter_current_assembly", "SUTER", ClutchSide::current,
                         "stm_assembly_space_secondary", ""}),
    CaseLabel{});

TEST(ClutchChart, NeitherColumnComputedDrawsNothing) {
    const ClutchValues held = defaults();
    ClutchInputs inputs(held);
    inputs.set_both("oem_k", "");
    const RampChart chart = compute_ramp_chart("OEM", 4.0, 4.0, inputs.reader());
    // The rpm axis is filled even without curves, so its size does not tell whether there is
    // something to draw.
    EXPECT_EQ(chart.rpm.size(), 500u);
    EXPECT_TRUE(chart.force_current.empty());
    EXPECT_TRUE(chart.force_next.empty());
    EXPECT_FALSE(chart.measured_force.has_value());
    EXPECT_FALSE(chart.predicted_rpm.has_value());
}

TEST(ClutchChart, OemIgnoresTheFinalRateAndTheLift) {
    const ClutchValues held = defaults();
    ClutchInputs inputs(held);
    // The OEM line uses the initial rate alone, so breaking these two keeps both curves. The
    // statistics do use them, for the progressive force.
    inputs.set_both("oem_k_final", "").set_both("oem_k_xmax", "x");
    const RampChart chart = compute_ramp_chart("OEM", 4.0, 4.0, inputs.reader());
    EXPECT_FALSE(chart.force_current.empty());
    EXPECT_FALSE(chart.force_next.empty());
}

TEST(ClutchChart, NextCurveAboveTheMeasuredForcePredictsZero) {
    const ClutchValues held = defaults();
    // With 10 mm of preload next starts at 5400 N, already above the 2592 N measured. That is
    // reported as 0 rpm, and the gap as 0 - 1000.
    const RampChart chart = compute_ramp_chart("OEM", 4.0, 10.0, ClutchInputs(held).reader());
    EXPECT_GT(*std::min_element(chart.force_next.begin(), chart.force_next.end()),
              chart.measured_force.value());
    EXPECT_EQ(chart.predicted_rpm, 0.0);
    EXPECT_EQ(chart.gap, -1000.0);
}

// Above the whole next curve the true slip point lies beyond the chart: nothing is predicted,
// where a 0 would claim the next clutch never slips later than at once.
TEST(ClutchChart, NextCurveBelowTheMeasuredForcePredictsNothing) {
    const ClutchValues held = defaults();
    // At 1 mm next runs from 540 to 1620 N and never reaches 2592.
    const RampChart chart = compute_ramp_chart("OEM", 4.0, 1.0, ClutchInputs(held).reader());
    ASSERT_TRUE(chart.measured_force.has_value());
    EXPECT_LT(*std::max_element(chart.force_next.begin(), chart.force_next.end()),
              *chart.measured_force);
    EXPECT_FALSE(chart.predicted_rpm.has_value());
    EXPECT_FALSE(chart.gap.has_value());
}

TEST(ClutchChart, SofterNextSpringsPredictALaterSlip) {
    const ClutchValues held = defaults();
    ClutchInputs inputs(held);
    // The rate goes up from 90 to 100; the lower start of 1800 N comes from the 3 mm preload.
    inputs.set(next, "oem_k", "100");
    const RampChart chart = compute_ramp_chart("OEM", 4.0, 3.0, inputs.reader());
    // Measured: 2160 + 540 * 0.0008 * 1000 = 2592 N; the next line 1800 + 600 * 0.0008 * rpm
    // reaches it at 1650 rpm.
    EXPECT_DOUBLE_EQ(chart.measured_force.value(), 2592.0);
    EXPECT_NEAR(chart.predicted_rpm.value(), 1650.0, 1e-6);
    EXPECT_NEAR(chart.gap.value(), 650.0, 1e-6);
}

}  // namespace
}  // namespace ombrivo::test
