#include "hostclient/SecondsToSystemTime.h"

#include "base/DayNumber.h"

#include <cmath>

namespace {

constexpr LONGLONG kFirstYear = 1601;
constexpr LONGLONG kLastYear = 30827;
// Further from 1970 than any of those years, yet small enough to convert exactly.
constexpr double kDayLimit = 20000000.0;

struct Date {
    LONGLONG year;
    LONGLONG month;
    LONGLONG day;
};

// The Gregorian date of a Julian day number, counting years from March 1st.
Date DateOfDay(LONGLONG julianDay)
{
    LONGLONG t = 4 * julianDay - 6884476 - 1;
    const LONGLONG century = t / 146097;
    LONGLONG day = (t - 146097 * century) / 4;
    t = 4 * day + 3;
    const LONGLONG year = t / 1461;
    day = (t - 1461 * year + 4) / 4;
    t = 5 * day - 3;
    const LONGLONG month = t / 153;
    day = (t - 153 * month + 5) / 5;
    if (month < 10)
        return {100 * century + year, month + 3, day};
    return {100 * century + year + 1, month - 9, day};
}

// x mod m in [0, m).
double Modulo(double x, double m)
{
    const double r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}

} // namespace

bool SecondsToSystemTime(const VYR::LocalTime& time, SYSTEMTIME& out)
{
    out = SYSTEMTIME{};
    const double days = std::floor((time.mSeconds + 0.51) / 86400.0);
    if (!(days > -kDayLimit && days < kDayLimit))
        return false;
    const Date date = DateOfDay(static_cast<LONGLONG>(days) + VYR::kJulianDay1970);
    if (date.year < kFirstYear || date.year > kLastYear)
        return false;

    // Round before taking hours and minutes: rounding up to the next second advances the time,
    // so 09:59:59.5 becomes 10:00:00 and not 09:59:00.
    VYR::LocalTime rounded = time;
    const double second = Modulo(rounded.RoundedSeconds(0), 60.0);
    const double seconds = rounded.mSeconds;

    out.wYear = static_cast<WORD>(date.year);
    out.wMonth = static_cast<WORD>(date.month);
    out.wDay = static_cast<WORD>(date.day);
    out.wHour = static_cast<WORD>(std::floor(Modulo(seconds / 3600.0, 24.0)));
    out.wMinute = static_cast<WORD>(std::floor(Modulo(seconds / 60.0, 60.0)));
    out.wSecond = static_cast<WORD>(std::floor(second));
    return true;
}
