/*
 * Pins down how typed text becomes numbers and how numbers become text. Decimal readings come from
 * a table of text, separator mode and expected result, run row by row through one parameterised
 * test, while whole numbers and formatting use plain assertions. Refused input shows up as an
 * empty optional, so it stays distinct from a real zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/numbers.h"
#include "support/case_label.h"

namespace ombrivo {
namespace {

struct DecimalCase {
    const char* label;
    const char* text;
    DecimalPoint point;
    std::optional<double> expected;
};

class ParseDecimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(ParseDecimal, ReadsTypedText) {
    const DecimalCase& c = GetParam();
    // The doubles are compared exactly, with no tolerance, and an empty optional equals only
    // another empty one.
    EXPECT_EQ(parse_decimal(c.text, c.point), c.expected);
}

constexpr auto any = DecimalPoint::comma_or_point;
constexpr auto point = DecimalPoint::point_only;

// The mode decides the comma: 9,5 is 9.5 under any and refused under point. Under any, 1,000 reads
// as 1.0, so text from format_grouped does not read back as the same number. Too large a value is
// refused, too small a one becomes 0.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDecimal,
    testing::Values(DecimalCase{"plain", "2.5", any, 2.5}, DecimalCase{"comma", "9,5", any, 9.5},
                    DecimalCase{"comma_refused", "9,5", point, std::nullopt},
                    DecimalCase{"blanks_trimmed", " \t12 \n", any, 12.0},
                    DecimalCase{"plus_sign", "+3", any, 3.0},
                    DecimalCase{"minus_sign", "-0.04", any, -0.04},
                    DecimalCase{"leading_point", ".5", any, 0.5},
                    DecimalCase{"trailing_point", "5.", any, 5.0},
                    DecimalCase{"exponent", "1e3", any, 1000.0},
                    DecimalCase{"grouping_comma_is_a_point", "1,000", any, 1.0},
                    DecimalCase{"two_points", "1.234.5", any, std::nullopt},
                    DecimalCase{"empty", "", any, std::nullopt},
                    DecimalCase{"blanks_only", "   ", any, std::nullopt},
                    DecimalCase{"sign_only", "-", any, std::nullopt},
                    DecimalCase{"double_sign", "+-5", any, std::nullopt},
                    DecimalCase{"infinity", "inf", any, std::nullopt},
                    DecimalCase{"nan", "nan", any, std::nullopt},
                    DecimalCase{"hexadecimal", "0x10", any, std::nullopt},
                    DecimalCase{"overflow", "1e400", any, std::nullopt},
                    DecimalCase{"underflow_is_zero", "1e-400", any, 0.0},
                    DecimalCase{"unit_after", "12 mm", any, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ParseWhole, ReadsCountsOnly) {
    EXPECT_EQ(parse_whole(" 10 "), 10);
    EXPECT_EQ(parse_whole("+7"), 7);
    EXPECT_EQ(parse_whole("-3"), -3);
    EXPECT_EQ(parse_whole("10.5"), std::nullopt);
    EXPECT_EQ(parse_whole("2.0"), std::nullopt);
    EXPECT_EQ(parse_whole("1e2"), std::nullopt);
    EXPECT_EQ(parse_whole(""), std::nullopt);
    EXPECT_EQ(parse_whole("-"), std::nullopt);
    // Without a second argument, digits beyond 64 bits are clamped to the nearest limit.
    EXPECT_EQ(parse_whole("99999999999999999999"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parse_whole("-99999999999999999999"), std::numeric_limits<std::int64_t>::min());
}

TEST(ParseWhole, OutOfRangeCanBeUnreadable) {
    constexpr auto strict = OutOfRange::unreadable;
    EXPECT_EQ(parse_whole("9223372036854775807", strict), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parse_whole("-9223372036854775808", strict),
              std::numeric_limits<std::int64_t>::min());
    // One past either limit must fail while the limits themselves pass, so strict mode cannot take
    // a result equal to max or min as a sign of overflow.
    EXPECT_EQ(parse_whole("9223372036854775808", strict), std::nullopt);
    EXPECT_EQ(parse_whole("-9223372036854775809", strict), std::nullopt);
    EXPECT_EQ(parse_whole("99999999999999999999", strict), std::nullopt);
    EXPECT_EQ(parse_whole(" 6 ", strict), 6);
}

TEST(FormatNumbers, RoundsTheExactValueHalfToEven) {
    // 0.0625 is exact in binary, so it is a true tie between 0.062 and 0.063 and goes to the even
    // last digit.
    EXPECT_EQ(format_fixed(0.0625, 3), "0.062");
    EXPECT_EQ(format_fixed(81.25, 1), "81.2");
    EXPECT_EQ(format_fixed(2.125, 2), "2.12");
    EXPECT_EQ(format_fixed(4500.5, 0), "4500");
    EXPECT_EQ(format_fixed(-0.04, 1), "-0.0");
    EXPECT_EQ(format_fixed(std::nan(""), 2), "nan");
    // The tie between 999 and 1000 goes to the even 1000, which gains a digit, so separators must
    // follow the rounding.
    EXPECT_EQ(format_grouped(999.5), "1,000");
    EXPECT_EQ(format_grouped(-1234.5), "-1,234");
    EXPECT_EQ(format_grouped(12345678.0), "12,345,678");
    EXPECT_EQ(format_grouped(12.0), "12");
}

TEST(FormatNumbers, ShortestAndWholePart) {
    EXPECT_EQ(format_shortest(38.0), "38.0");
    EXPECT_EQ(format_shortest(2.5), "2.5");
    EXPECT_EQ(format_shortest(1e-5), "1e-05");
    EXPECT_EQ(format_shortest(-std::numeric_limits<double>::infinity()), "-inf");
    // In doubles this quotient lands just below 12, so cutting the fraction gives 11 where
    // rounding would give 12.
    EXPECT_EQ(format_whole_part((3.0 - 1.8) / 0.1), "11");
    // Unlike format_fixed, which keeps the sign in -0.0, a whole part of zero carries no minus.
    EXPECT_EQ(format_whole_part(-0.476), "0");
    EXPECT_EQ(format_whole_part(-2.9), "-2");
}

}  // namespace
}  // namespace ombrivo
