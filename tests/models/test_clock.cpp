/*
 * Checks the two text forms of the current time, first against a fixed minute and then against the
 * system clock once the fixed one has gone out of scope.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "models/clock.h"
#include "support/fixed_clock.h"

namespace ombrivo::test {
namespace {

TEST(Clock, FixedMinuteGivesZeroPaddedSessionAndArchiveForms) {
    FixedClock clock{2026, 3, 7, 9, 5};
    EXPECT_EQ(current_session_time(), "2026-03-07 09:05");
    EXPECT_EQ(current_archive_date(), "2026-03-07");
    clock.set(2025, 12, 31, 23, 59);
    EXPECT_EQ(current_session_time(), "2025-12-31 23:59");
    EXPECT_EQ(clock.reads(), 3);
}

std::string system_session_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local));
}

// The minute may change between calls, so the value must match a reading taken just before or just
// after it.
TEST(Clock, EmptySourceRestoresTheSystemClock) {
    { FixedClock clock{1999, 1, 2, 3, 4}; }
    const std::string before = system_session_time();
    const std::string read = current_session_time();
    const std::string after = system_session_time();
    EXPECT_TRUE(read == before || read == after) << read;
}

}  // namespace
}  // namespace ombrivo::test
