/*
 * Gives the current local time as text, read through one replaceable source. Both text functions
 * take a single reading from local_now, which asks the installed source or, when that is empty,
 * the system clock.
 */
#include "models/clock.h"

#include <utility>

namespace ombrivo {

namespace {

constexpr const char* SESSION_TIME_FORMAT = "%Y-%m-%d %H:%M";
constexpr const char* ARCHIVE_DATE_FORMAT = "%Y-%m-%d";

Clock::Source& installed_source() {
    static Clock::Source source;
    return source;
}

std::tm system_local_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string format_local_time(const std::tm& time, const char* format) {
    // The longer format needs 16 characters and the closing null for a four-digit year, so 32
    // bytes hold it.
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &time);
    return std::string(buffer, length);
}

}  // namespace

std::tm Clock::local_now() {
    const Source& source = installed_source();
    return source ? source() : system_local_now();
}

void Clock::set_source(Source source) {
    installed_source() = std::move(source);
}

std::string current_session_time() {
    return format_local_time(Clock::local_now(), SESSION_TIME_FORMAT);
}

std::string current_archive_date() {
    return format_local_time(Clock::local_now(), ARCHIVE_DATE_FORMAT);
}

}  // namespace ombrivo
