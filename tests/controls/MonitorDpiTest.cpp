// The DPI the controls scale by: the screen's before Windows 8.1 or without a window, the
// window's monitor's from 8.1 on, the last answer kept, and never 0.
#include "controls/MonitorDpi.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/win32/Library.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/SystemVersion.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

namespace {

// Runs GetWindowMonitorDpi against a simulated desktop with one window on the primary monitor and
// one at x 2000 on a 144 dpi monitor that starts at x 1920. The answer kept between calls, the
// monitors and the system version outlive a test, so the fixture resets them around each one. The
// tests then vary version, screen DPI and query failures, and tell from the number returned which
// source was used.
class MonitorDpiTest : public testing::Test {
protected:
    void SetUp() override
    {
        VYR::MonitorDpiTesting::Reset();
        PlatformMonitors::Reset();
        right = PlatformMonitors::AddMonitor({1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, 144);
        onPrimary = Window(100);
        onRight = Window(2000);
    }
    void TearDown() override
    {
        PlatformMonitors::SetDpiQueryFails(false);
        PlatformWindows::DestroyAllWindows();
        PlatformMonitors::Reset();
        PlatformVersion::Set({});
        VYR::MonitorDpiTesting::Reset();
    }

    static HWND Window(int x)
    {
        return CreateWindowExW(0, u"Plain", u"", WS_POPUP, x, 100, 200, 100, nullptr, nullptr, nullptr, nullptr);
    }
    static void RunOn(DWORD major, DWORD minor)
    {
        PlatformVersion::Version version;
        version.major = major;
        version.minor = minor;
        PlatformVersion::Set(version);
    }
    static LONG Horizontal(HWND window) { return VYR::GetWindowMonitorDpi(window).horizontal; }

    HMONITOR right = nullptr;
    HWND onPrimary = nullptr;
    HWND onRight = nullptr;
};

TEST_F(MonitorDpiTest, BeforeWindows81EveryCallAnswersTheScreenDpiReadOnce)
{
    // Version 6.2 is Windows 8, the last before 8.1, so the window's monitor must play no part.
    RunOn(6, 2);
    PlatformDisplay::SetDpi(120);
    EXPECT_EQ(Horizontal(onRight), 120) << "not the monitor's 144";
    PlatformDisplay::SetDpi(96);
    EXPECT_EQ(Horizontal(onRight), 120) << "read once";
    EXPECT_EQ(Horizontal(nullptr), 120);
    EXPECT_EQ(VYR::GetWindowMonitorDpi(onPrimary).vertical, 120);
}

TEST_F(MonitorDpiTest, WithoutAWindowTheScreenDpiIsReadOnceOnCurrentSystems)
{
    PlatformDisplay::SetDpi(120);
    EXPECT_EQ(Horizontal(nullptr), 120);
    PlatformDisplay::SetDpi(144);
    EXPECT_EQ(Horizontal(nullptr), 120);
}

TEST_F(MonitorDpiTest, FromWindows81TheAnswerFollowsTheWindowsMonitorAndIsKept)
{
    // 6.3 is Windows 8.1 and 10.0 is Windows 10. The reset in each round keeps the first version's
    // answer from passing for the second's.
    for (DWORD major : {6u, 10u}) {
        VYR::MonitorDpiTesting::Reset();
        RunOn(major, major == 6 ? 3 : 0);
        const VYR::DpiPair onTheRight = VYR::GetWindowMonitorDpi(onRight);
        EXPECT_EQ(onTheRight.horizontal, 144);
        EXPECT_EQ(onTheRight.vertical, 144);
        EXPECT_EQ(Horizontal(nullptr), 144) << "the last monitor asked";
        // Asking for a window on another monitor replaces the kept answer, which the next call
        // without a window then returns.
        EXPECT_EQ(Horizontal(onPrimary), 96);
        EXPECT_EQ(Horizontal(nullptr), 96);
    }
}

TEST_F(MonitorDpiTest, AFailingQueryNeverLeavesZeroBehind)
{
    PlatformMonitors::SetDpiQueryFails(true); // it writes zeros
    // 120 is neither the primary monitor's 96 nor the right one's 144, so it can only come from
    // the screen.
    PlatformDisplay::SetDpi(120);
    const VYR::DpiPair first = VYR::GetWindowMonitorDpi(onRight);
    EXPECT_EQ(first.horizontal, 120) << "the screen's, not 0";
    EXPECT_EQ(first.vertical, 120);

    PlatformMonitors::SetDpiQueryFails(false);
    EXPECT_EQ(Horizontal(onRight), 144);
    PlatformMonitors::SetDpiQueryFails(true);
    // The successful call in between stored 144. A failure now returns that and does not fall back
    // to the screen's 120.
    EXPECT_EQ(Horizontal(onRight), 144) << "the kept answer stays";

    // A window off every monitor has no monitor to ask.
    PlatformMonitors::SetDpiQueryFails(false);
    // It spans x -5000 to -4800, left of the primary monitor's edge at 0. Queries work again here,
    // so the 144 comes from the kept answer.
    HWND nowhere = Window(-5000);
    EXPECT_EQ(Horizontal(nowhere), 144);
    PlatformDisplay::SetDpi(96);
}

TEST_F(MonitorDpiTest, WithoutTheScalingLibraryTheScreenDpiServes)
{
    if (GetModuleHandleW(u"shcore.dll") != nullptr)
        GTEST_SKIP() << "shcore.dll was loaded by an earlier test in this process; ctest runs this test alone";
    PlatformLibraries::SetUnavailable(u"shcore.dll");
    PlatformDisplay::SetDpi(120);
    // The window lies on the 144 dpi monitor, so 120 shows that the screen's value was used.
    EXPECT_EQ(Horizontal(onRight), 120);
    PlatformDisplay::SetDpi(96);
    PlatformLibraries::SetUnavailable(u"shcore.dll", false);
}

} // namespace
