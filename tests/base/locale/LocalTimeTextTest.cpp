/*
 * Checks how VYR::LocalTime turns a number of seconds since 1970 into time and date text under
 * different regional settings. Two helpers build a value with no UTC offset and return its text,
 * while the tests install a user profile first, because the clock, separators and date order come
 * from it. The expected texts show that the seconds are rounded before they are split, so a value
 * just before midnight moves both time and date into the next day. One test compares the dates
 * with the system's own calendar conversion.
 */
#include "base/locale/LocaleFixture.h"

#include "base/DayNumber.h"
#include "base/LocalTime.h"
#include "platform/win32/Clock.h"

#include <limits>
#include <string>

namespace {

constexpr double kDay = 86400.0;

// The characters are copied into the returned string before the temporary text dies at the end of
// the statement.
std::u16string TimeText(double seconds)
{
    return VYR::LocalTime(seconds, 0.0).TimeText().c_str();
}

// The decimals set how finely the seconds are rounded before the day is chosen. With the default 0
// they are rounded to whole seconds.
std::u16string DateText(double seconds, int decimals = 0)
{
    return VYR::LocalTime(seconds, 0.0).DateText(decimals).c_str();
}

class LocalTimeTextTest : public LocaleTest {};

TEST_F(LocalTimeTextTest, TimeTextFollowsTheUserClock)
{
    struct Case {
        double seconds;
        std::u16string twelveHours, twentyFourHours;
    };
    // 45296 is 12 x 3600 + 34 x 60 + 56. A negative time is split by its size and gets a sign in
    // front: 3725 is one hour, two minutes and five seconds. On the twelve-hour clock, hour 0 is
    // written as 12 and hour 13 as 1.
    const Case cases[] = {
        {45296.0, u"12:34:56 PM", u"12.34.56"},
        {3599.6, u"1:00:00 AM", u"1.00.00"}, // the seconds carry into minutes and hours
        {3599.4, u"12:59:59 AM", u"0.59.59"},
        {0.0, u"12:00:00 AM", u"0.00.00"},
        {46800.0, u"1:00:00 PM", u"13.00.00"},
        {kDay - 0.4, u"12:00:00 AM", u"0.00.00"}, // midnight again
        {20000 * kDay + 45296.0, u"12:34:56 PM", u"12.34.56"},
        {-3725.0, u"-1:02:05 AM", u"-1.02.05"},
    };
    UserLocaleProfile twentyFour;
    twentyFour.twentyFourHour = true;
    twentyFour.timeSeparator = u".";
    for (const bool useTwentyFour : {false, true}) {
        // The reset comes before the profile changes, so that nothing kept from the twelve-hour
        // pass can decide the second one.
        LocaleInfo::ResetForTesting();
        UseProfile(useTwentyFour ? twentyFour : UserLocaleProfile{});
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.seconds << (useTwentyFour ? " on 24 hours" : " on 12 hours"));
            EXPECT_EQ(TimeText(c.seconds), useTwentyFour ? c.twentyFourHours : c.twelveHours);
        }
    }
}

TEST_F(LocalTimeTextTest, DateTextIsTheShortDateAfter1970)
{
    UserLocaleProfile profile = CommaProfile();
    UseProfile(profile);
    EXPECT_EQ(DateText(3600.0), u"");
    EXPECT_EQ(DateText(364 * kDay), u""); // 1970-12-31: still taken for a time of day
    EXPECT_EQ(DateText(365 * kDay), u"01.01.1971");
    EXPECT_EQ(DateText(20000 * kDay), u"04.10.2024");
    // Rounding with the decimals may reach the next day.
    EXPECT_EQ(DateText(20000 * kDay - 0.004, 2), u"04.10.2024");
    EXPECT_EQ(DateText(20000 * kDay - 0.004, 3), u"03.10.2024");

    profile.shortDate = u"M/d/yyyy";
    // There is no reset here: a new short date format takes effect on the next text.
    UseProfile(profile);
    EXPECT_EQ(DateText(20000 * kDay), u"10/4/2024");
}

TEST_F(LocalTimeTextTest, DateTextAgreesWithTheCalendar)
{
    UserLocaleProfile profile;
    profile.shortDate = u"yyyy-MM-dd";
    UseProfile(profile);
    // Day 365 is the first that gives a date. Steps of 97 days vary the day and month, and the
    // range runs into the 25th century, past century years that are not leap years.
    for (LONGLONG day = 365; day < 160000; day += 97) {
        // Microseconds times 10 are the 100-nanosecond ticks of a FILETIME, and the added constant
        // is the distance from 1601 to 1970 in those ticks.
        const auto utc = day * 86400LL * 1000000LL;
        // FILETIME counts from 1601; the calendar conversion there is independent of ours.
        const ULONGLONG ticks = static_cast<ULONGLONG>(utc * 10 + 116444736000000000LL);
        const FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        SYSTEMTIME date{};
        ASSERT_TRUE(FileTimeToSystemTime(&file, &date));
        char expected[32];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", date.wYear, date.wMonth, date.wDay);
        // Noon is used so that rounding cannot reach a neighbouring day.
        ASSERT_EQ(DateText(static_cast<double>(day) * kDay + 43200.0), std::u16string(expected, expected + 10))
            << "day " << day;
    }
}

// The offset of -3600 does not shift the text: 3599.6 seconds into the day are written as one
// o'clock. Rounding must work on a copy, since the caller's fraction and offset have to be
// unchanged after each text.
TEST_F(LocalTimeTextTest, TextsLeaveTheCallersTimeAlone)
{
    const VYR::LocalTime time(20000 * kDay + 3599.6, -3600.0);
    const std::u16string first = time.DateTimeText().c_str();
    EXPECT_EQ(first, u"10/4/2024 1:00:00 AM");
    EXPECT_EQ(time.mSeconds, 20000 * kDay + 3599.6);
    EXPECT_EQ(time.TimeText(), u"1:00:00 AM");
    EXPECT_EQ(time.DateTimeText(), first.c_str());
    EXPECT_EQ(time.mSeconds, 20000 * kDay + 3599.6);
    EXPECT_EQ(time.mUtcOffset, -3600.0);

    // The date follows the rounded time into the next day.
    EXPECT_EQ(VYR::LocalTime(20000 * kDay - 0.4, 0.0).DateTimeText(), u"10/4/2024 12:00:00 AM");
}

TEST_F(LocalTimeTextTest, ValuesWithoutATimeGiveNoText)
{
    for (const double seconds : {VYR::MissingValue, std::numeric_limits<double>::infinity(), 1e300}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(DateText(seconds), u"");
        // 1e300 is a finite number, though far beyond any calendar date, so just its date is
        // required to be empty.
        if (seconds != 1e300) {
            EXPECT_EQ(TimeText(seconds), u"");
        }
    }
}

} // namespace
