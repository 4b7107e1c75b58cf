#include "base/LocalTime.h"

#include "platform/win32/Clock.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace {

TEST(LocalTime, RoundedSecondsCarriesIntoTheValueOnlyWhenTheSecondRoundsUp)
{
    struct Case {
        double seconds;
        int decimals;
        double expected;
        double after; // the value once rounded
    };
    const Case cases[] = {
        {59.996, 2, 0.0, 59.996 + 0.75},
        {59.994, 2, 59.994, 59.994},
        {3599.6, 0, 0.0, 3599.6 + 0.75}, // 0 for 60: the minute carries
        {3599.4, 0, 59.4, 3599.4},
        {125.5, 0, 6.0, 126.25},
        {125.5, 1, 5.5, 125.5},
        {59.999, -1, 59.999, 59.999}, // no rounding at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " with " << c.decimals << " decimals");
        VYR::LocalTime time(c.seconds, 0.0);
        EXPECT_NEAR(time.RoundedSeconds(c.decimals), c.expected, 1e-9);
        EXPECT_NEAR(time.mSeconds, c.after, 1e-9);
    }
}

class LocalTimeNow : public ::testing::Test {
protected:
    void TearDown() override { PlatformClock::UseReal(); }
};

TEST(LocalTime, DefaultHasNoOffset)
{
    VYR::LocalTime time;
    EXPECT_EQ(time.mSeconds, 0.0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(time.mUtcOffset), 0x7FF8700000000000ULL);
    EXPECT_TRUE(VYR::IsMissingValue(time.mUtcOffset));
    EXPECT_FALSE(VYR::IsMissingValue(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(LocalTimeNow, ReadsLocalSecondsAndOffsetFromTheClock)
{
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        LONG localMinusUtc;
        double expectedLocal; // seconds since 1970-01-01 00:00 local time
    };
    const Case cases[] = {
        // 2024-10-04 is day 20000 after 1970-01-01.
        {2024, 10, 4, 12, 34, 56, 789, 3600, 20000 * 86400.0 + 13 * 3600 + 34 * 60 + 56.789},
        {2024, 10, 4, 12, 0, 0, 0, -5 * 3600, 20000 * 86400.0 + 7 * 3600},
        {2024, 10, 4, 12, 0, 0, 0, 5 * 3600 + 1800, 20000 * 86400.0 + 17 * 3600 + 1800},
        // Local time already on the next day, 2024-03-01 (day 19783), past a leap day.
        {2024, 2, 29, 23, 30, 0, 0, 3600, 19783 * 86400.0 + 30 * 60},
        {1970, 1, 1, 0, 0, 0, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " offset " << c.localMinusUtc);
        const auto utc =
            PlatformClock::FromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second) + c.millisecond * 1000LL;
        PlatformClock::UseVirtual(utc, c.localMinusUtc);
        VYR::LocalTime time;
        const LONGLONG ticks = time.SetToNow();
        EXPECT_DOUBLE_EQ(time.mSeconds, c.expectedLocal);
        EXPECT_EQ(time.mUtcOffset, -static_cast<double>(c.localMinusUtc));
        EXPECT_EQ(ticks, utc * 10); // the performance counter's 100 ns units
        VYR::LocalTime uncounted;
        uncounted.SetToNowUncounted();
        EXPECT_EQ(uncounted.mSeconds, time.mSeconds);
        EXPECT_EQ(uncounted.mUtcOffset, time.mUtcOffset);
    }
}

// Readings of one moment give one time; a reading after the clock moved, or after only the
// UTC time changed under the same local time, gives the time then.
TEST_F(LocalTimeNow, EachReadingShowsTheClockAsItIsThen)
{
    const auto utc = PlatformClock::FromCalendar(2026, 3, 2, 7, 0, 0);
    PlatformClock::UseVirtual(utc, 3600);
    VYR::LocalTime first;
    first.SetToNow();
    VYR::LocalTime again;
    again.SetToNow();
    EXPECT_EQ(again.mSeconds, first.mSeconds);
    EXPECT_EQ(again.mUtcOffset, -3600.0);

    PlatformClock::SetUtc(utc + 3600LL * 1000000);
    PlatformClock::SetOffset(0);
    VYR::LocalTime west;
    west.SetToNow();
    EXPECT_EQ(west.mSeconds, first.mSeconds);
    EXPECT_EQ(west.mUtcOffset, 0.0);

    PlatformClock::Advance(1250000);
    VYR::LocalTime later;
    later.SetToNow();
    EXPECT_DOUBLE_EQ(later.mSeconds, first.mSeconds + 1.25);
    EXPECT_EQ(later.mUtcOffset, 0.0);
}

TEST_F(LocalTimeNow, ReadsAgainWhileTheOffsetChangesUnderIt)
{
    const auto utc = PlatformClock::FromCalendar(2024, 3, 31, 0, 59, 0);
    // Each pass makes two clock readings (local, then UTC), with the count or without it.
    const struct {
        const char* name;
        void (*read)(VYR::LocalTime&);
    } readings[] = {
        {"counted", [](VYR::LocalTime& time) { time.SetToNow(); }},
        {"uncounted", [](VYR::LocalTime& time) { time.SetToNowUncounted(); }},
    };
    for (const auto& reading : readings) {
        SCOPED_TRACE(reading.name);
        PlatformClock::UseVirtual(utc, 3600);
        PlatformClock::ScheduleOffsetChange(2, 7200); // from the second pass on
        VYR::LocalTime changed;
        reading.read(changed);
        EXPECT_EQ(changed.mUtcOffset, -7200.0);
        EXPECT_DOUBLE_EQ(changed.mSeconds, static_cast<double>(utc / 1000000 + 7200));

        PlatformClock::UseVirtual(utc, 3600);
        PlatformClock::ScheduleOffsetChange(4, 7200); // after two agreeing passes: not seen
        VYR::LocalTime settled;
        reading.read(settled);
        EXPECT_EQ(settled.mUtcOffset, -3600.0);
        EXPECT_DOUBLE_EQ(settled.mSeconds, static_cast<double>(utc / 1000000 + 3600));
    }
}

// A reader that keeps the minute it converted reads, step by step, what a reading afresh reads:
// within the minute, into the next, across a date that local and UTC do not share, and after
// changes of the offset and of the clock.
TEST_F(LocalTimeNow, AReaderThatKeepsItsMinuteReadsWhatAReadingAfreshReads)
{
    constexpr LONGLONG kSecond = 1000000;
    PlatformClock::UseVirtual(PlatformClock::FromCalendar(2024, 3, 30, 22, 58, 58) + kSecond / 4, 3600);
    const struct {
        const char* step;
        void (*move)();
    } steps[] = {
        {"the first reading", [] {}},
        {"a second on", [] { PlatformClock::Advance(kSecond); }},
        {"into the next minute", [] { PlatformClock::Advance(kSecond); }},
        {"half a second on", [] { PlatformClock::Advance(kSecond / 2); }},
        {"local midnight, UTC still on the day before", [] { PlatformClock::Advance(60 * kSecond); }},
        {"the offset changes", [] { PlatformClock::SetOffset(7200); }},
        {"an offset of minutes and seconds", [] { PlatformClock::SetOffset(3600 + 30); }},
        {"UTC a minute on, local time not",
         [] {
             PlatformClock::Advance(60 * kSecond);
             PlatformClock::SetOffset(3600 + 30 - 60);
         }},
        {"the user sets the clock back a day", [] { PlatformClock::MoveSystemClock(-86400 * kSecond); }},
        {"the same moment again", [] {}},
    };
    VYR::LocalTime::MinuteMemo memo;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.move();
        VYR::LocalTime kept;
        kept.SetToNowUncounted(memo);
        VYR::LocalTime afresh;
        afresh.SetToNowUncounted();
        EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.mSeconds), std::bit_cast<std::uint64_t>(afresh.mSeconds))
            << kept.mSeconds << " against " << afresh.mSeconds;
        EXPECT_EQ(kept.mUtcOffset, afresh.mUtcOffset);
    }
}

} // namespace
