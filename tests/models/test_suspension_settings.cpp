/*
 * Checks how fork, shock and whole suspension records are read from JSON maps and written back.
 * The parameterized suite crosses key pairs with stored states, builds a map for each combination,
 * and compares the written field or the name in the error. The other tests cover bumper lists and
 * the defaults of parts that are not stored.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "models/suspension_settings.h"
#include "record_test_support.h"
#include "support/case_label.h"

namespace ombrivo::test {
namespace {

// Older fork keys: read only when the field's own key is missing; a present own key wins, even
// when empty or null (null then fails naming the field).
struct OlderKeyPair {
    const char* field;
    const char* older_key;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// OlderKeyPair. Without it the parameter would be printed as raw bytes.
void PrintTo(const OlderKeyPair& row, std::ostream* out) {
    *out << row.field;
}

struct OlderTextCase {
    const char* label;
    std::optional<Json> own;    // the own key's member; nullopt for a missing key
    std::optional<Json> older;  // likewise for the older key
    const char* expected;       // the field's text, or nullptr for a KindError naming the field
};

class ForkOlderKeys : public ::testing::TestWithParam<std::tuple<OlderKeyPair, OlderTextCase>> {};

TEST_P(ForkOlderKeys, OlderKeyIsReadOnlyWhenTheOwnKeyIsMissing) {
    const auto& [pair, row] = GetParam();
    Json data = Json::object();
    // An empty optional leaves the key out, while Json(nullptr) stores a null; the two states must
    // lead to different results.
    if (row.own) {
        data[pair.field] = *row.own;
    }
    if (row.older) {
        data[pair.older_key] = *row.older;
    }
    if (row.expected == nullptr) {
        EXPECT_EQ(kind_error_field([&] { ForkSettings::from_dict(data); }), pair.field);
        return;
    }
    const Json written = ForkSettings::from_dict(data).to_dict();
    EXPECT_EQ(written.at(pair.field), row.expected);
    // Whichever key supplied the value, the written map has exactly the key list of the record
    // traits.
    EXPECT_EQ(keys_of(written), RecordTraits<ForkSettings>::keys);
}

// Two pairs times seven states give 14 tests.
INSTANTIATE_TEST_SUITE_P(
    SuspensionSettings, ForkOlderKeys,
    ::testing::Combine(
        ::testing::Values(OlderKeyPair{"spring_rate_left", "spring_rate"},
                          OlderKeyPair{"air_chamber", "oil_level"}),
        ::testing::Values(OlderTextCase{"older_only", std::nullopt, Json("9.5"), "9.5"},
                          OlderTextCase{"own_empty_wins", Json(""), Json("9.5"), ""},
                          OlderTextCase{"own_wins", Json("8"), Json("9.5"), "8"},
                          OlderTextCase{"own_null_fails", Json(nullptr), Json("9.5"), nullptr},
                          OlderTextCase{"older_null_unused", Json("9"), Json(nullptr), "9"},
                          OlderTextCase{"older_null_used", std::nullopt, Json(nullptr), nullptr},
                          OlderTextCase{"neither", std::nullopt, std::nullopt, ""})),
    [](const auto& info) {
        // Names must be unique and hold only letters, digits and underscores, hence the join into
        // forms such as air_chamber_own_wins.
        return std::string(std::get<0>(info.param).field) + "_" + std::get<1>(info.param).label;
    });

// The older file knows one spring rate; it goes to the left side and the right stays empty instead
// of being copied.
TEST(SuspensionSettings, OlderForkFileFillsOnlyLeftSpringAndAirChamber) {
    const ForkSettings fork =
        ForkSettings::from_dict({{"spring_rate", "9.5"}, {"oil_level", "120"}});
    EXPECT_EQ(fork.spring_rate_left, "9.5");
    EXPECT_EQ(fork.spring_rate_right, "");
    EXPECT_EQ(fork.air_chamber, "120");
}

// List members are not checked or reshaped: an extra key, a number and a plain text all survive.
// Comparing dumps makes key order count as well.
TEST(SuspensionSettings, BumpersComeBackUnchangedAndInOrder) {
    const Json bumpers = Json::parse(
        R"([{"height": "12", "k": "40"}, {"height": "8", "k": "55", "note": "soft"}, 7, "x"])");
    const ShockSettings shock = ShockSettings::from_dict({{"bumpers", bumpers}});
    EXPECT_EQ(shock.to_dict().at("bumpers").dump(), bumpers.dump());
    EXPECT_EQ(ShockSettings::from_dict(shock.to_dict()), shock);
}

TEST(SuspensionSettings, BumpRubberMapHoldsHeightThenK) {
    EXPECT_EQ(bump_rubber("12", "40").dump(), R"({"height":"12","k":"40"})");
}

// The stored fork must not spill into fork_current, which keeps its own defaults.
TEST(SuspensionSettings, OneStoredForkLeavesTheOtherPartsAtDefaults) {
    const SuspensionSettings read =
        SuspensionSettings::from_dict({{"fork", {{"compression", "12"}}}});
    ForkSettings expected_fork;
    expected_fork.compression = "12";
    EXPECT_EQ(read.fork, expected_fork);
    EXPECT_EQ(read.shock, ShockSettings{});
    EXPECT_EQ(read.shock_current, ShockSettings{});
    EXPECT_EQ(read.fork_current, ForkSettings{});
}

}  // namespace
}  // namespace ombrivo::test
