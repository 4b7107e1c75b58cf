// The Gregorian calendar of local seconds since 1970: whole days, dates and midnights. Every
// function takes any double (NaN, infinities, 1e308) without undefined behaviour.
#pragma once

#include <optional>

namespace VYR {

// A proleptic Gregorian date; the year before 1 is 0.
struct CalendarDate {
    int year;
    int month; // 1 to 12
    int day;   // 1 to the month's length
};

// Days either side of 1970 that have a date: about 27 million years, beyond any clock, and
// small enough that neither the conversion to an integer nor the arithmetic can overflow.
inline constexpr double kCalendarDayLimit = 1e10;

// Whole days since 1970-01-01 of local seconds, rounded down. Not a number stays not a number
// and the infinities stay infinite; a finite value is always a whole number.
double WholeDays(double seconds);

// Local midnight at the start of the day of `seconds`: WholeDays(seconds) days after 1970.
double MidnightOf(double seconds);

// The date of a day counted from 1970-01-01 (rounded down to a whole day); none when the day
// is not a number or lies more than kCalendarDayLimit days from 1970.
std::optional<CalendarDate> DateOfDay(double daysSince1970);

// The date of local seconds: DateOfDay(WholeDays(seconds)).
std::optional<CalendarDate> DateOfSeconds(double seconds);

} // namespace VYR
