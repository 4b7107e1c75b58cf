// What a schedule may hold: the ranges that the settings dialog accepts. Values that come from
// elsewhere (the preference store) are held to the same ones, so that a schedule read back is
// always one the user could have set.
#pragma once

#include "controls/TimeUnitsValue.h"

#include <cstdint>

namespace KymoRecurra::ScheduleLimits {

// The recording time and the every time, in seconds: one second to seven days.
inline constexpr double kShortestTime = 1.0;
inline constexpr double kLongestTime = 604800.0;
// The units a time is typed and shown in.
inline constexpr std::int32_t kFirstTimeUnit = kTimeUnitMicroseconds;
inline constexpr std::int32_t kLastTimeUnit = kTimeUnitClockHourMinSec;
// The days of a schedule that does not run every day.
inline constexpr std::int32_t kFewestDays = 1;
inline constexpr std::int32_t kMostDays = 30;
// The daily window starts at a time of day and ends after it, at most a day later: an end not
// after the start on the clock is kept a day later.
inline constexpr double kSecondsPerDay = 86400.0;

// Comparisons are false for NaN, so a value that is no number is in no range.
constexpr bool IsTime(double seconds)
{
    return seconds >= kShortestTime && seconds <= kLongestTime;
}
constexpr bool IsTimeUnit(std::int64_t unit)
{
    return unit >= kFirstTimeUnit && unit <= kLastTimeUnit;
}
constexpr bool IsDayCount(std::int64_t days)
{
    return days >= kFewestDays && days <= kMostDays;
}
// A window's start: seconds of a day.
constexpr bool IsWindowStart(double seconds)
{
    return seconds >= 0.0 && seconds < kSecondsPerDay;
}
// A window's end on its own, its start not known yet: later than midnight of the start's day
// and before the end of the next day.
constexpr bool IsWindowEnd(double seconds)
{
    return seconds > 0.0 && seconds < 2 * kSecondsPerDay;
}
constexpr bool IsWindow(double start, double end)
{
    return IsWindowStart(start) && end > start && end <= start + kSecondsPerDay;
}

} // namespace KymoRecurra::ScheduleLimits
