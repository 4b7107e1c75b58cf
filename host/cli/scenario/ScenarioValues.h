// The values that scenario lines write: durations, dates, times of day, offsets, counts and
// seconds. Each reader throws ScenarioError with what it expected.
#pragma once

#include "platform/win32/Clock.h"

#include <cstddef>
#include <string>

namespace Kymorex {

// No single step of a scenario runs longer than this.
inline constexpr PlatformClock::Microseconds kLongestAdvance = 400LL * 86400 * 1000000;

// "1h30m", "90s", "2d", "500ms": whole numbers with the units d, h, m, s and ms, largest first,
// each at most once; above zero and at most kLongestAdvance.
PlatformClock::Microseconds ParseDuration(const std::string& text);
// "08:00" or "08:00:30": seconds since midnight.
int ParseTimeOfDay(const std::string& text);
// "2026-03-02", a real date between 1970 and 9999.
void ParseDate(const std::string& text, int& year, int& month, int& day);
// "+01:00", "-05:30", "+00:00": local minus UTC in seconds, within 14 hours.
LONG ParseOffset(const std::string& text);
// A whole number from 0 to `most`.
std::size_t ParseCount(const std::string& text, std::size_t most);
// Seconds above zero, such as "300" or "0.5", at most `most`.
double ParseSeconds(const std::string& text, double most);

} // namespace Kymorex
