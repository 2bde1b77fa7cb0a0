/*
 * Checks two parts of the force-curve code: the reader that turns typed text into numbers, and the
 * lookup that gives the forces under a pointer. The reader keeps its first failure for as long as
 * it lives, so each parameterised case builds its own. The lookup takes two curves by pointer,
 * either of which may be null, and returns optional forces that the tests check before
 * dereferencing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "calc/force_curve.h"
#include "support/case_label.h"

namespace ombrivo {
namespace {

struct ReadCase {
    const char* label;
    std::string text;
    std::optional<double> expected;  // nothing: the text is no number
};

class CurveTextReading : public testing::TestWithParam<ReadCase> {};

// Empty text is a valid zero while blanks alone are refused, so trimming must not turn "   " into
// the empty case. Exact comparison works because 9.5, 0 and -1 have exact doubles.
TEST_P(CurveTextReading, ReadsEmptyAsZeroAndRefusesOtherNonNumbers) {
    CurveTextReader reader;
    const double value = reader.read(GetParam().text);
    if (GetParam().expected) {
        EXPECT_FALSE(reader.failed());
        EXPECT_EQ(value, *GetParam().expected);
    } else {
        EXPECT_TRUE(reader.failed());
        EXPECT_FALSE(reader.reason().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveTextReading,
                         testing::Values(ReadCase{"empty_is_zero", "", 0.0},
                                         ReadCase{"comma", "9,5", 9.5},
                                         ReadCase{"point", "9.5", 9.5},
                                         ReadCase{"blanks_around", "  9.5\t", 9.5},
                                         ReadCase{"negative", "-1", -1.0},
                                         ReadCase{"grouped_thousands", "1,234.5", std::nullopt},
                                         ReadCase{"blanks_only", "   ", std::nullopt},
                                         ReadCase{"word", "abc", std::nullopt},
                                         ReadCase{"infinity", "inf", std::nullopt}),
                         test::CaseLabel{});

// After a failure, "7" reads as 0.0 and the later "abc" leaves the reason alone. The message
// quotes the text with its comma already turned into a point, hence '1.234.5'.
TEST(CurveTextReader, KeepsTheFirstReasonAndReadsZeroAfterIt) {
    CurveTextReader reader;
    EXPECT_EQ(reader.read("12"), 12.0);
    reader.read("1,234.5");
    EXPECT_EQ(reader.read("7"), 0.0);
    reader.read("abc");
    EXPECT_EQ(reader.reason(), "could not convert string to float: '1.234.5'");
}

ForceCurve line() {
    // 0 mm: 100 N, 10 mm: 150 N, 20 mm: 150.04 N.
    return ForceCurve{{0.0, 10.0, 20.0}, {100.0, 150.0, 150.04}};
}

struct ReadingCase {
    const char* label;
    double pointer;
    double stroke;
    double current_force;
};

class CurveReadingAt : public testing::TestWithParam<ReadingCase> {};

// Forces are taken at the rounded stroke: 5.6 becomes 6 and gives 100 + 6 * 5 = 130 N. Outside the
// samples the force stays at the end value, but the stroke is not clamped. The sign bit is
// compared because -0.0 == 0.0 would let a negative zero pass for -0.3.
TEST_P(CurveReadingAt, RoundsTheStrokeHalfToEvenAndInterpolates) {
    const ForceCurve current = line();
    const CurveReading reading = read_curves_at(GetParam().pointer, &current, nullptr);
    EXPECT_EQ(reading.stroke, GetParam().stroke);
    EXPECT_EQ(std::signbit(reading.stroke), std::signbit(GetParam().stroke));
    ASSERT_TRUE(reading.current_force);
    EXPECT_DOUBLE_EQ(*reading.current_force, GetParam().current_force);
    EXPECT_FALSE(reading.next_force);
    EXPECT_FALSE(reading.delta);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveReadingAt,
                         testing::Values(ReadingCase{"rounds_up", 5.6, 6.0, 130.0},
                                         ReadingCase{"half_to_even_down", 2.5, 2.0, 110.0},
                                         ReadingCase{"half_to_even_up", 3.5, 4.0, 120.0},
                                         ReadingCase{"on_a_sample", 10.2, 10.0, 150.0},
                                         ReadingCase{"beyond_the_stroke", 27.0, 27.0, 150.04},
                                         ReadingCase{"left_of_zero", -4.0, -4.0, 100.0},
                                         ReadingCase{"just_left_of_zero_is_zero", -0.3, 0.0,
                                                     100.0}),
                         test::CaseLabel{});

// The delta is next minus current, unrounded: 50.0 - 50.04 is about -0.04 N. The stroke is rounded
// even without a curve, 35.6 to 36.
TEST(CurveReadingAt, GivesTheDeltaOnlyWithBothCurves) {
    const ForceCurve current{{0.0, 10.0}, {50.04, 50.04}};
    const ForceCurve next{{0.0, 10.0}, {50.0, 50.0}};
    const CurveReading both = read_curves_at(5.0, &current, &next);
    ASSERT_TRUE(both.delta);
    EXPECT_DOUBLE_EQ(*both.delta, 50.0 - 50.04);

    const CurveReading next_only = read_curves_at(5.0, nullptr, &next);
    EXPECT_FALSE(next_only.current_force);
    EXPECT_EQ(next_only.next_force, 50.0);
    EXPECT_FALSE(next_only.delta);

    const CurveReading none = read_curves_at(35.6, nullptr, nullptr);
    EXPECT_EQ(none.stroke, 36.0);
    EXPECT_FALSE(none.current_force || none.next_force || none.delta);
}

}  // namespace
}  // namespace ombrivo
