#include "platform/win32/Clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override { PlatformClock::UseVirtual(PlatformClock::FromCalendar(2024, 2, 29, 23, 59, 58), 3600); }
    void TearDown() override { PlatformClock::UseReal(); }
};

TEST_F(VirtualClock, LocalAndSystemTimeDifferByTheOffset)
{
    SYSTEMTIME utc{}, local{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    EXPECT_EQ(utc.wYear, 2024);
    EXPECT_EQ(utc.wMonth, 2);
    EXPECT_EQ(utc.wDay, 29);
    EXPECT_EQ(utc.wHour, 23);
    EXPECT_EQ(utc.wDayOfWeek, 4); // a Thursday
    EXPECT_EQ(local.wMonth, 3);   // one hour east: already March
    EXPECT_EQ(local.wDay, 1);
    EXPECT_EQ(local.wHour, 0);
    EXPECT_EQ(local.wSecond, 58);
}

TEST_F(VirtualClock, AdvancesOnlyWhenTold_ExceptTheTickCount)
{
    LARGE_INTEGER before{}, after{}, frequency{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    PlatformClock::Advance(2500000);
    QueryPerformanceCounter(&after);
    EXPECT_EQ(after.QuadPart - before.QuadPart, frequency.QuadPart * 5 / 2);

    DWORD first = GetTickCount();
    DWORD second = GetTickCount(); // a busy-wait on the tick count must end
    EXPECT_EQ(second - first, 1u);
    Sleep(1000);
    EXPECT_EQ(GetTickCount() - second, 1001u);
}

TEST_F(VirtualClock, OffsetCanChangeBetweenTwoReadings)
{
    PlatformClock::ScheduleOffsetChange(1, 7200);
    SYSTEMTIME first{}, second{};
    GetLocalTime(&first);
    GetLocalTime(&second);
    EXPECT_EQ(first.wHour, 0);
    EXPECT_EQ(second.wHour, 1);
    EXPECT_EQ(PlatformClock::CurrentOffset(), 7200);
}

// The loop's step to its next item moves the clock on, never back, and counts as a reading
// toward a waiting offset change, as the reading it took the place of did.
TEST_F(VirtualClock, TheLoopsStepMovesOnOnlyAndCountsAsAReading)
{
    const PlatformClock::Microseconds start = PlatformClock::NowUtc();
    EXPECT_TRUE(PlatformClock::AdvanceVirtualTo(start + 1500000));
    EXPECT_EQ(PlatformClock::NowUtc(), start + 1500000);
    EXPECT_TRUE(PlatformClock::AdvanceVirtualTo(start));
    EXPECT_EQ(PlatformClock::NowUtc(), start + 1500000);
    SYSTEMTIME local{};
    GetLocalTime(&local);
    EXPECT_EQ(local.wSecond, 59);
    EXPECT_EQ(local.wMilliseconds, 500);

    PlatformClock::ScheduleOffsetChange(2, 7200);
    PlatformClock::AdvanceVirtualTo(start);          // the first reading
    EXPECT_EQ(PlatformClock::CurrentOffset(), 3600); // the second
    EXPECT_EQ(PlatformClock::CurrentOffset(), 7200); // the change comes before the third

    PlatformClock::UseReal();
    EXPECT_FALSE(PlatformClock::AdvanceVirtualTo(start));
}

// The calendar fields of a UTC time as FileTimeToSystemTime converts it.
SYSTEMTIME Fields(PlatformClock::Microseconds utc)
{
    const auto ticks = static_cast<ULONGLONG>(utc * 10 + 116444736000000000LL);
    const FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME time{};
    EXPECT_TRUE(FileTimeToSystemTime(&file, &time));
    return time;
}

std::string Text(const SYSTEMTIME& t)
{
    return std::to_string(t.wYear) + "-" + std::to_string(t.wMonth) + "-" + std::to_string(t.wDay) + " (" +
           std::to_string(t.wDayOfWeek) + ") " + std::to_string(t.wHour) + ":" + std::to_string(t.wMinute) + ":" +
           std::to_string(t.wSecond) + "." + std::to_string(t.wMilliseconds);
}

// Each change of the virtual clock shows in the next readings: across a day, a month and a
// year, backwards, with another offset, after a tick-count step and an offset change that
// comes with a reading.
TEST_F(VirtualClock, ReadingsFollowEveryChangeOfTheClock)
{
    using PlatformClock::FromCalendar;
    PlatformClock::Microseconds utc = FromCalendar(2024, 2, 29, 23, 59, 58);
    LONG offset = 3600;
    auto expect = [&](const char* step) {
        SCOPED_TRACE(step);
        SYSTEMTIME local{}, system{};
        GetLocalTime(&local);
        GetSystemTime(&system);
        EXPECT_EQ(Text(local), Text(Fields(utc + static_cast<LONGLONG>(offset) * 1000000)));
        EXPECT_EQ(Text(system), Text(Fields(utc)));
    };
    expect("at the start");
    PlatformClock::Advance(1000000);
    utc += 1000000;
    expect("a second later");
    PlatformClock::Advance(1000000);
    utc += 1000000;
    expect("into March");
    utc = FromCalendar(2023, 12, 31, 23, 30, 0);
    PlatformClock::SetUtc(utc);
    expect("back into the year before");
    offset = -5 * 3600;
    PlatformClock::SetOffset(offset);
    expect("five hours west");
    GetTickCount();
    utc += 1000;
    expect("after a tick-count step");
    PlatformClock::ScheduleOffsetChange(0, 7200);
    offset = 7200;
    expect("with the offset changed at the first reading");
}

// Steps of every size, forwards and back, within a minute and across minutes, hours, days and
// years, before 1970 too: each reading shows the fields of the time it was taken at.
TEST_F(VirtualClock, ReadingsAfterStepsOfAnySizeShowTheirTime)
{
    constexpr LONG kOffset = -(5 * 3600 + 1800);
    constexpr PlatformClock::Microseconds kSecond = 1000000;
    const PlatformClock::Microseconds steps[] = {
        1, 999, 1000, 999000, kSecond, 29 * kSecond, 30 * kSecond, 31 * kSecond + 1, 60 * kSecond, -1,
        -60 * kSecond + 1, 3600 * kSecond, -86400 * kSecond, 366 * 86400 * kSecond, 1, 59 * kSecond};
    for (const PlatformClock::Microseconds start :
         {PlatformClock::FromCalendar(2023, 12, 31, 23, 58, 30), PlatformClock::FromCalendar(1970, 1, 1, 5, 29, 50)}) {
        PlatformClock::Microseconds utc = start;
        PlatformClock::UseVirtual(utc, kOffset);
        for (const PlatformClock::Microseconds step : steps) {
            utc += step;
            PlatformClock::SetUtc(utc);
            SCOPED_TRACE(Text(Fields(utc)));
            SYSTEMTIME local{}, system{};
            GetLocalTime(&local);
            GetSystemTime(&system);
            EXPECT_EQ(Text(local), Text(Fields(utc + static_cast<LONGLONG>(kOffset) * kSecond)));
            EXPECT_EQ(Text(system), Text(Fields(utc)));
        }
    }
}

// A user who sets the computer's clock moves what the time functions read, both ways; the
// loop's time and the counters go on as before.
TEST_F(VirtualClock, AMovedSystemClockLeavesTheLoopsTimeAndTheCountersAlone)
{
    constexpr PlatformClock::Microseconds kHour = 3600LL * 1000000;
    const ULONGLONG ticks = GetTickCount64();
    const PlatformClock::Microseconds loop = PlatformClock::NowUtc();
    LARGE_INTEGER before{}, after{};
    QueryPerformanceCounter(&before);

    PlatformClock::MoveSystemClock(kHour);
    EXPECT_EQ(PlatformClock::SystemUtc(), loop + kHour);
    PlatformClock::MoveSystemClock(-2 * kHour);
    EXPECT_EQ(PlatformClock::SystemUtc(), loop - kHour);
    SYSTEMTIME local{}, system{};
    GetLocalTime(&local);
    GetSystemTime(&system);
    EXPECT_EQ(Text(system), Text(Fields(loop - kHour)));
    EXPECT_EQ(Text(local), Text(Fields(loop))); // one hour east
    FILETIME file{};
    GetSystemTimeAsFileTime(&file);
    EXPECT_EQ((static_cast<LONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime,
              (loop - kHour) * 10 + 116444736000000000LL);

    EXPECT_EQ(PlatformClock::NowUtc(), loop);
    QueryPerformanceCounter(&after);
    EXPECT_EQ(after.QuadPart, before.QuadPart);
    EXPECT_EQ(GetTickCount64(), ticks + 1); // its own step only
    PlatformClock::Advance(1000000);
    EXPECT_EQ(PlatformClock::SystemUtc(), loop + 1000 + 1000000 - kHour); // the loop's steps move both

    PlatformClock::UseVirtual(loop, 3600);
    EXPECT_EQ(PlatformClock::SystemUtc(), loop);
}

TEST(Clock, FileTimesRoundTripAndRejectImpossibleDates)
{
    SYSTEMTIME epoch{1970, 1, 4, 1, 0, 0, 0, 0};
    FILETIME file{};
    ASSERT_TRUE(SystemTimeToFileTime(&epoch, &file));
    ULONGLONG ticks = (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    EXPECT_EQ(ticks, 116444736000000000ULL);
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&file, &back));
    EXPECT_EQ(back.wYear, 1970);
    EXPECT_EQ(back.wDayOfWeek, 4);

    SYSTEMTIME april31{2023, 4, 0, 31, 0, 0, 0, 0};
    EXPECT_FALSE(SystemTimeToFileTime(&april31, &file));
    SYSTEMTIME tooEarly{1600, 1, 0, 1, 0, 0, 0, 0};
    EXPECT_FALSE(SystemTimeToFileTime(&tooEarly, &file));
}

TEST(Clock, RealClockFollowsTheSystem)
{
    PlatformClock::UseReal();
    EXPECT_FALSE(PlatformClock::IsVirtual());
    SYSTEMTIME now{};
    GetSystemTime(&now);
    EXPECT_GE(now.wYear, 2024);
}

} // namespace
