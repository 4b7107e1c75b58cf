// Placing the module's windows on the monitors, the owner of its message boxes and whether the
// host lets its windows show.
#include "ModuleHostFakes.h"
#include "platform/win32/TestRect.h"

#include "hostclient/ApplicationVisible.h"
#include "hostclient/MessageBoxParent.h"
#include "hostclient/WindowPlacement.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/Process.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

namespace {

class WindowPlacementTest : public ModuleHostFakes::HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        PlatformWindows::DestroyAllWindows();
        ASSERT_TRUE(PlatformMonitors::Reset({0, 0, 1000, 800}, {0, 0, 1000, 800}));
    }
    void TearDown() override
    {
        PlatformWindows::DestroyAllWindows();
        PlatformMonitors::Reset();
        HostFixture::TearDown();
    }

    static HWND Make(DWORD style, RECT rect, HWND parent = nullptr)
    {
        HWND window = CreateWindowExW(0, u"Panel", u"", style, rect.left, rect.top, rect.right - rect.left,
                                      rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        return window;
    }
    static RECT Rect(HWND window)
    {
        RECT rect{};
        EXPECT_TRUE(GetWindowRect(window, &rect));
        return rect;
    }
};

TEST_F(WindowPlacementTest, AWindowIsCentredFirstAndComesBackWhereItWasLeft)
{
    HWND panel = Make(WS_POPUP, {0, 0, 200, 100});
    WindowPlacement placement;
    placement.mReserved = 9;
    ASSERT_TRUE(PlaceWindow(placement, panel));
    EXPECT_EQ(Rect(panel), (RECT{400, 350, 600, 450}));
    EXPECT_TRUE(placement.mPlaced);
    EXPECT_EQ(placement.mRect, owl::TRect(400, 350, 600, 450));
    EXPECT_EQ(placement.mReserved, 0);

    // The user moves it; the owner remembers; next time it comes back there.
    SetWindowPos(panel, nullptr, 30, 40, 200, 100, SWP_NOZORDER);
    placement.mRect = Rect(panel);
    SetWindowPos(panel, nullptr, 0, 0, 200, 100, SWP_NOZORDER);
    ASSERT_TRUE(PlaceWindow(placement, panel));
    EXPECT_EQ(Rect(panel), (RECT{30, 40, 230, 140}));

    // A window whose size changed is centred anew, and that is remembered.
    SetWindowPos(panel, nullptr, 0, 0, 300, 300, SWP_NOZORDER);
    ASSERT_TRUE(PlaceWindow(placement, panel));
    EXPECT_EQ(Rect(panel), (RECT{350, 250, 650, 550}));
    EXPECT_EQ(placement.mRect, owl::TRect(350, 250, 650, 550));

    // No window: the record keeps what it remembers.
    DestroyWindow(panel);
    EXPECT_FALSE(PlaceWindow(placement, panel));
    EXPECT_TRUE(placement.mPlaced);
    EXPECT_EQ(placement.mRect, owl::TRect(350, 250, 650, 550));
}

TEST_F(WindowPlacementTest, ARectangleLeftOnARemovedMonitorComesBackOntoTheNearestOne)
{
    HMONITOR right = PlatformMonitors::AddMonitor({1000, 0, 2000, 600}, {1000, 0, 2000, 560});
    HWND panel = Make(WS_POPUP, {0, 0, 200, 100});
    WindowPlacement placement;
    placement.mPlaced = true;
    placement.mRect = owl::TRect(1700, 500, 1900, 600); // on the right monitor, over its task bar
    ASSERT_TRUE(PlaceWindow(placement, panel));
    EXPECT_EQ(Rect(panel), (RECT{1700, 460, 1900, 560}));

    ASSERT_TRUE(PlatformMonitors::RemoveMonitor(right));
    ASSERT_TRUE(PlaceWindow(placement, panel));
    EXPECT_EQ(Rect(panel), (RECT{800, 500, 1000, 600}));          // pulled left onto the remaining monitor
    EXPECT_EQ(placement.mRect, owl::TRect(1700, 500, 1900, 600)); // the record keeps the user's place
}

TEST_F(WindowPlacementTest, ClampingMovesARectangleIntoTheWorkAreaWithoutResizingIt)
{
    PlatformMonitors::Reset({0, 0, 1000, 800}, {0, 40, 1000, 760}); // task bars above and below
    struct Case {
        owl::TRect in;
        owl::TRect out;
    };
    const Case cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},      // inside: unchanged
        {{900, 700, 1100, 800}, {800, 660, 1000, 760}},    // over the bottom right
        {{-50, 0, 150, 100}, {0, 40, 200, 140}},           // over the top left
        {{-200, 100, 1300, 200}, {0, 100, 1500, 200}},     // wider: its left edge on the work area's
        {{500, 500, 1700, 1500}, {0, 40, 1200, 1040}},     // larger: its top-left corner on the work area's
        {{3000, 3000, 3100, 3100}, {900, 660, 1000, 760}}, // off every monitor: onto the nearest
    };
    for (const Case& c : cases) {
        owl::TRect rect = c.in;
        ClampRectToWorkArea(rect);
        EXPECT_EQ(rect, c.out) << c.in << " gave " << rect;
    }
}

TEST_F(WindowPlacementTest, ARequestedPlaceThatNoMonitorShowsBringsTheWindowOntoAPresentOne)
{
    PlatformMonitors::AddMonitor({1000, 0, 2000, 600}, {1000, 0, 2000, 560});
    const owl::TRect current(0, 0, 200, 100);
    struct Case {
        owl::TRect requested;
        owl::TRect placed;
    };
    const Case cases[] = {
        {{1100, 100, 1300, 200}, {1100, 100, 1300, 200}},         // on the right monitor: unchanged
        {{1700, 500, 1900, 600}, {1700, 460, 1900, 560}},         // partly over its task bar: pulled up
        {{5000, 100, 5300, 250}, {1350, 205, 1650, 355}},         // off every monitor: centred on the nearest
        {{300, 300, 300, 300}, {300, 300, 500, 400}},             // no area: the current size where asked
        {{300, 300, 100, 250}, {300, 300, 500, 400}},             // turned inside out: likewise
        {{-2147483647, 0, 2147483647, 50}, {400, 350, 600, 450}}, // a size beyond any screen
    };
    for (const Case& c : cases) {
        const owl::TRect placed = RectOnPresentMonitor(c.requested, current);
        EXPECT_EQ(placed, c.placed) << c.requested << " gave " << placed;
    }
}

TEST_F(WindowPlacementTest, ADialogIsCentredOnItsOwnerOrOnTheDesktop)
{
    HWND owner = Make(WS_OVERLAPPED, {700, 600, 1000, 800});
    HWND dialog = Make(WS_POPUP, {0, 0, 200, 100}, owner);
    CenterOnParent(dialog);
    EXPECT_EQ(Rect(dialog), (RECT{750, 650, 950, 750}));

    HWND big = Make(WS_POPUP, {0, 0, 600, 400}, owner);
    CenterOnParent(big);
    EXPECT_EQ(Rect(big), (RECT{400, 400, 1000, 800})); // centred on the owner, then pulled onto the screen

    HWND alone = Make(WS_POPUP, {0, 0, 200, 100});
    CenterOnParent(alone);
    EXPECT_EQ(Rect(alone), (RECT{400, 350, 600, 450}));
}

TEST_F(WindowPlacementTest, MessageBoxesBelongToTheHostsMainWindowOrTheLastOwnTopLevelWindow)
{
    EXPECT_EQ(GetMessageBoxParent(), nullptr); // no host, no windows

    HWND first = Make(WS_OVERLAPPED, {0, 0, 10, 10});
    HWND second = Make(WS_OVERLAPPED, {0, 0, 10, 10});
    HWND foreign = Make(WS_OVERLAPPED, {0, 0, 10, 10});
    PlatformWindows::SetWindowProcessId(foreign, GetCurrentProcessId() + 1);
    SetWindowPos(foreign, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND marked = Make(WS_OVERLAPPED, {0, 0, 10, 10});
    SetWindowLongW(marked, GWL_STYLE, static_cast<LONG>(WS_CHILD));
    SetWindowPos(marked, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // z-order: second, first, foreign, marked; the last of this process's that is no child
    EXPECT_EQ(GetMessageBoxParent(), first);

    RegisterApplication(); // with no main window yet
    FrameworkAccessTesting::Reset();
    EXPECT_EQ(GetMessageBoxParent(), first);
    application.mainWindow = second;
    EXPECT_EQ(GetMessageBoxParent(), second);
}

TEST_F(WindowPlacementTest, TheHostsSettingDecidesWhetherTheModulesWindowsShow)
{
    EXPECT_TRUE(IsApplicationVisible()); // no host

    RegisterApplication();
    FrameworkAccessTesting::Reset();
    EXPECT_TRUE(IsApplicationVisible()); // no settings object
    application.settings = &settings;
    EXPECT_TRUE(IsApplicationVisible()); // no such value
    settings.visible = FALSE;
    EXPECT_FALSE(IsApplicationVisible());
    settings.visible = TRUE;
    EXPECT_TRUE(IsApplicationVisible());
    EXPECT_EQ(settings.asked.back(), u"vyr\\application\\visible");
    // The settings object is asked for until the host has one, then kept.
    EXPECT_EQ(application.settingsRequests, 2);
}

} // namespace
