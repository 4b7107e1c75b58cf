// Julian day numbers of Gregorian dates, and the epochs that time values are converted between.
#pragma once

#include "platform/win32/WinTypes.h"

#include <atomic>
#include <cstdint>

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

namespace DayNumberDetail {

// Valid dates asked last with their numbers, each in one word that is read and written whole:
// DateKey(date) << 32 | number, in the word of the day's parity. Every clock reading asks for
// the local and the UTC date, which differ for some hours of each day; the answer for a date
// kept is inlined. DayNumber.cpp owns the words.
extern constinit std::atomic<std::uint64_t> gLastDates[2];

// The date packed as year << 9 | month << 5 | day, or 0 for one outside the years kept.
inline std::uint32_t DateKey(int month, int day, int year)
{
    if (year < 1 || year >= (1 << 22) || month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    return static_cast<std::uint32_t>(year) << 9 | static_cast<std::uint32_t>(month) << 5 |
           static_cast<std::uint32_t>(day);
}

// DayNumber for a date other than the one asked last; `key` is its DateKey.
LONG ComputeDayNumber(int month, int day, int year, std::uint32_t key);

} // namespace DayNumberDetail

// The Julian day number of a date, or 0 when it is no valid date.
inline LONG DayNumber(int month, int day, int year)
{
    const std::uint32_t key = DayNumberDetail::DateKey(month, day, year);
    const std::uint64_t last = DayNumberDetail::gLastDates[key & 1].load(std::memory_order_relaxed);
    if (key != 0 && static_cast<std::uint32_t>(last >> 32) == key)
        return static_cast<LONG>(static_cast<std::uint32_t>(last));
    return DayNumberDetail::ComputeDayNumber(month, day, year, key);
}

} // namespace VYR
