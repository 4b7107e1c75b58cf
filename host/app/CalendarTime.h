// Local calendar times of the one clock, for what the host shows: its timeline and scenarios.
#pragma once

#include "platform/win32/Clock.h"

#include <string>

namespace Kymorex {

struct CalendarTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local calendar time of a UTC time with the given offset (local minus UTC, seconds);
// fractions of a second are dropped.
CalendarTime ToCalendar(PlatformClock::Microseconds utc, LONG localMinusUtcSeconds);
// "2026-03-02 08:00:00".
std::string CalendarText(const CalendarTime& time);
// Whether the date exists in the Gregorian calendar.
bool IsCalendarDate(int year, int month, int day);

} // namespace Kymorex
