/*
 * Checks the fork force curve from typed inputs to sampled forces. Most cases start from one
 * worked example, a left spring alone, and change single text fields on a copy, so a differing
 * result can be put down to those fields. The outcomes fall into three groups: a drawn curve with
 * forces to compare, no curve because the inputs do not call for one, and unreadable text with a
 * reason. Forces are compared through interpolation at a given stroke or directly sample by
 * sample.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/fork_curve.h"
#include "calc/sampling.h"
#include "support/case_label.h"

namespace ombrivo {
namespace {

// The left spring alone, 120 mm of stroke: the worked example.
ForkCurveInputs left_spring_only() {
    // With no right spring the left one counts twice: 2 * 9.5 * (x + 10) gives 190 N at 0 mm and
    // 2470 N at 120 mm. Fields not set here keep their defaults and add nothing to that sum.
    ForkCurveInputs column;
    column.stroke = "120";
    column.spring_rate_left = "9.5";
    column.preload_left = "10";
    return column;
}

// Interpolates between samples, so a stroke need not be a sample itself. The worked examples ask
// at 0 and 120 mm, the two ends, where no interpolation error enters.
double force_at(const CurveResult& result, double stroke) {
    return interpolate(stroke, result.curve.stroke, result.curve.force);
}

struct ForkCase {
    const char* label;
    ForkCurveInputs column;
    std::vector<std::pair<double, double>> forces;  // stroke (mm), force (N)
};

class ForkForceCurve : public testing::TestWithParam<ForkCase> {};

// The status is asserted first, since a result without a curve has no samples to interpolate.
TEST_P(ForkForceCurve, GivesTheForcesOfTheWorkedExamples) {
    const CurveResult result = fork_force_curve(GetParam().column);
    ASSERT_EQ(result.status, CurveStatus::drawn);
    for (const auto& [stroke, force] : GetParam().forces) {
        EXPECT_NEAR(force_at(result, stroke), force, 1e-9) << "at " << stroke << " mm";
    }
}

ForkCase with(const char* label, ForkCurveInputs column,
              std::vector<std::pair<double, double>> forces) {
    return ForkCase{label, std::move(column), std::move(forces)};
}

// Takes the column by value and returns the altered copy, so calls can be nested to change several
// fields. The member pointer picks the field and keeps the cases free of one helper per input.
ForkCurveInputs changed(ForkCurveInputs column, std::string ForkCurveInputs::*field,
                        std::string text) {
    column.*field = std::move(text);
    return column;
}

ForkCurveInputs with_air(std::string chamber, std::string length) {
    ForkCurveInputs column = left_spring_only();
    column.air_chamber = std::move(chamber);
    column.total_length = std::move(length);
    return column;
}

// Any right spring that counts ends the doubling of the left one: with a right rate of -1 the end
// force is 9.5 * 130 - 120 = 1115 N, not 2470 - 120. The right spring alone is not doubled, and
// the left preload then has no rate to act on. For the air case the column shrinks from 220 to 100
// over the stroke, which adds (0.22 - 0.1) * 962 * 2 = 230.88 N.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForkForceCurve,
    testing::Values(
        with("left_spring_counts_twice", left_spring_only(), {{0.0, 190.0}, {120.0, 2470.0}}),
        with("air_adds_at_the_end", with_air("100", "500"),
             {{0.0, 190.0}, {120.0, 2470.0 + (0.1 * 220 / 100 - 0.1) * 962.0 * 2}}),
        with("no_air_at_70_mm_length", with_air("100", "70"), {{120.0, 2470.0}}),
        with("no_air_without_chamber", with_air("", "500"), {{120.0, 2470.0}}),
        with("no_air_with_zero_chamber", with_air("0", "500"), {{120.0, 2470.0}}),
        with("right_spring_alone_counts_once",
             changed(changed(left_spring_only(), &ForkCurveInputs::spring_rate_left, ""),
                     &ForkCurveInputs::spring_rate_right, "9.5"),
             {{0.0, 0.0}, {120.0, 9.5 * 120}}),
        with("negative_right_spring_is_kept",
             changed(left_spring_only(), &ForkCurveInputs::spring_rate_right, "-1"),
             {{0.0, 95.0}, {120.0, 9.5 * 130 - 120}}),
        with("both_springs_with_their_preloads",
             changed(changed(left_spring_only(), &ForkCurveInputs::spring_rate_right, "8"),
                     &ForkCurveInputs::preload_right, "5"),
             {{0.0, 95.0 + 40.0}, {120.0, 9.5 * 130 + 8 * 125}}),
        with("comma_decimals",
             changed(changed(left_spring_only(), &ForkCurveInputs::spring_rate_left, "9,5"),
                     &ForkCurveInputs::stroke, " 120,0 "),
             {{0.0, 190.0}, {120.0, 2470.0}})),
    test::CaseLabel{});

// Both ends are compared exactly, so the last sample must be 120 itself and not a sum of rounded
// steps. With 100 samples there are 99 steps of about 1.212 mm.
TEST(ForkForceCurveSamples, RunsOverOneHundredSamplesFromZeroToTheStroke) {
    const CurveResult result = fork_force_curve(left_spring_only());
    ASSERT_EQ(result.curve.stroke.size(), 100U);
    ASSERT_EQ(result.curve.force.size(), 100U);
    EXPECT_EQ(result.curve.stroke.front(), 0.0);
    EXPECT_EQ(result.curve.stroke.back(), 120.0);
}

// The springs give 19 * (x + 10) and the counter spring pushes back with 40 * (30 - x), both rates
// doubled. They balance at 1010 / 59, about 17.119 mm; before that the difference is negative (190
// - 1200 at 0 mm) and the curve is held at zero.
TEST(ForkForceCurveCounterSpring, HoldsTheForceAtZeroUntilTheSpringsOvertakeIt) {
    ForkCurveInputs column = left_spring_only();
    column.counter_spring_k = "20";
    column.counter_spring_length = "30";
    const CurveResult result = fork_force_curve(column);
    ASSERT_EQ(result.status, CurveStatus::drawn);
    for (std::size_t i = 0; i < result.curve.stroke.size(); ++i) {
        const double x = result.curve.stroke[i];
        const double springs = 19.0 * (x + 10.0);
        const double counter = 40.0 * (30.0 - x);
        // Just below the balance point. The samples around it lie near 16.97 and 18.18 mm, so none
        // falls between 17.1 and 17.119, where this branch and the next would disagree. Another
        // stroke or sample count could put one there.
        if (x < 17.1) {
            EXPECT_EQ(result.curve.force[i], 0.0) << "at " << x << " mm";
        } else if (x < 30.0) {
            EXPECT_NEAR(result.curve.force[i], springs - counter, 1e-9) << "at " << x << " mm";
        } else {
            EXPECT_NEAR(result.curve.force[i], springs, 1e-9) << "at " << x << " mm";
        }
    }
}

// A rate without a length leaves the plain 190 N at 0 mm, where a working counter spring would
// have pulled the force down to zero.
TEST(ForkForceCurveCounterSpring, NeedsBothRateAndLength) {
    ForkCurveInputs column = left_spring_only();
    column.counter_spring_k = "20";
    EXPECT_EQ(force_at(fork_force_curve(column), 0.0), 190.0);
}

TEST(ForkForceCurveAir, DoublesTheForceOnceTheAirColumnIsGone) {
    // A chamber too small to count leaves no air at full stroke: 430 - (430 - 120 - 1e-300)
    // is exactly 120 in doubles, so at the last sample V = 0.
    ForkCurveInputs column = left_spring_only();
    // Tiny but above zero, so the air is still computed, unlike the "0" chamber of the worked
    // examples.
    column.air_chamber = "1e-300";
    column.total_length = "500";
    const CurveResult result = fork_force_curve(column);
    ASSERT_EQ(result.status, CurveStatus::drawn);
    const std::size_t last = result.curve.force.size() - 1;
    const double springs_last = 2470.0;
    // One step before the end the air column is 120 / 99 long, so the air force is (0.1 * 99 -
    // 0.1) * 962 * 2, about 18855 N. The last sample must carry twice that instead of dividing by
    // zero.
    const double springs_before = 19.0 * (result.curve.stroke[last - 1] + 10.0);
    const double air_before = result.curve.force[last - 1] - springs_before;
    EXPECT_GT(air_before, 0.0);
    EXPECT_NEAR(result.curve.force[last] - springs_last, 2.0 * air_before, 1e-6);
}

struct NoCurveCase {
    const char* label;
    ForkCurveInputs column;
};

class ForkForceCurveNone : public testing::TestWithParam<NoCurveCase> {};

// An empty reason separates this outcome from unreadable text: nothing went wrong, there is just
// nothing to draw.
TEST_P(ForkForceCurveNone, GivesNoCurve) {
    const CurveResult result = fork_force_curve(GetParam().column);
    EXPECT_EQ(result.status, CurveStatus::none);
    EXPECT_TRUE(result.curve.stroke.empty());
    EXPECT_TRUE(result.reason.empty());
}

// A negative right rate is no obstacle by itself, as the worked examples show; the curve is
// dropped here because neither rate is above zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForkForceCurveNone,
    testing::Values(
        NoCurveCase{"stroke_empty", changed(left_spring_only(), &ForkCurveInputs::stroke, "")},
        NoCurveCase{"stroke_zero", changed(left_spring_only(), &ForkCurveInputs::stroke, "0")},
        NoCurveCase{"stroke_negative", changed(left_spring_only(), &ForkCurveInputs::stroke, "-5")},
        NoCurveCase{"springs_empty",
                    changed(left_spring_only(), &ForkCurveInputs::spring_rate_left, "")},
        NoCurveCase{"springs_not_above_zero",
                    changed(changed(left_spring_only(), &ForkCurveInputs::spring_rate_left, "0"),
                            &ForkCurveInputs::spring_rate_right, "-2")},
        NoCurveCase{"nothing_filled", ForkCurveInputs{}}),
    test::CaseLabel{});

struct UnreadableCase {
    const char* label;
    ForkCurveInputs column;
    std::string reason;
};

class ForkForceCurveUnreadable : public testing::TestWithParam<UnreadableCase> {};

// The reason is compared word for word, so changing the reader's message breaks these cases too.
TEST_P(ForkForceCurveUnreadable, GivesTheReadingError) {
    const CurveResult result = fork_force_curve(GetParam().column);
    EXPECT_EQ(result.status, CurveStatus::unreadable);
    EXPECT_EQ(result.reason, GetParam().reason);
    EXPECT_TRUE(result.curve.stroke.empty());
}

// The quoted text is what the reader tried to convert: the comma has become a point, but the two
// blanks are kept. In the last case both texts are bad and 'a' is reported, so the stroke is read
// before the air chamber.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForkForceCurveUnreadable,
    testing::Values(
        UnreadableCase{"grouped_thousands",
                       changed(left_spring_only(), &ForkCurveInputs::spring_rate_left, "1,234.5"),
                       "could not convert string to float: '1.234.5'"},
        UnreadableCase{"blanks_only",
                       changed(left_spring_only(), &ForkCurveInputs::preload_left, "  "),
                       "could not convert string to float: '  '"},
        // A text the curve never needs still stops it: every input is read first.
        UnreadableCase{"unused_counter_length",
                       changed(left_spring_only(), &ForkCurveInputs::counter_spring_length, "x"),
                       "could not convert string to float: 'x'"},
        UnreadableCase{"first_failure_wins",
                       changed(changed(left_spring_only(), &ForkCurveInputs::stroke, "a"),
                               &ForkCurveInputs::air_chamber, "b"),
                       "could not convert string to float: 'a'"}),
    test::CaseLabel{});

}  // namespace
}  // namespace ombrivo
