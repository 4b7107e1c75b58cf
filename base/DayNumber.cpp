#include "base/DayNumber.h"

namespace VYR {

bool IsValidDate(int month, int day, int year)
{
    static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kLength[month - 1] + (month == 2 && leap ? 1 : 0);
}

namespace DayNumberDetail {

constinit std::atomic<std::uint64_t> gLastDates[2]{0, 0};

LONG ComputeDayNumber(int month, int day, int year, std::uint32_t key)
{
    if (!IsValidDate(month, day, year))
        return 0;
    // Years begin in March, so that the leap day ends a year.
    const bool earlyMonth = month < 3;
    const LONGLONG y = earlyMonth ? LONGLONG{year} - 1 : LONGLONG{year};
    const auto number = static_cast<LONG>(y / 100 * 146097 / 4 + day + y % 100 * 1461 / 4 +
                                          (153 * month + (earlyMonth ? 1836 : 0) - 457) / 5 + 1721119);
    if (key != 0)
        gLastDates[key & 1].store(std::uint64_t{key} << 32 | static_cast<std::uint32_t>(number),
                                  std::memory_order_relaxed);
    return number;
}

} // namespace DayNumberDetail

} // namespace VYR
