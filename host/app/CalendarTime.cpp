/*
 * Turns clock microseconds into local calendar fields, formats them as text and checks dates,
 * using integer arithmetic alone.
 */
#include "host/app/CalendarTime.h"

#include <cstdio>

namespace Kymorex {

namespace {

constexpr PlatformClock::Microseconds kMicrosecondsPerSecond = 1000000;
constexpr LONGLONG kSecondsPerDay = 86400;

// Floor division, so that times before 1970 fall on the right day and second.
LONGLONG FloorDiv(LONGLONG value, LONGLONG divisor)
{
    LONGLONG quotient = value / divisor;
    // Plain division rounds towards zero; a remainder with differing signs needs one less. For -1
    // microsecond the quotient 0 becomes -1, giving 1969-12-31 23:59:59.
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

CalendarTime ToCalendar(PlatformClock::Microseconds utc, LONG localMinusUtcSeconds)
{
    LONGLONG seconds = FloorDiv(utc, kMicrosecondsPerSecond) + localMinusUtcSeconds;
    LONGLONG days = FloorDiv(seconds, kSecondsPerDay);
    LONGLONG inDay = seconds - days * kSecondsPerDay;

    // Civil date from a day count (the proleptic Gregorian calendar, eras of 400 years).
    LONGLONG z = days + 719468;
    // 719468 moves day 0 from 1970-01-01 to 0000-03-01, so a leap day ends its year; 146097 days
    // make 400 years.
    LONGLONG era = FloorDiv(z, 146097);
    LONGLONG dayOfEra = z - era * 146097;
    LONGLONG yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    LONGLONG dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. Day 0 of 1970 gives yearOfEra 369, dayOfYear 306 and
    // monthIndex 10, hence January 1.
    LONGLONG monthIndex = (5 * dayOfYear + 2) / 153;

    CalendarTime time;
    time.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    time.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February belong to the March-based year before, so they add one: 369 + 1600 + 1
    // = 1970.
    time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
    time.hour = static_cast<int>(inDay / 3600);
    time.minute = static_cast<int>(inDay / 60 % 60);
    time.second = static_cast<int>(inDay % 60);
    return time;
}

std::string CalendarText(const CalendarTime& time)
{
    char text[40];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

bool IsCalendarDate(int year, int month, int day)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which month 0 or 13 would overrun.
    if (month < 1 || month > 12 || day < 1)
        return false;
    int length = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= length;
}

} // namespace Kymorex
