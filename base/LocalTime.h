// A point in local time, or a time of day, with the UTC offset that was in force for it.
#pragma once

#include "base/MissingValue.h"
#include "platform/win32/WinTypes.h"

namespace VYR {

class LocalTime {
public:
    LocalTime() = default;
    LocalTime(double seconds, double utcOffset) : mSeconds(seconds), mUtcOffset(utcOffset) {}

    // Reads the local time and its UTC offset from the clock, retrying while the offset changes
    // under the reading (a time-zone or daylight-saving switch). Answers the tick count taken
    // around the last reading, in the counter's own units.
    LONGLONG SetToNow();

    // Seconds since 1970-01-01 00:00 local time, or seconds of the day when the date part is 0.
    double mSeconds = 0.0;
    // UTC minus local time, whole minutes in seconds; MissingValue when no offset is set.
    double mUtcOffset = MissingValue;
};

} // namespace VYR
