#include "base/DayNumber.h"

#include <atomic>
#include <cstdint>

namespace VYR {

bool IsValidDate(int month, int day, int year)
{
    static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kLength[month - 1] + (month == 2 && leap ? 1 : 0);
}

namespace {

// The valid date asked last and its number, in one word that is read and written whole: every
// clock reading asks for today's number twice.
constinit std::atomic<std::uint64_t> gLastDate{0};

// The date packed as year << 9 | month << 5 | day, or 0 for one outside the years kept.
std::uint32_t DateKey(int month, int day, int year)
{
    if (year < 1 || year >= (1 << 22) || month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    return static_cast<std::uint32_t>(year) << 9 | static_cast<std::uint32_t>(month) << 5 |
           static_cast<std::uint32_t>(day);
}

} // namespace

LONG DayNumber(int month, int day, int year)
{
    const std::uint32_t key = DateKey(month, day, year);
    const std::uint64_t last = gLastDate.load(std::memory_order_relaxed);
    if (key != 0 && static_cast<std::uint32_t>(last >> 32) == key)
        return static_cast<LONG>(static_cast<std::uint32_t>(last));
    if (!IsValidDate(month, day, year))
        return 0;
    // Years begin in March, so that the leap day ends a year.
    const bool earlyMonth = month < 3;
    const LONGLONG y = earlyMonth ? LONGLONG{year} - 1 : LONGLONG{year};
    const auto number = static_cast<LONG>(y / 100 * 146097 / 4 + day + y % 100 * 1461 / 4 +
                                          (153 * month + (earlyMonth ? 1836 : 0) - 457) / 5 + 1721119);
    if (key != 0)
        gLastDate.store(std::uint64_t{key} << 32 | static_cast<std::uint32_t>(number), std::memory_order_relaxed);
    return number;
}

} // namespace VYR
