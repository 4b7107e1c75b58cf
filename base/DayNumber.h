// Julian day numbers of Gregorian dates, and the epochs that time values are converted between.
#pragma once

#include "platform/win32/WinTypes.h"

namespace VYR {

// Julian day numbers of 1970-01-01 and of 1899-12-30.
inline constexpr LONG kJulianDay1970 = 2440588;
inline constexpr LONG kJulianDay18991230 = 2415019;
// Seconds from 1899-12-30 and from 1904-01-01 to 1970-01-01.
inline constexpr double kSeconds18991230To1970 = 2209161600.0;
inline constexpr double kSeconds1904To1970 = 2082844800.0;
// 100-nanosecond ticks from 0001-01-01 to 1970-01-01.
inline constexpr LONGLONG kTicks0001To1970 = 621355968000000000LL;

// Month 1 to 12, day 1 to the month's length; February has 29 days in leap years.
bool IsValidDate(int month, int day, int year);

// The Julian day number of a date, or 0 when it is no valid date.
LONG DayNumber(int month, int day, int year);

} // namespace VYR
