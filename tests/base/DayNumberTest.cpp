/*
 * Checks day numbers against known dates, against their neighbours and against the epoch constants
 * built on them. An invalid date has the number 0, and IsValidDate must agree with that. The
 * constants are compared with the platform's own file time conversion where it reaches far enough
 * back.
 */
#include "base/DayNumber.h"

#include "platform/win32/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(DayNumber, CountsGregorianDaysAndRefusesInvalidDates)
{
    struct Case {
        int month, day, year;
        LONG expected;
    };
    const Case cases[] = {
        {1, 1, 1970, 2440588},
        {12, 30, 1899, 2415019},
        {10, 4, 2024, 2440588 + 20000},
        {2, 29, 2024, 2460370},
        {3, 1, 2024, 2460371},
        {2, 29, 2000, 2451604}, // divisible by 400: a leap year
        {1, 1, 1, 1721426},
        {2, 29, 2023, 0},
        {2, 29, 1900, 0}, // divisible by 100 only: no leap year
        {4, 31, 2024, 0},
        {13, 1, 2024, 0},
        {0, 1, 2024, 0},
        {1, 0, 2024, 0},
        {1, 32, 2024, 0},
    };
    // Each date twice: the number of the date asked last is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(VYR::DayNumber(c.month, c.day, c.year), c.expected);
        EXPECT_EQ(VYR::DayNumber(c.month, c.day, c.year), c.expected);
        EXPECT_EQ(VYR::IsValidDate(c.month, c.day, c.year), c.expected != 0);
    }
}

TEST(DayNumber, ConsecutiveDatesHaveConsecutiveNumbers)
{
    LONG previous = VYR::DayNumber(12, 31, 1899);
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                // Skipping hides no mistake: if a real date were refused, the next one would be 2
                // above previous and fail.
                if (!VYR::IsValidDate(month, day, year))
                    continue;
                const LONG number = VYR::DayNumber(month, day, year);
                ASSERT_EQ(number, previous + 1) << year << "-" << month << "-" << day;
                previous = number;
            }
        }
    }
}

TEST(DayNumber, EpochConstantsAgreeWithTheCalendar)
{
    auto ticks = [](WORD year, WORD month, WORD day) {
        const SYSTEMTIME date{year, month, 0, day, 0, 0, 0, 0};
        FILETIME file{};
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(SystemTimeToFileTime(&date, &file));
        // Widened before the shift, since shifting a 32-bit value by 32 is undefined. The result
        // counts 100 ns ticks, hence the division by 1e7 for seconds.
        return (static_cast<LONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    };
    EXPECT_EQ(VYR::kSeconds18991230To1970, (ticks(1970, 1, 1) - ticks(1899, 12, 30)) / 1e7);
    EXPECT_EQ(VYR::kSeconds1904To1970, (ticks(1970, 1, 1) - ticks(1904, 1, 1)) / 1e7);
    // File times begin in 1601, so year 1 is reached through day numbers: 2440588 - 1721426 =
    // 719162 days of 864000000000 ticks each.
    EXPECT_EQ(VYR::kTicks0001To1970,
              static_cast<LONGLONG>(VYR::kJulianDay1970 - VYR::DayNumber(1, 1, 1)) * 864000000000LL);
    EXPECT_EQ(VYR::kJulianDay18991230, VYR::DayNumber(12, 30, 1899));
}

} // namespace
