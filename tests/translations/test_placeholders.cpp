/*
 * Runs fill_placeholders over tables of texts, fields and results, one test per row. Rows of the
 * first suite must return a string and rows of the second must throw FormatError. The two suites
 * draw the line between the outcomes: a placeholder that no field answers gives the whole text
 * back unformatted, while a bad format or a stray brace throws once there are fields to fill. The
 * remaining tests look at the error's base class and message, and at the C++ types from which a
 * field value can be built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "support/case_label.h"
#include "translations/placeholders.h"

namespace ombrivo {
namespace {

// The name generator of the suite turns label into the test name, so it must be unique among the
// rows and hold nothing but letters, digits and underscores, or gtest refuses the suite.
struct FillCase {
    const char* label;
    const char* text;
    Fields fields;
    const char* expected;
};

class FillPlaceholders : public ::testing::TestWithParam<FillCase> {};

// Rows run as separate tests, so a wrong one is reported under its own label and does not hide
// those after it.
TEST_P(FillPlaceholders, GivesTheExpectedText) {
    const FillCase& c = GetParam();
    EXPECT_EQ(fill_placeholders(c.text, c.fields), c.expected);
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Filling is a single pass: an err value that itself holds {path} stays as it is, although path is
// a field too. Fixed formats round the stored binary value with ties to even: 0.125 and 0.375 are
// exact ties and give 0.12 and 0.38, while 2.675 is stored slightly below its decimal form and
// gives 2.67. Grouping follows rounding, so 999.5 becomes 1,000. An unsigned value too large for a
// signed 64-bit integer is held at that type's maximum instead of wrapping to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillPlaceholders,
    ::testing::Values(
        FillCase{"text_value",
                 "Unable to save session:\n{err}",
                 {{"err", "disk full"}},
                 "Unable to save session:\ndisk full"},
        FillCase{"several_fields",
                 "Step {step} of {total}: {title}",
                 {{"title", "Tyres"}, {"step", 2}, {"total", 6}},
                 "Step 2 of 6: Tyres"},
        FillCase{"field_used_twice", "{n}-{n}", {{"n", 7}}, "7-7"},
        FillCase{"unused_field_ignored",
                 "Saved '{name}'.",
                 {{"name", "FP1"}, {"err", "x"}},
                 "Saved 'FP1'."},
        FillCase{"no_placeholder", "Plain text", {{"err", "x"}}, "Plain text"},
        FillCase{
            "no_fields_keeps_placeholders", "Gear {n} {val:.2f} {", {}, "Gear {n} {val:.2f} {"},
        FillCase{"value_holding_placeholder_stays_literal",
                 "{err} / {path}",
                 {{"err", "bad {path} %1 }{"}, {"path", "/p"}},
                 "bad {path} %1 }{ / /p"},
        FillCase{"missing_field_gives_unformatted",
                 "{err} and {name}",
                 {{"err", "x"}},
                 "{err} and {name}"},
        FillCase{"empty_positional_gives_unformatted", "{err} {}", {{"err", "x"}}, "{err} {}"},
        FillCase{"numbered_positional_gives_unformatted", "{0} {err}", {{"err", "x"}}, "{0} {err}"},
        FillCase{"positional_with_format_gives_unformatted", "{:.2f}", {{"err", "x"}}, "{:.2f}"},
        FillCase{
            "missing_field_with_format_gives_unformatted", "{val:.2f}", {{"n", 1}}, "{val:.2f}"},
        FillCase{"utf8_around_fields",
                 "Paramètres {brand} (¿°•)",
                 {{"brand", "Öhlins"}},
                 "Paramètres Öhlins (¿°•)"},
        FillCase{"integer_plain", "{n}", {{"n", -42}}, "-42"},
        FillCase{"integer_largest",
                 "{n}",
                 {{"n", std::numeric_limits<std::int64_t>::min()}},
                 "-9223372036854775808"},
        FillCase{"unsigned_saturates",
                 "{n}",
                 {{"n", std::numeric_limits<std::uint64_t>::max()}},
                 "9223372036854775807"},
        FillCase{
            "decimal_plain", "{x} {y} {z}", {{"x", 2.5}, {"y", 3.0}, {"z", 0.1}}, "2.5 3.0 0.1"},
        FillCase{"decimal_plain_non_finite",
                 "{a} {b} {c}",
                 {{"a", NaN}, {"b", -Inf}, {"c", 1e300}},
                 "nan -inf 1e+300"},
        FillCase{"empty_format_is_plain", "{n:}", {{"n", 5}}, "5"},
        FillCase{"two_decimals", "{v:.2f}", {{"v", 12.3456}}, "12.35"},
        FillCase{"two_decimals_tie_to_even_on_exact_value",
                 "{a:.2f} {b:.2f} {c:.2f}",
                 {{"a", 0.125}, {"b", 0.375}, {"c", 2.675}},
                 "0.12 0.38 2.67"},
        FillCase{"two_decimals_of_integer", "{v:.2f}", {{"v", 12}}, "12.00"},
        FillCase{"two_decimals_negative", "{v:.2f}", {{"v", -1.005}}, "-1.00"},
        FillCase{"no_decimals_ties_to_even",
                 "{a:.0f} {b:.0f} {c:.0f} {d:.0f}",
                 {{"a", 0.5}, {"b", 1.5}, {"c", 2.5}, {"d", -0.4}},
                 "0 2 2 -0"},
        FillCase{"no_decimals_km_h", "V GPS {val:.0f} km/h", {{"val", 187.6}}, "V GPS 188 km/h"},
        FillCase{"grouping",
                 "{a:,.0f}|{b:,.0f}|{c:,.0f}|{d:,.0f}",
                 {{"a", 999.5}, {"b", 13500}, {"c", 1234567.0}, {"d", 999}},
                 "1,000|13,500|1,234,567|999"},
        FillCase{"grouping_negative_sign_outside",
                 "{a:,.0f} {b:,.0f}",
                 {{"a", -1234.5}, {"b", -123456.0}},
                 "-1,234 -123,456"},
        FillCase{"grouping_with_decimals", "{a:,.2f}", {{"a", 1234567.891}}, "1,234,567.89"},
        FillCase{"fixed_non_finite",
                 "{a:.2f} {b:,.0f} {c:.0f}",
                 {{"a", NaN}, {"b", Inf}, {"c", -Inf}},
                 "nan inf -inf"},
        FillCase{"fixed_default_precision", "{a:f}", {{"a", 1.5}}, "1.500000"},
        FillCase{"fixed_largest_double", "{a:.0f}", {{"a", 1e21}}, "1000000000000000000000"}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.label); });

// There is no expected text because just the exception type counts. A row needs at least one
// field: with none, the text comes back unread, stray braces included, and no error would show.
struct ErrorCase {
    const char* label;
    const char* text;
    Fields fields;
};

class FillPlaceholdersError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FillPlaceholdersError, ThrowsFormatError) {
    const ErrorCase& c = GetParam();
    EXPECT_THROW(fill_placeholders(c.text, c.fields), FormatError);
}

// Text is refused by a numeric format even when it is all digits, as with "12" under .2f. The
// field must be present for that, since a missing one would return the text unformatted. The
// formats that the first suite accepts are the empty one and f with an optional comma and
// precision, so d fails even for an integer. A nested {w} fails although w is given.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillPlaceholdersError,
    ::testing::Values(ErrorCase{"text_with_fixed_format", "{litres:.2f}", {{"litres", "12"}}},
                      ErrorCase{"text_with_grouping_format", "{val:,.0f}", {{"val", "13500"}}},
                      ErrorCase{"unknown_format", "{n:d}", {{"n", 3}}},
                      ErrorCase{"format_without_precision_digits", "{n:.f}", {{"n", 3}}},
                      ErrorCase{"format_with_trailing_characters", "{n:.2fx}", {{"n", 3}}},
                      ErrorCase{"format_precision_too_large", "{n:.99999f}", {{"n", 3}}},
                      ErrorCase{"lone_closing_brace", "a } {n}", {{"n", 1}}},
                      ErrorCase{"unclosed_field", "{n} {err", {{"n", 1}}},
                      ErrorCase{"brace_inside_field", "{n{x}}", {{"n", 1}}},
                      ErrorCase{"nested_format", "{n:{w}}", {{"n", 1}, {"w", 2}}},
                      ErrorCase{"attribute_of_field", "{err.x}", {{"err", "e"}}},
                      ErrorCase{"conversion", "{err!r}", {{"err", "e"}}}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.label); });

// The catch names the base class on purpose: code that handles std::runtime_error must also
// receive a FormatError. FAIL() returns from the test without throwing, so the handler cannot
// swallow it.
TEST(FillPlaceholders, FormatErrorIsARuntimeErrorWithAMessage) {
    try {
        fill_placeholders("{v:.2f}", {{"v", "x"}});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message must quote the refused format; the rest of its wording is left free.
        EXPECT_NE(std::string(e.what()).find(".2f"), std::string::npos);
    }
}

TEST(FieldValue, TakesTheValueKindsCallersHold) {
    const std::string text = "disk full";
    const std::size_t row = 3;
    // Several of these could convert wrongly without a compile error: a literal could turn into a
    // bool, and the 8-bit 200 could print as a character. 2.5f is exact in binary, so widening it
    // to double still prints 2.5, which 0.1f would not do.
    const Fields fields{{"a", text},      {"b", std::string_view("sv")},
                        {"c", "literal"}, {"d", row},
                        {"e", -7},        {"f", 2.5f},
                        {"g", 0.1},       {"h", std::uint8_t{200}}};
    EXPECT_EQ(fill_placeholders("{a}|{b}|{c}|{d}|{e}|{f}|{g}|{h}", fields),
              "disk full|sv|literal|3|-7|2.5|0.1|200");
}

}  // namespace
}  // namespace ombrivo
