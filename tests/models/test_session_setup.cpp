/*
 * Checks how a session card is created by make, read by from_dict, copied, and written by to_dict.
 * A FixedClock is set up before a card is built wherever its derived date matters, which gives the
 * date a known text and lets a test count clock reads. make and from_dict fill in a missing name
 * or date, while default construction, copying and to_dict leave empty texts alone. A table-driven
 * suite then sends stored session_id values through from_dict and expects a whole number or one of
 * two error types.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "models/session_setup.h"
#include "record_test_support.h"
#include "support/case_label.h"
#include "support/fixed_clock.h"

namespace ombrivo::test {
namespace {

// With no arguments the id is 1 and both texts are derived. Month, day, hour and minute are padded
// to two digits, so 2026, 3, 7, 9, 5 becomes 2026-03-07 09:05.
TEST(SessionSetup, MakeNamesAndDatesACardReadingTheClockOnce) {
    FixedClock clock{2026, 3, 7, 9, 5};
    const SessionSetup card = SessionSetup::make();
    EXPECT_EQ(card.session_id, 1);
    EXPECT_EQ(card.session_name, "Sessione 1");
    EXPECT_EQ(card.date_time, "2026-03-07 09:05");
    EXPECT_EQ(clock.reads(), 1);
}

// Zero and negative ids are accepted and keep their sign in the name. A name of one blank counts
// as given, so it is not replaced.
TEST(SessionSetup, DerivedNameFollowsTheId) {
    FixedClock clock{2026, 3, 7, 9, 5};
    EXPECT_EQ(SessionSetup::make(7).session_name, "Sessione 7");
    EXPECT_EQ(SessionSetup::make(0).session_name, "Sessione 0");
    EXPECT_EQ(SessionSetup::make(-2).session_name, "Sessione -2");
    EXPECT_EQ(SessionSetup::make(12, " ").session_name, " ");
    EXPECT_EQ(SessionSetup::make(1, "Libere 1").session_name, "Libere 1");
}

// The given date has no time part, unlike the derived form, and still passes through unparsed.
// Zero reads show that the clock is left alone when a date is present.
TEST(SessionSetup, GivenDateTimeIsKeptInAnyForm) {
    FixedClock clock{2026, 3, 7, 9, 5};
    SessionSetup values;
    values.date_time = "2025-10-01";
    EXPECT_EQ(SessionSetup::make(values).date_time, "2025-10-01");
    EXPECT_EQ(clock.reads(), 0);
}

TEST(SessionSetup, DefaultConstructionCopyAndWriteDeriveNothing) {
    FixedClock clock{2026, 3, 7, 9, 5};
    EXPECT_EQ(SessionSetup{}.session_name, "");
    EXPECT_EQ(SessionSetup{}.date_time, "");
    SessionSetup card = SessionSetup::make(3);
    // Clearing the texts after make must last: derivation belongs to creation and reading, not to
    // later access.
    card.session_name = "";
    card.date_time = "";
    const SessionSetup copy = card;
    EXPECT_EQ(copy.session_name, "");
    const Json written = copy.to_dict();
    EXPECT_EQ(written.at("session_name"), "");
    EXPECT_EQ(written.at("date_time"), "");
    // The single read comes from make(3); the default cards, the copy and to_dict add none.
    EXPECT_EQ(clock.reads(), 1);
}

// An empty text and a missing key are treated alike on reading. A card written with a cleared name
// therefore comes back with the derived one.
TEST(SessionSetup, EmptyStoredNameAndDateReadAsDerivedValues) {
    FixedClock clock{2026, 3, 7, 9, 5};
    const SessionSetup card =
        SessionSetup::from_dict({{"session_id", 12}, {"session_name", ""}, {"date_time", ""}});
    EXPECT_EQ(card.session_name, "Sessione 12");
    EXPECT_EQ(card.date_time, "2026-03-07 09:05");
    const SessionSetup only_id = SessionSetup::from_dict({{"session_id", 4}});
    EXPECT_EQ(only_id.session_name, "Sessione 4");
    EXPECT_EQ(only_id.date_time, "2026-03-07 09:05");
}

// Null is a present value of the wrong kind, so it must not fall into the same path as an empty or
// missing name.
TEST(SessionSetup, StoredNullNameFailsInsteadOfTakingTheDerivedName) {
    FixedClock clock{2026, 3, 7, 9, 5};
    EXPECT_EQ(kind_error_field([] {
                  SessionSetup::from_dict({{"session_name", nullptr}});
              }),
              "session_name");
}

// Groups are read first, then the id, then the texts, and the first fault ends the reading. The
// order of keys in the stored map plays no part: notes stands before session_id in the second map,
// yet session_id is reported.
TEST(SessionSetup, FaultyGroupIsReportedBeforeFaultyIdOrText) {
    FixedClock clock{2026, 3, 7, 9, 5};
    EXPECT_EQ(kind_error_field([] {
                  SessionSetup::from_dict(
                      {{"session_id", "x"}, {"weather", nullptr}, {"tyres", nullptr}});
              }),
              "data");
    EXPECT_EQ(
        kind_error_field([] {
            SessionSetup::from_dict({{"notes", 5}, {"weather", nullptr}, {"session_id", "x"}});
        }),
        "session_id");
    EXPECT_EQ(kind_error_field([] {
                  SessionSetup::from_dict({{"track_condition", 5}, {"weather", nullptr}});
              }),
              "weather");
}

TEST(SessionSetup, CopySharesNoGroupListOrMap) {
    FixedClock clock{2026, 3, 7, 9, 5};
    const SessionSetup source = SessionSetup::make(2);
    // Comparing whole dumps catches a change at any depth of the source, not just in the fields
    // edited below.
    const std::string before = source.to_dict().dump();
    SessionSetup copy = source;
    copy.tyres.front.laps = "9";
    copy.suspension.shock.bumpers.push_back(bump_rubber("12", "40"));
    copy.engine.gears[0]["primary"] = "14";
    copy.engine.clutch_data["springs"] = 6;
    copy.maintenance.is_race = true;
    EXPECT_EQ(source.to_dict().dump(), before);
    EXPECT_EQ(source.engine_current.gears, copy.engine_current.gears);
    // Proves that the edit really altered the copy; without a visible change the dump comparison
    // would show nothing.
    EXPECT_NE(source.engine.gears, copy.engine.gears);
}

// The comparison is on text, so key order, number form and the four-space indent must match the
// file too.
TEST(SessionSetup, DefaultCardMatchesGoldenFile) {
    FixedClock clock{2026, 3, 7, 9, 5};
    EXPECT_EQ(SessionSetup::make().to_dict().dump(4), read_fixture("models/default_session.json"));
}

// Reading session_id: whole numbers as they are, fractions cut toward zero, flags as 1 and 0;
// other kinds are KindErrors, values with no whole value in the 64-bit range ConversionErrors.
enum class Outcome { id, kind_error, conversion_error };

struct SessionIdCase {
    const char* label;
    Json stored;
    Outcome outcome;
    // Read only for Outcome::id rows; the error rows carry 0 as a filler.
    std::int64_t id;
};

class SessionIdReading : public ::testing::TestWithParam<SessionIdCase> {
  protected:
    FixedClock clock{2026, 3, 7, 9, 5};
};

TEST_P(SessionIdReading, StoredIdIsTurnedIntoAWholeNumberOrRefused) {
    const SessionIdCase& row = GetParam();
    const Json data = {{"session_id", row.stored}};
    switch (row.outcome) {
        case Outcome::id: {
            const SessionSetup card = SessionSetup::from_dict(data);
            EXPECT_EQ(card.session_id, row.id);
            // No name is stored, so it is derived from the converted id: a stored 2.9 must give
            // Sessione 2.
            EXPECT_EQ(card.session_name, "Sessione " + std::to_string(row.id));
            // The id is written as an integer, without a decimal point: a stored 3.0 comes out as
            // 3.
            EXPECT_EQ(card.to_dict().at("session_id").dump(), std::to_string(row.id));
            break;
        }
        case Outcome::kind_error:
            EXPECT_EQ(kind_error_field([&] { SessionSetup::from_dict(data); }), "session_id");
            break;
        case Outcome::conversion_error:
            EXPECT_THROW(SessionSetup::from_dict(data), ConversionError);
            break;
    }
}

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr std::int64_t MAX_ID = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN_ID = std::numeric_limits<std::int64_t>::min();

// The range edges need care as floats. The lower bound, -2^63, is exactly a double and is
// accepted. The upper bound, 2^63 - 1, is not: its nearest double is 2^63, one too large, so that
// row must be refused. The last row parses as an unsigned integer and tests the same limit without
// any float.
INSTANTIATE_TEST_SUITE_P(
    SessionSetup, SessionIdReading,
    ::testing::Values(SessionIdCase{"whole", Json(3), Outcome::id, 3},
                      SessionIdCase{"negative", Json(-4), Outcome::id, -4},
                      SessionIdCase{"whole_float", Json::parse("3.0"), Outcome::id, 3},
                      SessionIdCase{"fraction_cut_down", Json(2.9), Outcome::id, 2},
                      SessionIdCase{"negative_fraction_cut_up", Json(-2.9), Outcome::id, -2},
                      SessionIdCase{"small_negative_fraction", Json(-0.5), Outcome::id, 0},
                      SessionIdCase{"flag_true", Json(true), Outcome::id, 1},
                      SessionIdCase{"flag_false", Json(false), Outcome::id, 0},
                      SessionIdCase{"largest", Json(MAX_ID), Outcome::id, MAX_ID},
                      SessionIdCase{"smallest", Json(MIN_ID), Outcome::id, MIN_ID},
                      SessionIdCase{"smallest_as_float", Json(-9223372036854775808.0), Outcome::id,
                                    MIN_ID},
                      SessionIdCase{"digits_text", Json("4"), Outcome::kind_error, 0},
                      SessionIdCase{"null", Json(nullptr), Outcome::kind_error, 0},
                      SessionIdCase{"list", Json::array({1}), Outcome::kind_error, 0},
                      SessionIdCase{"map", Json::object(), Outcome::kind_error, 0},
                      SessionIdCase{"nan", Json(std::numeric_limits<double>::quiet_NaN()),
                                    Outcome::conversion_error, 0},
                      SessionIdCase{"infinity", Json(INF), Outcome::conversion_error, 0},
                      SessionIdCase{"minus_infinity", Json(-INF), Outcome::conversion_error, 0},
                      SessionIdCase{"huge_float", Json(1e300), Outcome::conversion_error, 0},
                      SessionIdCase{"two_to_the_63_as_float", Json(9223372036854775808.0),
                                    Outcome::conversion_error, 0},
                      SessionIdCase{"above_signed_range", Json::parse("9223372036854775808"),
                                    Outcome::conversion_error, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// The table checks this error only by its type; here its argument and full text count. FAIL ends
// the test when nothing is thrown, and an exception of another type escapes the catch and is
// reported by googletest.
TEST(SessionSetup, ConversionErrorNamesTheIdAndTheValue) {
    try {
        SessionSetup::from_dict({{"session_id", 1e300}});
        FAIL() << "no ConversionError";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.argument(), "session_id");
        EXPECT_STREQ(error.what(),
                     "Argument 'session_id' cannot be converted to a whole number (got 1e+300)");
    }
}

}  // namespace
}  // namespace ombrivo::test
