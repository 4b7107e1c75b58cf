#include "base/LocalTime.h"

#include "platform/win32/Clock.h"

#include <cmath>

namespace VYR {

namespace {

constexpr LONGLONG kJulianDayOf1970 = 2440588;

// Julian day number of a Gregorian date, in the integer arithmetic of the day-number routine.
LONGLONG JulianDay(LONGLONG month, LONGLONG day, LONGLONG year)
{
    const bool earlyMonth = month < 3;
    const LONGLONG y = earlyMonth ? year - 1 : year;
    return y / 100 * 146097 / 4 + day + y % 100 * 1461 / 4 + (153 * month + (earlyMonth ? 1836 : 0) - 457) / 5 +
           1721119;
}

double SecondsSince1970(const SYSTEMTIME& time)
{
    return time.wHour * 3600.0 + time.wMinute * 60.0 + time.wSecond + time.wMilliseconds / 1000.0 +
           static_cast<double>(JulianDay(time.wMonth, time.wDay, time.wYear) - kJulianDayOf1970) * 86400.0;
}

// The performance counter, unless it is missing or no finer than the tick count.
LONGLONG TickCount()
{
    LARGE_INTEGER frequency{};
    LARGE_INTEGER count{};
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart != 0 && frequency.QuadPart != 1000 &&
        QueryPerformanceCounter(&count))
        return count.QuadPart;
    return GetTickCount();
}

} // namespace

LONGLONG LocalTime::SetToNow()
{
    constexpr int kMaxPasses = 4;
    LONGLONG previousMinutes = 0;
    LONGLONG midpoint = 0;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const LONGLONG before = TickCount();
        SYSTEMTIME local{};
        GetLocalTime(&local);
        const LONGLONG after = TickCount();
        SYSTEMTIME utc{};
        GetSystemTime(&utc);

        const double localSeconds = SecondsSince1970(local);
        const auto offsetMinutes =
            static_cast<LONGLONG>(std::floor((SecondsSince1970(utc) - localSeconds) / 60.0 + 0.5));
        mSeconds = localSeconds;
        mUtcOffset = static_cast<double>(offsetMinutes) * 60.0;
        midpoint = before + (after - before) / 2;
        if (pass > 0 && offsetMinutes == previousMinutes)
            break;
        previousMinutes = offsetMinutes;
    }
    return midpoint;
}

} // namespace VYR
