/*
 * Checks the compound table itself, the lookup by code, and the parsing of a range text into two
 * limits. The table test feeds each entry through both functions, so a new entry must be found
 * under its own key and have a value that parses. The lookup cases then cover spelling variants
 * and codes that must not match.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "models/compound_temperatures.h"
#include "support/case_label.h"

namespace ombrivo::test {
namespace {

// Pins positions 1 to 3 as well as the size, so inserting or reordering entries fails here. MS2 is
// a separate key whose range equals that of M.
TEST(CompoundTemperatures, TableHoldsTwentyOneEntriesInItsOrder) {
    ASSERT_EQ(COMPOUND_TEMPERATURE_RANGES.size(), 21U);
    EXPECT_EQ(COMPOUND_TEMPERATURE_RANGES[1].key, "S");
    EXPECT_EQ(COMPOUND_TEMPERATURE_RANGES[2].key, "M");
    EXPECT_EQ(COMPOUND_TEMPERATURE_RANGES[2].value, "20-40 \u00B0C");
    EXPECT_EQ(COMPOUND_TEMPERATURE_RANGES[3].key, "H");
    EXPECT_EQ(find_compound_temperature_range("MS2"), COMPOUND_TEMPERATURE_RANGES[2].value);
}

// Lookup ignores case, so two keys differing only in case would make one entry unreachable; the
// set of upper-cased keys catches that.
TEST(CompoundTemperatures, KeysAreUniqueIgnoringCaseAndValuesAreRanges) {
    std::set<std::string> upper_keys;
    for (const auto& [key, value] : COMPOUND_TEMPERATURE_RANGES) {
        SCOPED_TRACE(std::string(key));
        std::string upper(key);
        for (char& c : upper) {
            // toupper is undefined for negative values other than EOF, which a plain char can hold
            // for non-ASCII bytes.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_TRUE(upper_keys.insert(upper).second);
        EXPECT_EQ(find_compound_temperature_range(key), value);
        const std::optional<TemperatureLimits> limits = temperature_limits(value);
        ASSERT_TRUE(limits.has_value());
        EXPECT_LT(limits->min, limits->max);
        // Rebuilding the text from the limits fixes the exact format: 20 and 40 must give "20-40
        // °C", with no extra blanks or leading zeros.
        EXPECT_EQ(std::to_string(limits->min) + "-" + std::to_string(limits->max) + " \u00B0C",
                  value);
    }
}

struct LookupCase {
    const char* label;
    const char* compound;
    const char* expected;  // nullptr when no entry matches
};

class CompoundLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CompoundLookup, CodeMatchesWhenBothAreUpperCased) {
    const LookupCase& row = GetParam();
    const std::optional<std::string_view> found = find_compound_temperature_range(row.compound);
    if (row.expected == nullptr) {
        // The streamed part is evaluated only on failure, when found does hold a value, so the
        // dereference is valid.
        EXPECT_FALSE(found.has_value()) << *found;
    } else {
        EXPECT_EQ(found, std::optional<std::string_view>(row.expected));
    }
}

// Upper-casing follows Unicode here: sharp s becomes the two letters SS, long s becomes S and
// dotless i becomes I. Nothing is trimmed or searched within the text, so a brand in front or a
// trailing blank prevents a match. The broken UTF-8 case must not fall back to the entry for S.
INSTANTIATE_TEST_SUITE_P(CompoundTemperatures, CompoundLookup,
                         ::testing::Values(LookupCase{"lower_case", "sc1", "15-40 \u00B0C"},
                                           LookupCase{"capitals", "RAIN", "10-25 \u00B0C"},
                                           LookupCase{"single_letter", "R", "10-25 \u00B0C"},
                                           LookupCase{"mixed_case", "mS4", "10-25 \u00B0C"},
                                           LookupCase{"sharp_s_upper_cases_to_ss", "\u00DF",
                                                      "15-30 \u00B0C"},
                                           LookupCase{"long_s", "\u017Fc1", "15-40 \u00B0C"},
                                           LookupCase{"dotless_i", "ra\u0131n", "10-25 \u00B0C"},
                                           LookupCase{"brand_in_front", "Pirelli SC1", nullptr},
                                           LookupCase{"trailing_blank", "SC1 ", nullptr},
                                           LookupCase{"empty", "", nullptr},
                                           LookupCase{"other_accent", "\u00C9", nullptr},
                                           LookupCase{"broken_utf8", "S\xC3", nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

// The unit is optional, but both numbers are required: "-40 °C" lacks the first, and "20-40x °C"
// has a letter stuck to the second.
TEST(CompoundTemperatures, RangeWithoutTwoWholeNumbersHasNoLimits) {
    EXPECT_EQ(temperature_limits("5-25 \u00B0C"), (TemperatureLimits{5, 25}));
    EXPECT_EQ(temperature_limits("5-25"), (TemperatureLimits{5, 25}));
    for (const char* text :
         {"", "20 \u00B0C", "20- \u00B0C", "-40 \u00B0C", "a-b \u00B0C", "20-40x \u00B0C"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(temperature_limits(text).has_value());
    }
}

}  // namespace
}  // namespace ombrivo::test
