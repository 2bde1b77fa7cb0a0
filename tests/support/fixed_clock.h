#pragma once

#include <ctime>

#include "models/clock.h"

namespace ombrivo::test {

// Fixes the models' local clock at one minute while it lives and counts the reads; the system
// clock is back once it is destroyed.
class FixedClock {
  public:
    FixedClock(int year, int month, int day, int hour, int minute) {
        set(year, month, day, hour, minute);
    }
    ~FixedClock() { Clock::set_source({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    // Moves the fixed minute; the read count goes on.
    void set(int year, int month, int day, int hour, int minute) {
        std::tm time{};
        time.tm_year = year - 1900;
        time.tm_mon = month - 1;
        time.tm_mday = day;
        time.tm_hour = hour;
        time.tm_min = minute;
        time.tm_isdst = -1;
        Clock::set_source([this, time] {
            ++reads_;
            return time;
        });
    }

    // How often the clock has been read since this object was made.
    int reads() const { return reads_; }

  private:
    int reads_ = 0;
};

}  // namespace ombrivo::test
