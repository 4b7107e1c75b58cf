/*
 * Checks a simulated desktop of monitors through the Win32 calls that query it. Tests lay out
 * monitors with PlatformMonitors, then compare what GetMonitorInfoW, MonitorFromRect,
 * MonitorFromWindow and SystemParametersInfoW report. The layout outlives a single test, so the
 * fixture resets it before and after each one, back to one monitor of 1920 x 1080 at 96 DPI. All
 * monitors share one coordinate space, in which those left of x = 0 have negative positions.
 */
#include "TestRect.h"

#include "platform/win32/LastError.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/SystemParameters.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MonitorTest : public testing::Test {
protected:
    void SetUp() override { PlatformMonitors::Reset(); }
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, before it has destroyed its own windows.
        PlatformWindows::DestroyAllWindows();
        PlatformMonitors::Reset();
    }

    // A failed query is reported against the test but does not stop it, since EXPECT is used here.
    static MONITORINFO Info(HMONITOR monitor)
    {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        EXPECT_TRUE(GetMonitorInfoW(monitor, &info));
        return info;
    }
};

TEST_F(MonitorTest, TheDefaultDesktopIsOnePrimaryMonitorWithATaskBar)
{
    EXPECT_EQ(PlatformMonitors::MonitorCount(), 1u);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // The task bar takes the bottom 40 rows: 1080 - 40 = 1040.
    EXPECT_EQ(work, (RECT{0, 0, 1920, 1040}));

    MONITORINFOEXW info{};
    // GetMonitorInfoW learns from this size that the structure is the longer one and has room for
    // szDevice.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoW(PlatformMonitors::PrimaryMonitor(), &info));
    EXPECT_EQ(info.rcMonitor, (RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(info.rcWork, work);
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    EXPECT_EQ(std::u16string(info.szDevice), u"\\\\.\\DISPLAY1");

    MONITORINFO wrongSize{};
    // One byte more than MONITORINFO is the size of neither structure the call accepts.
    wrongSize.cbSize = sizeof(wrongSize) + 1;
    EXPECT_FALSE(GetMonitorInfoW(PlatformMonitors::PrimaryMonitor(), &wrongSize));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(MonitorTest, ARectangleBelongsToTheMonitorItSharesMostWith)
{
    HMONITOR primary = PlatformMonitors::PrimaryMonitor();
    HMONITOR right = PlatformMonitors::AddMonitor({1920, 0, 3200, 1024}, {1920, 0, 3200, 1000});
    ASSERT_NE(right, nullptr);

    // The flags decide the result only when the rectangle shares no area with a monitor.
    struct Case {
        RECT rect;
        DWORD flags;
        HMONITOR expected;
    };
    // For the rectangle at (2000, 1100) the nearest monitor is a close call. The right one ends at
    // 1024, 76 straight above it; the primary one is 80 to the left and 20 up, about 82 away, so
    // the right one wins.
    const Case cases[] = {
        {{100, 100, 300, 200}, MONITOR_DEFAULTTONULL, primary},
        {{2000, 100, 2100, 200}, MONITOR_DEFAULTTONULL, right},
        {{1800, 0, 2000, 100}, MONITOR_DEFAULTTONULL, primary},     // 120 on the primary, 80 on the right
        {{1880, 0, 2100, 100}, MONITOR_DEFAULTTONULL, right},       // 40 against 180
        {{2000, 1100, 2100, 1200}, MONITOR_DEFAULTTONULL, nullptr}, // below the right monitor only
        {{2000, 1100, 2100, 1200}, MONITOR_DEFAULTTOPRIMARY, primary},
        {{2000, 1100, 2100, 1200}, MONITOR_DEFAULTTONEAREST, right},
        {{-500, 300, -100, 400}, MONITOR_DEFAULTTONEAREST, primary},
        {{2500, 500, 2500, 500}, MONITOR_DEFAULTTONULL, right}, // empty: by its corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonitorFromRect(&c.rect, c.flags), c.expected)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom << " flags " << c.flags;
    }

    // A child window counts where it is on the screen.
    HWND top = CreateWindowExW(0, u"Frame", u"", WS_OVERLAPPED, 1900, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    // The 30 counts from the parent, which puts the child near x = 1930 on the screen and so on
    // the right monitor. Taken as a screen position it would be on the primary one.
    HWND child = CreateWindowExW(0, u"Pane", u"", WS_CHILD, 30, 0, 100, 100, top, nullptr, nullptr, nullptr);
    // The frame spans 1900 to 2300: 20 columns on the primary monitor, 380 on the right one.
    EXPECT_EQ(MonitorFromWindow(top, MONITOR_DEFAULTTONULL), right);
    EXPECT_EQ(MonitorFromWindow(child, MONITOR_DEFAULTTONULL), right);
    DestroyWindow(top);
    EXPECT_EQ(MonitorFromWindow(top, MONITOR_DEFAULTTONEAREST), nullptr);
}

TEST_F(MonitorTest, MonitorsComeAndGoButTheLastOneStays)
{
    HMONITOR first = PlatformMonitors::PrimaryMonitor();
    HMONITOR second = PlatformMonitors::AddMonitor({-1280, 0, 0, 1024}, {-1280, 0, 0, 1024});
    HMONITOR third = PlatformMonitors::AddMonitor({1920, 0, 3840, 1080}, {1920, 0, 3840, 1040});
    EXPECT_EQ(PlatformMonitors::AddMonitor({0, 0, 100, 100}, {0, 0, 200, 100}), nullptr); // work area outside
    EXPECT_EQ(PlatformMonitors::MonitorCount(), 3u);

    // The primary monitor goes: the oldest of the others takes its place.
    ASSERT_TRUE(PlatformMonitors::RemoveMonitor(first));
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    EXPECT_FALSE(GetMonitorInfoW(first, &info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MONITOR_HANDLE);
    // The new primary monitor keeps its coordinates, so the primary one need not start at (0, 0).
    // It was added with a work area as large as itself, and the system's work area below follows
    // it.
    EXPECT_EQ(PlatformMonitors::PrimaryMonitor(), second);
    EXPECT_EQ(Info(second).dwFlags, MONITORINFOF_PRIMARY);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work, (RECT{-1280, 0, 0, 1024}));

    // The order matters: once third is gone, second is the last monitor, and its removal is
    // refused.
    EXPECT_TRUE(PlatformMonitors::RemoveMonitor(third));
    EXPECT_FALSE(PlatformMonitors::RemoveMonitor(second));
    EXPECT_FALSE(PlatformMonitors::RemoveMonitor(third)); // already gone
    EXPECT_EQ(PlatformMonitors::MonitorCount(), 1u);

    // A new layout leaves none of the old handles valid, not even a reused slot's.
    ASSERT_TRUE(PlatformMonitors::Reset({0, 0, 1000, 800}, {0, 0, 1000, 760}));
    EXPECT_FALSE(GetMonitorInfoW(second, &info));
    EXPECT_EQ(Info(PlatformMonitors::PrimaryMonitor()).rcWork, (RECT{0, 0, 1000, 760}));
    // A work area down to 900 does not fit a monitor 800 high. The reset is refused and the layout
    // before it stays in force.
    EXPECT_FALSE(PlatformMonitors::Reset({0, 0, 1000, 800}, {0, 0, 1000, 900}));
    EXPECT_EQ(Info(PlatformMonitors::PrimaryMonitor()).rcWork, (RECT{0, 0, 1000, 760}));
}

TEST_F(MonitorTest, EachMonitorHasItsOwnDpiAndThePrimaryOneIsTheSystems)
{
    HMONITOR primary = PlatformMonitors::PrimaryMonitor();
    HMONITOR second = PlatformMonitors::AddMonitor({1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, 144);
    ASSERT_NE(second, nullptr);
    // 96 DPI is the 100 % scale on Windows, so 144 stands for 150 % and 120 for 125 %.
    EXPECT_EQ(PlatformMonitors::Dpi(primary), 96u);
    EXPECT_EQ(PlatformMonitors::Dpi(second), 144u);
    EXPECT_EQ(PlatformMonitors::SystemDpi(), 96u) << "a second monitor does not change the system's";

    // The system's DPI follows the primary monitor, so this one call changes both.
    EXPECT_TRUE(PlatformMonitors::SetDpi(primary, 120));
    EXPECT_EQ(PlatformMonitors::SystemDpi(), 120u);

    EXPECT_FALSE(PlatformMonitors::SetDpi(second, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(PlatformMonitors::Dpi(second), 144u);
    EXPECT_EQ(PlatformMonitors::AddMonitor({0, 0, 10, 10}, {0, 0, 10, 10}, 0), nullptr);

    ASSERT_TRUE(PlatformMonitors::RemoveMonitor(second));
    EXPECT_FALSE(PlatformMonitors::SetDpi(second, 96));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MONITOR_HANDLE);
    // Zero is refused for a monitor, by SetDpi and AddMonitor alike, so as a result it can only
    // mean an invalid handle.
    EXPECT_EQ(PlatformMonitors::Dpi(second), 0u);

    PlatformMonitors::Reset();
    EXPECT_EQ(PlatformMonitors::SystemDpi(), 96u) << "a new layout starts at 100 %";
}

} // namespace
