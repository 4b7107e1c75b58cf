/*
 * Turns seconds into whole days by rounding down, and days into a Gregorian date by integer
 * arithmetic on 400-year eras. Seconds reach DateOfDay through WholeDays, so second -1 falls on
 * day -1, 1969-12-31.
 */
#include "base/Calendar.h"

#include <cmath>
#include <cstdint>

namespace VYR {

namespace {

constexpr double kDay = 86400.0;

} // namespace

double WholeDays(double seconds)
{
    return std::floor(seconds / kDay);
}

double MidnightOf(double seconds)
{
    return WholeDays(seconds) * kDay;
}

std::optional<CalendarDate> DateOfDay(double daysSince1970)
{
    const double whole = std::floor(daysSince1970);
    // The negated form also refuses NaN, for which <= is false.
    if (!(std::fabs(whole) <= kCalendarDayLimit))
        return std::nullopt;
    // Eras of 400 years from 0000-03-01, so that the leap day ends a year; the limit keeps
    // every product far inside 64 bits.
    const std::int64_t z = static_cast<std::int64_t>(whole) + 719468;
    // Subtracting 146096 makes the truncating division round down for negatives: z = -1 gives era
    // -1 and day 146096 of it.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. Day 0 has z = 719468, era 4 and dayOfEra
    // 135080: (135080 - 92 + 3 - 0) / 365 gives 369, then dayOfYear 306 and monthFromMarch 10,
    // hence 1970-01-01.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return CalendarDate{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

std::optional<CalendarDate> DateOfSeconds(double seconds)
{
    return DateOfDay(WholeDays(seconds));
}

} // namespace VYR
