/*
 * Checks how an archive's profile is built, read and written, above all when an empty creation
 * date becomes today's. A fixed clock supplies the day and counts its reads, which tells deriving
 * a date from merely copying one. The table at the end reads bike data and writes it back to see
 * how the older singular tyre keys are taken in.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "models/archive_config.h"
#include "record_test_support.h"
#include "support/case_label.h"
#include "support/fixed_clock.h"

namespace ombrivo::test {
namespace {

TEST(ArchiveConfig, MakeGivesAnEmptyDateTheDayOfBuilding) {
    FixedClock clock{2026, 3, 7, 23, 59};
    const ArchiveConfig config = ArchiveConfig::make();
    EXPECT_EQ(config.date_created, "2026-03-07");
    EXPECT_EQ(config.organizer, "");
    EXPECT_EQ(config.rider, Rider{});
    EXPECT_EQ(config.bike, Bike{});
    EXPECT_EQ(config.track, Track{});
    EXPECT_EQ(clock.reads(), 1);
}

TEST(ArchiveConfig, MakeKeepsAGivenDateBlanksIncluded) {
    FixedClock clock{2026, 3, 7, 9, 5};
    // Only an empty date is replaced. Blanks or a word that is no date count as given, and the
    // clock is not even read.
    for (const std::string date : {"   ", "2024-05-01", "yesterday"}) {
        ArchiveConfig values;
        values.date_created = date;
        EXPECT_EQ(ArchiveConfig::make(values).date_created, date);
    }
    EXPECT_EQ(clock.reads(), 0);
}

TEST(ArchiveConfig, DefaultConstructionDerivesNothing) {
    FixedClock clock{2026, 3, 7, 9, 5};
    ArchiveConfig built = ArchiveConfig::make();
    // Emptied after make() to see that copying, default construction and writing leave it empty.
    // The one clock read is the one in make().
    built.date_created = "";
    const ArchiveConfig copy = built;
    EXPECT_EQ(ArchiveConfig{}.date_created, "");
    EXPECT_EQ(copy.date_created, "");
    EXPECT_EQ(copy.to_dict()["date_created"], "");
    EXPECT_EQ(clock.reads(), 1);
}

TEST(ArchiveConfig, EmptyOrMissingStoredDateReadsAsTheDayOfReading) {
    FixedClock clock{2026, 3, 7, 9, 5};
    const Json stored = {{"date_created", ""}, {"organizer", "Club"}};
    EXPECT_EQ(ArchiveConfig::from_dict(stored).date_created, "2026-03-07");
    // The same stored data now gives the next day, because the date is worked out at each reading
    // and not written back to the JSON.
    clock.set(2026, 3, 8, 0, 1);
    EXPECT_EQ(ArchiveConfig::from_dict(stored).date_created, "2026-03-08");
    EXPECT_EQ(ArchiveConfig::from_dict(Json::object()).date_created, "2026-03-08");
    EXPECT_EQ(stored.at("date_created"), "");
}

TEST(ArchiveConfig, WrongKindInsideAPartFailsTheWholeProfile) {
    // The number 2020 is the wrong kind for the year, and the error names that key. A null rider
    // has no keys to read, so the error names "data" instead.
    EXPECT_EQ(kind_error_field([] {
                  ArchiveConfig::from_dict({{"bike", {{"year", 2020}}}});
              }),
              "year");
    EXPECT_EQ(kind_error_field([] { ArchiveConfig::from_dict({{"rider", nullptr}}); }), "data");
}

TEST(ArchiveConfig, DefaultProfileMatchesGoldenFile) {
    FixedClock clock{2026, 3, 7, 9, 5};
    // Compared as text, so key order and indentation count too; the date inside needs the fixed
    // clock.
    EXPECT_EQ(ArchiveConfig::make().to_dict().dump(4), read_fixture("models/default_profile.json"));
}

// Older singular keys of the allowed-tyre lists: read when the list's own key is missing or
// null, a true value giving a one-element list.
struct OlderListCase {
    const char* label;
    const char* members;   // JSON object text; LIST stands for the list key, OLD for the older one
    const char* expected;  // JSON text of the list read, or "error" for a KindError on LIST
};

// Cutting the last letter gives the older key: allowed_front_brands becomes allowed_front_brand.
std::string with_keys(std::string text, const std::string& list_key) {
    const std::string older_key = list_key.substr(0, list_key.size() - 1);
    for (auto [token, key] : {std::pair<std::string, std::string>{"LIST", list_key},
                              std::pair<std::string, std::string>{"OLD", older_key}}) {
        // Each search starts from the beginning again, so a key containing LIST or OLD in capitals
        // would keep the loop from ending.
        for (auto at = text.find(token); at != std::string::npos; at = text.find(token)) {
            text.replace(at, token.size(), key);
        }
    }
    return text;
}

class BikeOlderListKeys
    : public ::testing::TestWithParam<std::tuple<std::string_view, OlderListCase>> {};

TEST_P(BikeOlderListKeys, ListReadsTheOlderKeyOnlyWhenItsOwnIsMissingOrNull) {
    const std::string list_key(std::get<0>(GetParam()));
    const OlderListCase& row = std::get<1>(GetParam());
    const Json data = Json::parse(with_keys(row.members, list_key));
    if (std::string(row.expected) == "error") {
        EXPECT_EQ(kind_error_field([&] { Bike::from_dict(data); }), list_key);
        return;
    }
    const Json written = Bike::from_dict(data).to_dict();
    EXPECT_EQ(written.at(list_key).dump(), Json::parse(row.expected).dump());
    EXPECT_EQ(written.size(), 18U);
    EXPECT_FALSE(written.contains(list_key.substr(0, list_key.size() - 1)));
}

// Six keys times nine rows give 54 tests. The list's own key wins even when its list is empty. An
// older "" or null gives no element, while the number 17 is kept as [17]. Plain text under the
// list's own key is an error, though the older key accepts it.
INSTANTIATE_TEST_SUITE_P(
    ArchiveConfig, BikeOlderListKeys,
    ::testing::Combine(
        ::testing::Values("allowed_front_brands", "allowed_front_sizes", "allowed_front_compounds",
                          "allowed_rear_brands", "allowed_rear_sizes", "allowed_rear_compounds"),
        ::testing::Values(
            OlderListCase{"older_only", R"({"OLD": "Pirelli"})", R"(["Pirelli"])"},
            OlderListCase{"own_null", R"({"LIST": null, "OLD": "Pirelli"})", R"(["Pirelli"])"},
            OlderListCase{"own_empty_wins", R"({"LIST": [], "OLD": "Pirelli"})", "[]"},
            OlderListCase{"own_list_wins", R"({"LIST": ["A", "B"], "OLD": "C"})", R"(["A","B"])"},
            OlderListCase{"older_empty", R"({"OLD": ""})", "[]"},
            OlderListCase{"older_null", R"({"OLD": null})", "[]"},
            OlderListCase{"neither", "{}", "[]"},
            OlderListCase{"older_number", R"({"OLD": 17})", "[17]"},
            OlderListCase{"own_text", R"({"LIST": "Pirelli", "OLD": "Pirelli"})", "error"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).label;
    });

}  // namespace
}  // namespace ombrivo::test
