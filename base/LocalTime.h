// A point in local time, or a time of day, with the UTC offset that was in force for it.
#pragma once

#include "base/MissingValue.h"
#include "base/String.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

namespace VYR {

class LocalTime {
public:
    LocalTime() = default;
    LocalTime(double seconds, double utcOffset) : mSeconds(seconds), mUtcOffset(utcOffset) {}

    // Reads the local time and its UTC offset from the clock, retrying while the offset changes
    // under the reading (a time-zone or daylight-saving switch). Answers the tick count taken
    // around the last reading, in the counter's own units.
    LONGLONG SetToNow();
    // The same reading for a caller that needs no count: the performance counter is left
    // unread. The tick count, used when there is no performance counter, is read as before,
    // as each reading of it moves the virtual clock.
    void SetToNowUncounted();

    // What a caller that reads the clock every second keeps from one reading to the next: the
    // dates, hours and minutes that the last one converted, local and UTC, with what they
    // gave. A reading in another minute converts afresh and keeps that, so the memo is never
    // out of date. Read and written by the readings only.
    struct MinuteMemo {
        // Year, month, day of the week and day, as stored. A reading stores a year, so the
        // dates of a memo that has not converted yet match none.
        std::uint64_t localDate = 0;
        std::uint64_t utcDate = 0;
        std::uint32_t localMinute = 0; // hour and minute, as stored
        std::uint32_t utcMinute = 0;
        LONG localMinuteSeconds = 0; // of the day, at the start of the minute
        LONG utcMinuteSeconds = 0;
        double localDay = 0.0; // seconds from 1970-01-01 to the start of the date
        double utcDay = 0.0;
        double secondsApart = 0.0; // UTC minus local at the starts of the two minutes: whole minutes
    };
    // SetToNowUncounted with the conversions kept in `memo`: the same reading and the same
    // time, for less work within a minute.
    void SetToNowUncounted(MinuteMemo& memo);

    // The seconds within the minute. When they would show as the next whole second with
    // `decimals` decimals, this time is advanced by 0.75 s, so that minutes and hours taken
    // from it afterwards carry, and the whole second is answered (0 for 60). Otherwise the
    // seconds are answered unrounded.
    double RoundedSeconds(int decimals);

    // The user's short date, or empty for a time of day (a date of 1970 or earlier). The
    // seconds are rounded with `decimals` decimals before the day is taken.
    String DateText(int decimals) const;
    // The time of day as the user's clock shows it, whole seconds: "-" for a negative value,
    // hours without padding, minutes and seconds with two digits, the AM/PM designator.
    String TimeText() const;
    // The date text with 0 decimals, a blank and the time text.
    String DateTimeText() const;

    // Seconds since 1970-01-01 00:00 local time, or seconds of the day when the date part is 0.
    double mSeconds = 0.0;
    // UTC minus local time, whole minutes in seconds; MissingValue when no offset is set.
    double mUtcOffset = MissingValue;

private:
    // SetToNow's reading; the count is read only when `wantCount` or there is no performance
    // counter, and answered, else 0.
    LONGLONG Read(bool wantCount, MinuteMemo& memo);
};

} // namespace VYR
