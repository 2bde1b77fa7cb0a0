/*
 * Checks the force of a shock over its stroke, computed from inputs that are still text. Each case
 * starts from one worked example and changes an input or two through small builder functions, so
 * the expected forces can be written as short sums. One suite covers the columns that give a
 * curve, reading forces back from its 100 samples; the other covers those that give none, either
 * silently or with a reading error.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/sampling.h"
#include "calc/shock_curve.h"
#include "support/case_label.h"

namespace ombrivo {
namespace {

// k = 95, Lf = 160, Li = 150, Pa = 2, S = 60: the worked example, P = 12 mm.
ShockCurveInputs example() {
    // The preload is free minus installed length plus the added part, 160 - 150 + 2 = 12 mm, so
    // the force runs from 95 * 12 = 1140 N to 95 * 72 = 6840 N.
    ShockCurveInputs column;
    column.spring_rate = "95";
    column.spring_length_free = "160";
    column.spring_length_installed = "150";
    column.preload_added = "2";
    column.total_stroke = "60";
    return column;
}

// The member pointer picks the field to replace. The column is taken by value, so calls can be
// nested without touching the one passed in.
ShockCurveInputs changed(ShockCurveInputs column, std::string ShockCurveInputs::*field,
                         std::string text) {
    column.*field = std::move(text);
    return column;
}

ShockCurveInputs with_rubbers(ShockCurveInputs column, std::vector<BumpRubberText> rubbers) {
    column.bump_rubbers = std::move(rubbers);
    return column;
}

ShockCurveInputs with_counter(std::string k, std::string length) {
    ShockCurveInputs column = example();
    column.counter_spring_k = std::move(k);
    column.counter_spring_length = std::move(length);
    return column;
}

// The lookup is linear between samples, so it is exact only at a sample or where the curve is
// straight around the stroke; a case should not ask for a point next to a kink.
double force_at(const CurveResult& result, double stroke) {
    return interpolate(stroke, result.curve.stroke, result.curve.force);
}

// Must use the same grid as the curve, 100 points over 60 mm, or the strokes taken from it would
// fall between the curve's samples.
double sample(std::size_t i) {
    return linspace(0.0, 60.0, 100)[i];
}

struct ShockCase {
    const char* label;
    ShockCurveInputs column;
    std::vector<std::pair<double, double>> forces;  // stroke (mm), force (N)
};

class ShockForceCurve : public testing::TestWithParam<ShockCase> {};

TEST_P(ShockForceCurve, GivesTheForcesOfTheWorkedExamples) {
    const CurveResult result = shock_force_curve(GetParam().column);
    ASSERT_EQ(result.status, CurveStatus::drawn);
    ASSERT_EQ(result.curve.stroke.size(), 100U);
    EXPECT_EQ(result.curve.stroke.back(), 60.0);
    for (const auto& [stroke, force] : GetParam().forces) {
        EXPECT_NEAR(force_at(result, stroke), force, 1e-9) << "at " << stroke << " mm";
    }
}

// The last sample before 50 mm and the first after it.
const double BEFORE_50 = sample(82);
// A rubber of 10 mm starts to act at 60 - 10 = 50 mm, between two samples: index 82 is at about
// 49.70 mm and index 83 at about 50.30 mm. Testing at these two avoids interpolating across the
// kink.
const double AFTER_50 = sample(83);

// A rubber adds its rate times the travel since its start, which is not set below zero: at 80 mm
// height it acts over all 60 mm and adds 12000 N. An empty installed length counts as 0, giving
// 160 + 2 = 162 mm of preload. A free length below the installed one adds nothing, which leaves
// the 2 mm. The counter spring takes off 50 * 5 = 250 N at the start; at a rate of 500 it would
// take 2500 N from 1140, so the force is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShockForceCurve,
    testing::Values(
        ShockCase{"spring_with_preload", example(), {{0.0, 1140.0}, {60.0, 95.0 * 72}}},
        ShockCase{"rubber_over_the_last_10_mm",
                  with_rubbers(example(), {{"10", "200"}}),
                  {{0.0, 1140.0},
                   {BEFORE_50, 95.0 * (BEFORE_50 + 12)},
                   {AFTER_50, 95.0 * (AFTER_50 + 12) + 200.0 * (AFTER_50 - 50.0)},
                   {60.0, 95.0 * 72 + 200.0 * 10}}},
        ShockCase{"rubbers_add_up",
                  with_rubbers(example(), {{"10", "200"}, {"20", "100"}}),
                  {{60.0, 95.0 * 72 + 200.0 * 10 + 100.0 * 20}}},
        ShockCase{"rubber_of_height_zero_does_nothing",
                  with_rubbers(example(), {{"0", "200"}}),
                  {{60.0, 95.0 * 72}}},
        ShockCase{"rubber_taller_than_the_stroke_acts_from_zero",
                  with_rubbers(example(), {{"80", "200"}}),
                  {{0.0, 1140.0}, {30.0, 95.0 * 42 + 200.0 * 30}, {60.0, 95.0 * 72 + 12000.0}}},
        ShockCase{"half_filled_rubber_rows_are_ignored",
                  with_rubbers(example(), {{"10", ""}, {"", "200"}}),
                  {{60.0, 95.0 * 72}}},
        ShockCase{"comma_decimals",
                  with_rubbers(changed(example(), &ShockCurveInputs::spring_rate, "95,5"),
                               {{"12,5", "100"}}),
                  {{0.0, 95.5 * 12}, {60.0, 95.5 * 72 + 100.0 * 12.5}}},
        ShockCase{"installed_length_empty",
                  changed(example(), &ShockCurveInputs::spring_length_installed, ""),
                  {{0.0, 95.0 * 162}}},
        ShockCase{"free_length_below_installed",
                  changed(example(), &ShockCurveInputs::spring_length_free, "140"),
                  {{0.0, 95.0 * 2}}},
        ShockCase{"counter_spring_without_factor_two",
                  with_counter("50", "5"),
                  {{0.0, 1140.0 - 250.0}, {60.0, 95.0 * 72}}},
        ShockCase{"counter_spring_never_pulls",
                  with_counter("500", "5"),
                  {{0.0, 0.0}, {60.0, 95.0 * 72}}},
        ShockCase{"counter_spring_needs_its_length", with_counter("50", ""), {{0.0, 1140.0}}}),
    test::CaseLabel{});

TEST(ShockForceCurveCounterSpring, TakesNothingOffFromItsLengthOn) {
    const CurveResult result = shock_force_curve(with_counter("50", "5"));
    // Looks at the samples themselves, so the kink at 5 mm needs no care: index 8 is at about 4.85
    // mm, index 9 at about 5.45 mm.
    for (std::size_t i = 0; i < result.curve.stroke.size(); ++i) {
        const double x = result.curve.stroke[i];
        const double spring = 95.0 * (x + 12.0);
        EXPECT_NEAR(result.curve.force[i], x < 5.0 ? spring - 50.0 * (5.0 - x) : spring, 1e-9)
            << "at " << x << " mm";
    }
}

struct OtherCase {
    const char* label;
    ShockCurveInputs column;
    CurveStatus status;
    // Filled only when an input could not be read; a column that simply gives no curve has an
    // empty reason.
    std::string reason;
};

class ShockForceCurveWithout : public testing::TestWithParam<OtherCase> {};

TEST_P(ShockForceCurveWithout, GivesNoCurveOrTheReadingError) {
    const CurveResult result = shock_force_curve(GetParam().column);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.reason, GetParam().reason);
    EXPECT_TRUE(result.curve.stroke.empty());
}

// An empty or zero stroke and an empty or negative rate give no curve and no message. Text that is
// not a number gives an error quoting it unchanged, blanks included: "  " is unreadable, whereas
// an empty rubber field only makes its row ignored. "2OO" is written with two letters O.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShockForceCurveWithout,
    testing::Values(
        OtherCase{"stroke_empty", changed(example(), &ShockCurveInputs::total_stroke, ""),
                  CurveStatus::none, ""},
        OtherCase{"stroke_zero", changed(example(), &ShockCurveInputs::total_stroke, "0"),
                  CurveStatus::none, ""},
        OtherCase{"rate_empty", changed(example(), &ShockCurveInputs::spring_rate, ""),
                  CurveStatus::none, ""},
        OtherCase{"rate_negative", changed(example(), &ShockCurveInputs::spring_rate, "-95"),
                  CurveStatus::none, ""},
        OtherCase{"rate_not_a_number", changed(example(), &ShockCurveInputs::spring_rate, "hard"),
                  CurveStatus::unreadable, "could not convert string to float: 'hard'"},
        OtherCase{"rubber_of_blanks", with_rubbers(example(), {{"  ", " "}}),
                  CurveStatus::unreadable, "could not convert string to float: '  '"},
        OtherCase{"rubber_rate_not_a_number", with_rubbers(example(), {{"10", "2OO"}}),
                  CurveStatus::unreadable, "could not convert string to float: '2OO'"},
        // The rubbers are read with the other inputs, before the stroke is looked at.
        OtherCase{
            "bad_rubber_without_stroke",
            with_rubbers(changed(example(), &ShockCurveInputs::total_stroke, ""), {{"x", "1"}}),
            CurveStatus::unreadable, "could not convert string to float: 'x'"}),
    test::CaseLabel{});

}  // namespace
}  // namespace ombrivo
