#include "hostclient/SecondsToSystemTime.h"

#include "base/Calendar.h"

#include <cmath>
#include <optional>

namespace {

constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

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
    const std::optional<VYR::CalendarDate> date = VYR::DateOfSeconds(time.mSeconds + 0.51);
    if (!date || date->year < kFirstYear || date->year > kLastYear)
        return false;

    // Round before taking hours and minutes: rounding up to the next second advances the time,
    // so 09:59:59.5 becomes 10:00:00 and not 09:59:00.
    VYR::LocalTime rounded = time;
    const double second = Modulo(rounded.RoundedSeconds(0), 60.0);
    const double seconds = rounded.mSeconds;

    out.wYear = static_cast<WORD>(date->year);
    out.wMonth = static_cast<WORD>(date->month);
    out.wDay = static_cast<WORD>(date->day);
    out.wHour = static_cast<WORD>(std::floor(Modulo(seconds / 3600.0, 24.0)));
    out.wMinute = static_cast<WORD>(std::floor(Modulo(seconds / 60.0, 60.0)));
    out.wSecond = static_cast<WORD>(std::floor(second));
    return true;
}
