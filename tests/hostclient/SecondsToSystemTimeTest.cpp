/*
 * Checks the conversion of a count of seconds since 1970 into a SYSTEMTIME: rounding with its
 * carries, and the refusal of times outside the calendar's range.
 */
#include "hostclient/SecondsToSystemTime.h"

#include "base/DayNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Midnight starting 2 January 1970 gives 1 * 86400 = 86400; dates before 1970 come out negative.
// DayNumber takes the month first, unlike this helper.
double Seconds(int year, int month, int day, int hour, int minute, double second)
{
    const double days = VYR::DayNumber(month, day, year) - VYR::kJulianDay1970;
    return days * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

TEST(SecondsToSystemTime, RoundsToTheSecondAndCarriesIntoMinutesHoursAndDays)
{
    struct Case {
        double seconds;
        SYSTEMTIME expected; // year, month, day of week, day, hour, minute, second, milliseconds
    };
    // The day of week is expected to stay 0 even where the date has another: 5 March 2024 was a
    // Tuesday, which would be 2.
    const Case cases[] = {
        {Seconds(2024, 3, 5, 12, 34, 56.4), {2024, 3, 0, 5, 12, 34, 56, 0}},
        {Seconds(2024, 3, 5, 9, 59, 59.5), {2024, 3, 0, 5, 10, 0, 0, 0}}, // not 09:59:00
        {Seconds(2024, 3, 5, 9, 58, 59.6), {2024, 3, 0, 5, 9, 59, 0, 0}},
        {Seconds(2024, 2, 28, 23, 59, 59.5), {2024, 2, 0, 29, 0, 0, 0, 0}}, // into the leap day
        {Seconds(2023, 12, 31, 23, 59, 59.7), {2024, 1, 0, 1, 0, 0, 0, 0}}, // into the new year
        {Seconds(2023, 12, 31, 23, 59, 59.4), {2023, 12, 0, 31, 23, 59, 59, 0}},
        {Seconds(1601, 1, 1, 0, 0, 0.0), {1601, 1, 0, 1, 0, 0, 0, 0}},
        {17 * 3600.0 + 30 * 60.0, {1970, 1, 0, 1, 17, 30, 0, 0}}, // a time of day
    };
    for (const Case& c : cases) {
        SYSTEMTIME time{};
        ASSERT_TRUE(SecondsToSystemTime(VYR::LocalTime(c.seconds, 0.0), time)) << c.seconds;
        const SYSTEMTIME& e = c.expected;
        // SYSTEMTIME has no equality operator; comparing arrays checks all eight fields at once
        // and prints them together on failure.
        EXPECT_EQ((std::array<WORD, 8>{time.wYear, time.wMonth, time.wDayOfWeek, time.wDay, time.wHour, time.wMinute,
                                       time.wSecond, time.wMilliseconds}),
                  (std::array<WORD, 8>{e.wYear, e.wMonth, e.wDayOfWeek, e.wDay, e.wHour, e.wMinute, e.wSecond,
                                       e.wMilliseconds}))
            << c.seconds;
    }
}

TEST(SecondsToSystemTime, ATimeNoCalendarHoldsIsRefused)
{
    // The two dates lie just outside the accepted years: one hour before 1601 begins, and the
    // first moment of 30828.
    for (double seconds : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           Seconds(1600, 12, 31, 23, 0, 0.0), Seconds(30828, 1, 1, 0, 0, 0.0), 1e300}) {
        // Starts filled with ones, so the zeros checked below prove that a refusal clears the
        // output.
        SYSTEMTIME time{1, 1, 1, 1, 1, 1, 1, 1};
        EXPECT_FALSE(SecondsToSystemTime(VYR::LocalTime(seconds, 0.0), time)) << seconds;
        EXPECT_EQ(time.wYear, 0);
        EXPECT_EQ(time.wHour, 0);
    }
}

} // namespace
