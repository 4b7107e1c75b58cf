/*
 * Tables and a round trip pin down how seconds counted from 1970 become calendar dates, day counts
 * and midnights. Times before 1970 round down to the earlier day, and times past the day limit
 * have no date. The round trip uses DayNumber as the inverse, shifted by kJulianDay1970 so that
 * day 0 is 1 January 1970. The last test covers the day and midnight functions, which still answer
 * where no date exists.
 */
#include "base/Calendar.h"

#include "base/DayNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double kDay = 86400.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(Calendar, DatesOfLocalSecondsAndNoneBeyondTheCalendar)
{
    struct Case {
        double seconds;
        std::optional<VYR::CalendarDate> expected;
    };
    // 45296 s after midnight is 12:34:56, so the time of day must drop out of the date. A year 0
    // comes before year 1, and years below it are negative. The day limit itself still has a date
    // in both directions; one day more has none.
    const Case cases[] = {
        {0.0, VYR::CalendarDate{1970, 1, 1}},
        {kDay - 0.001, VYR::CalendarDate{1970, 1, 1}},
        {-0.001, VYR::CalendarDate{1969, 12, 31}},
        {20000 * kDay + 45296, VYR::CalendarDate{2024, 10, 4}},
        {19782 * kDay, VYR::CalendarDate{2024, 2, 29}},   // a leap day
        {19783 * kDay, VYR::CalendarDate{2024, 3, 1}},    // the day after it
        {11016 * kDay, VYR::CalendarDate{2000, 2, 29}},   // divisible by 400: a leap year
        {-25508 * kDay, VYR::CalendarDate{1900, 3, 1}},   // divisible by 100 only: no 29 February
        {-719162 * kDay, VYR::CalendarDate{1, 1, 1}},
        {-719163 * kDay, VYR::CalendarDate{0, 12, 31}},
        {10471100 * kDay, VYR::CalendarDate{30638, 11, 25}},
        {VYR::kCalendarDayLimit * kDay, VYR::CalendarDate{27381040, 1, 27}},
        {-VYR::kCalendarDayLimit * kDay, VYR::CalendarDate{-27377101, 12, 6}},
        {(VYR::kCalendarDayLimit + 1) * kDay, std::nullopt},
        {-(VYR::kCalendarDayLimit + 1) * kDay, std::nullopt},
        {1e308, std::nullopt},
        {-1e308, std::nullopt},
        {std::numeric_limits<double>::max(), std::nullopt},
        {kInfinity, std::nullopt},
        {-kInfinity, std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s");
        const std::optional<VYR::CalendarDate> date = VYR::DateOfSeconds(c.seconds);
        // Fatal, because the lines below read both optionals: once they agree, an empty date means
        // an empty expectation too.
        ASSERT_EQ(date.has_value(), c.expected.has_value());
        if (!date)
            continue;
        EXPECT_EQ(date->year, c.expected->year);
        EXPECT_EQ(date->month, c.expected->month);
        EXPECT_EQ(date->day, c.expected->day);
    }
}

TEST(Calendar, EveryDayOfFourCenturiesTurnsBackIntoItsDayNumber)
{
    // A double holds whole numbers of this size exactly, so neither the steps of one nor the
    // comparison with == loses anything.
    for (double day = VYR::DayNumber(1, 1, 1800) - VYR::kJulianDay1970;
         day <= VYR::DayNumber(12, 31, 2200) - VYR::kJulianDay1970; ++day) {
        const std::optional<VYR::CalendarDate> date = VYR::DateOfDay(day);
        ASSERT_TRUE(date.has_value()) << day;
        ASSERT_EQ(VYR::DayNumber(date->month, date->day, date->year) - VYR::kJulianDay1970, day)
            << date->year << "-" << date->month << "-" << date->day;
    }
}

TEST(Calendar, MidnightsAndWholeDaysPassValuesWithoutADateThrough)
{
    struct Case {
        double seconds;
        double days;
        double midnight;
    };
    // Rounding goes down, not towards zero: -1 s lies in day -1, whose midnight is -86400 s.
    const Case cases[] = {
        {20000 * kDay + 45296, 20000, 20000 * kDay},
        {-1.0, -1, -kDay},
        {1e308, std::floor(1e308 / kDay), std::floor(1e308 / kDay) * kDay},
        {-1e308, std::floor(-1e308 / kDay), std::floor(-1e308 / kDay) * kDay},
        {kInfinity, kInfinity, kInfinity},
        {-kInfinity, -kInfinity, -kInfinity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s");
        EXPECT_EQ(VYR::WholeDays(c.seconds), c.days);
        EXPECT_EQ(VYR::MidnightOf(c.seconds), c.midnight);
    }
    // NaN equals nothing, itself included, so EXPECT_EQ in the table could not check it.
    EXPECT_TRUE(std::isnan(VYR::WholeDays(kNaN)));
    EXPECT_TRUE(std::isnan(VYR::MidnightOf(kNaN)));
}

} // namespace
