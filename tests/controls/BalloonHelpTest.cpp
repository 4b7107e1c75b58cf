// The balloon help window: its size from its parts, where it stands, how it shows and closes,
// what the mouse does to it, and what it leaves behind.
#include "BalloonFixture.h"

#include "platform/comctl/StockIcons.h"
#include "platform/gdi/Icons.h"

#include <vector>

namespace {

using namespace WTL::BalloonOption;

// At 96 dpi.
constexpr int kMargin = 8;
// Scales with the monitor like the margin: 20 pixels here become 30 at 144 dpi.
constexpr int kStem = 20;
constexpr POINT kAnchor = {400, 300}; // upper left: the stem points up, the body lies below

class BalloonHelpTest : public BalloonFixture {
protected:
    // Shown at once unless the options say otherwise; the mouse rests on the anchor.
    HWND Open(WTL::CBalloonHelp& balloon, LPCWSTR title, LPCWSTR content, DWORD options, POINT anchor = kAnchor,
              LPCWSTR address = nullptr, int autoCloseMs = 0)
    {
        // The mouse goes to the anchor before the balloon exists, so tests that measure a move
        // from the anchor have a known start.
        MoveTo(anchor);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. The balloon
        // gets the address of a parameter, which is valid only during this call.
        EXPECT_TRUE(balloon.Create(owner, title, content, &anchor, options, address, autoCloseMs));
        EventQueue::RunDue();
        return balloon.m_hWnd;
    }
};

TEST_F(BalloonHelpTest, ItsSizeIsMarginsStemAndItsParts)
{
    enum class Icon { None, Stock, System, Unknown };
    struct Case {
        const char* what;
        DWORD options;
        Icon icon;
        LONG width, height;
    };
    // With no parts the window is 2 x 8 = 16 wide and 3 x 8 + 20 = 44 high. Icon and button stand
    // side by side, so widths add up (16 + 16 + 14 = 46) while the height takes the taller one (44
    // + 16 = 60).
    const Case cases[] = {
        {"nothing", kShowInstantly, Icon::None, 2 * kMargin, 3 * kMargin + kStem},
        {"a close button", kShowInstantly | kCloseButton, Icon::None, 2 * kMargin + 14, 3 * kMargin + kStem + 14},
        {"a stock icon", kShowInstantly, Icon::Stock, 2 * kMargin + 16, 3 * kMargin + kStem + 16},
        {"a system icon", kShowInstantly, Icon::System, 2 * kMargin + 16, 3 * kMargin + kStem + 16},
        {"a stock icon the shell lacks", kShowInstantly, Icon::Unknown, 2 * kMargin, 3 * kMargin + kStem},
        {"both", kShowInstantly | kCloseButton, Icon::Stock, 2 * kMargin + 16 + 14, 3 * kMargin + kStem + 16},
    };
    // The classic look fixes the close button at 14 pixels; the themed one would be 13 and break
    // the sums.
    PlatformVisualStyles::SetAppThemed(false);
    for (const Case& expected : cases) {
        WTL::CBalloonHelp balloon;
        if (expected.icon == Icon::Stock)
            balloon.SetStockIcon(SIID_WARNING);
        if (expected.icon == Icon::System)
            balloon.SetIconResource(IDI_WARNING);
        // A number the shell has no icon for must take no room, just as if no icon had been set.
        if (expected.icon == Icon::Unknown)
            balloon.SetStockIcon(static_cast<SHSTOCKICONID>(1234));
        HWND window = Open(balloon, nullptr, nullptr, expected.options);
        ASSERT_NE(window, nullptr) << expected.what;
        const RECT rect = WindowRect(window);
        EXPECT_EQ(rect.right - rect.left, expected.width) << expected.what;
        EXPECT_EQ(rect.bottom - rect.top, expected.height) << expected.what;
        // The client size leaves out the outer margins and the stem. The third margin of the
        // height stays inside it, so an empty balloon still has a client area 0 wide and 8 high.
        const SIZE client = balloon.CalcClientSize();
        EXPECT_EQ(client.cx, expected.width - 2 * kMargin) << expected.what;
        EXPECT_EQ(client.cy, expected.height - 2 * kMargin - kStem) << expected.what;
    }
}

TEST_F(BalloonHelpTest, AThemeChangeLaysItOutAgainInTheNewLook)
{
    // The theme's close button is 13 pixels a side, the classic one 14.
    WTL::CBalloonHelp balloon;
    // SetUp has turned theming on, so the first layout uses the themed button.
    HWND window = Open(balloon, nullptr, nullptr, kShowInstantly | kCloseButton);
    RECT rect = WindowRect(window);
    EXPECT_EQ(rect.right - rect.left, 2 * kMargin + 13);
    PlatformVisualStyles::SetAppThemed(false);
    // SendMessageW returns only after the window has handled the message, so the new size can be
    // read at once.
    SendMessageW(window, WM_THEMECHANGED, 0, 0);
    rect = WindowRect(window);
    EXPECT_EQ(rect.right - rect.left, 2 * kMargin + 14);
    PlatformVisualStyles::SetAppThemed(true);
    // A change of system colours must lead to a new layout too, not only WM_THEMECHANGED.
    SendMessageW(window, WM_SYSCOLORCHANGE, 0, 0);
    rect = WindowRect(window);
    EXPECT_EQ(rect.right - rect.left, 2 * kMargin + 13);
}

TEST_F(BalloonHelpTest, AnAnchorWindowPutsTheTipOnItsCentre)
{
    WTL::CBalloonHelp balloon;
    HWND window = Open(balloon, u"Title", u"Content", kShowInstantly);
    // The centre is 100 + 400 / 2 = 300 across and 100 + 300 / 2 = 250 down. The balloon is
    // already open at kAnchor, so this call has to move it.
    balloon.SetAnchorWindow(owner); // at 100, 100, 400 x 300: its centre lies in the upper left
    const RECT rect = WindowRect(window);
    // The tip stands a quarter of the way across what is left of the width after taking off the
    // stem's 20 pixels.
    const LONG quarter = (rect.right - rect.left - kStem) / 4;
    EXPECT_EQ(rect.left + quarter, 300) << "the tip a quarter across, pointing up";
    EXPECT_EQ(rect.top + 1, 250);
}

TEST_F(BalloonHelpTest, ATitleWiderThanTheContentKeepsAMarginFromIconAndCloseButton)
{
    // Were the close button's margin not counted, the title would be cut by it.
    PlatformVisualStyles::SetAppThemed(false);
    LONG widths[2] = {};
    // The option doubles as the index into widths, which holds only as long as kCloseButton is 1.
    for (const DWORD closeButton : {0u, kCloseButton}) {
        WTL::CBalloonHelp balloon;
        balloon.SetStockIcon(SIID_WARNING);
        const RECT rect =
            WindowRect(Open(balloon, u"A title wider than its content", u"Short", kShowInstantly | closeButton));
        widths[closeButton] = rect.right - rect.left;
    }
    // The button adds its own 14 pixels and one more margin of 8, 22 in all.
    EXPECT_EQ(widths[1] - widths[0], 14 + kMargin);
}

TEST_F(BalloonHelpTest, TheClientAreaLiesWithinTheMarginsBesideTheStem)
{
    // The first anchor gives a stem that points up, the second, lower on the screen, one that
    // points down.
    for (const POINT anchor : {kAnchor, POINT{960, 520}}) {
        WTL::CBalloonHelp balloon;
        // Set before the window is made. It bounds the client area and not the window, which
        // becomes 200 + 2 x 8 = 216 wide.
        balloon.mMinWidth = 200;
        HWND window = Open(balloon, u"Title", u"Content", kShowInstantly, anchor);
        const RECT rect = WindowRect(window);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, rect.right - rect.left - 2 * kMargin);
        EXPECT_EQ(client.bottom, rect.bottom - rect.top - 2 * kMargin - kStem);
        const POINT origin = OnScreen(window, {0, 0});
        EXPECT_EQ(origin.x, rect.left + kMargin);
        const bool stemUp = anchor.y < 520;
        // A stem on top pushes the client area down by 20, to 28 below the window's top; a stem at
        // the bottom leaves it at 8.
        EXPECT_EQ(origin.y, rect.top + kMargin + (stemUp ? kStem : 0));
        // The tip of the stem on the anchor: one pixel inside the top, or two above the bottom.
        EXPECT_EQ(stemUp ? rect.top + 1 : rect.bottom - 2, anchor.y);
        EXPECT_EQ(client.right, 200) << "no narrower than asked";
    }
}

TEST_F(BalloonHelpTest, ItDpiScalesMarginAndStem)
{
    // 144 dpi is one and a half times 96, so the margin grows from 8 to 12 and the stem from 20 to
    // 30, which makes an empty balloon 24 x 66.
    PlatformMonitors::SetDpi(PlatformMonitors::PrimaryMonitor(), 144);
    VYR::MonitorDpiTesting::Reset();
    WTL::CBalloonHelp balloon;
    HWND window = Open(balloon, nullptr, nullptr, kShowInstantly);
    const RECT rect = WindowRect(window);
    EXPECT_EQ(rect.right - rect.left, 2 * 12);
    EXPECT_EQ(rect.bottom - rect.top, 3 * 12 + 30);
}

TEST_F(BalloonHelpTest, ItIsAToolWindowThatTakesTheMouseAndNeverTheActivation)
{
    WTL::CBalloonHelp balloon;
    HWND window = Open(balloon, u"Title", u"Content", kShowInstantly | kTopmost);
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_POPUP, static_cast<LONG>(WS_POPUP));
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              static_cast<LONG>(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    // For a popup window GetParent returns the owner.
    EXPECT_EQ(GetParent(window), owner);
    // With the capture the balloon gets mouse input from outside its own area too, which closing
    // on a move or on a click elsewhere relies on.
    EXPECT_EQ(GetCapture(), window);
    // MA_NOACTIVATE leaves the activation where it is but still lets the click through.
    EXPECT_EQ(SendMessageW(window, WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    WCHAR title[16] = {};
    GetWindowTextW(window, title, 16);
    EXPECT_EQ(std::u16string(title), u"Title");

    // Made again, it only takes the new title.
    EXPECT_TRUE(balloon.Create(owner, u"Again", u"Content", nullptr, kShowInstantly));
    // The second Create succeeds on the open balloon and keeps its window, even with no anchor
    // given.
    EXPECT_EQ(balloon.m_hWnd, window);
    GetWindowTextW(window, title, 16);
    EXPECT_EQ(std::u16string(title), u"Again");

    balloon.CloseBalloon();
    EventQueue::RunDue();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetCapture(), nullptr) << "the capture goes with the window";
}

TEST_F(BalloonHelpTest, ItFadesInAndOutUnlessToldOrTheDesktopDoesNot)
{
    struct Case {
        const char* what;
        DWORD options;
        bool fading;
        std::vector<DWORD> animations;
        bool shown;
    };
    // AW_BLEND alone is the fade-in, with AW_HIDE the fade-out. Each instant option drops its own
    // half, a desktop without fading drops both, and a balloon that was not shown has nothing to
    // fade in.
    const Case cases[] = {
        {"fading", 0, true, {AW_BLEND, AW_HIDE | AW_BLEND}, true},
        {"shown at once", kShowInstantly, true, {AW_HIDE | AW_BLEND}, true},
        {"closed at once", kCloseInstantly, true, {AW_BLEND}, true},
        {"a desktop without fading", 0, false, {}, true},
        {"not shown", kDoNotShow | kCloseInstantly, true, {}, false},
    };
    for (const Case& expected : cases) {
        SetTooltipFade(expected.fading);
        WTL::CBalloonHelp balloon;
        HWND window = Open(balloon, u"Title", u"Content", expected.options);
        EXPECT_EQ(IsWindowVisible(window) != FALSE, expected.shown) << expected.what;
        // The animations are read before the queue runs again, so the fade-out has to be recorded
        // by the time CloseBalloon returns.
        balloon.CloseBalloon();
        std::vector<DWORD> animations;
        for (const PlatformWindows::Animation& animation : PlatformWindows::AnimationsOf(window)) {
            animations.push_back(animation.flags);
            EXPECT_EQ(animation.timeMs, 200u) << expected.what;
        }
        EXPECT_EQ(animations, expected.animations) << expected.what;
        EventQueue::RunDue();
        EXPECT_FALSE(IsWindow(window)) << expected.what;
    }
}

TEST_F(BalloonHelpTest, WithTheOptionItDeletesItselfOnceItsWindowIsGone)
{
    bool deleted = false;
    // Made with new and not deleted here, since kDeleteThisOnClose makes the balloon delete
    // itself; an object on the stack must not have that option.
    auto* balloon = new TWatchedBalloon(&deleted);
    HWND window = Open(*balloon, u"Title", u"Content", kShowInstantly | kDeleteThisOnClose, kAnchor, nullptr, 1500);
    // RunFor counts in microseconds: this stops at 1499 ms, one short of the 1500 ms auto-close
    // time, and the next call goes on to 1501 ms.
    EventQueue::RunFor(1499 * 1000);
    EXPECT_TRUE(IsWindow(window)) << "closes after the auto-close time";
    EventQueue::RunFor(2 * 1000);
    EventQueue::RunDue(); // the fade-out took its time
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(deleted);

    // Without the option the owner deletes it, also while it is open: the window goes too.
    deleted = false;
    balloon = new TWatchedBalloon(&deleted);
    window = Open(*balloon, u"Title", u"Content", kShowInstantly);
    // No queue run follows, so the destructor itself must destroy the window and give up the
    // capture.
    delete balloon;
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(BalloonHelpTest, TheMouseMovingAwayClosesIt)
{
    struct Case {
        const char* what;
        DWORD options;
        // Measured on each axis by itself: with 3, a move by (3, -3) keeps the balloon open
        // although it is more than 4 pixels long, while (4, 0) closes it.
        int tolerance;
        POINT to; // from the anchor, where the mouse rests
        bool open;
    };
    // The balloon's body lies below the anchor, from its left 45 pixels left of it.
    const Case cases[] = {
        {"not moved enough", kCloseOnMouseMove, 3, {3, -3}, true},
        {"moved one pixel too far", kCloseOnMouseMove, 3, {4, 0}, false},
        {"any move at tolerance 0", kCloseOnMouseMove, 0, {0, 1}, false},
        {"over the balloon in tolerance mode", kCloseOnMouseMove | kKeepOpenInTolerance, 3, {20, 40}, true},
        {"beside it in tolerance mode", kCloseOnMouseMove | kKeepOpenInTolerance, 3, {-60, 40}, false},
        {"over the balloon, keep-open rectangle only", kCloseOnMouseMove | kKeepOpenRectOnly, 0, {20, 40}, true},
        {"off it, keep-open rectangle only", kCloseOnMouseMove | kKeepOpenRectOnly, 100, {20, -20}, false},
        {"no option to close", 0, 0, {300, 300}, true},
    };
    // The two keep-open options differ in what else counts. With kKeepOpenRectOnly the tolerance
    // is ignored, so (20, -20) closes the balloon even at 100.
    for (const Case& expected : cases) {
        WTL::CBalloonHelp balloon;
        balloon.mMouseTolerance = expected.tolerance;
        // Closing without a fade lets the window be gone as soon as the queue has run.
        HWND window = Open(balloon, u"Title", u"Some content", kShowInstantly | kCloseInstantly | expected.options);
        // Offsets become screen points here: (-60, 40) is (340, 340), left of the body's edge at
        // 355.
        MoveTo({kAnchor.x + expected.to.x, kAnchor.y + expected.to.y});
        EventQueue::RunDue();
        EXPECT_EQ(IsWindow(window) != FALSE, expected.open) << expected.what;
        // A closed balloon has no window to compare with. The test never sets mKeepOpenRect, so
        // the balloon must have filled it in.
        if ((expected.options & kKeepOpenRectOnly) && IsWindow(window)) {
            const RECT own = WindowRect(window);
            EXPECT_TRUE(EqualRect(&balloon.mKeepOpenRect, &own)) << "the balloon itself keeps it open";
        }
    }
}

TEST_F(BalloonHelpTest, TheCloseButtonClosesOnlyWhenReleasedOverIt)
{
    WTL::CBalloonHelp balloon;
    HWND window = Open(balloon, u"Title", u"Content", kShowInstantly | kCloseInstantly | kCloseButton);
    RECT client{};
    GetClientRect(window, &client);
    // The button sits in the client area's top right corner; 7 pixels in from both edges is about
    // its middle, at 13 pixels a side as well as at 14.
    const POINT button = OnScreen(window, {client.right - 7, 7});

    MoveTo(button);
    Press();
    // The press began on the button, but moving off before the release cancels it. The balloon
    // stays open and serves the second half of the test.
    MoveTo(OnScreen(window, {2, 30}));
    Release();
    EXPECT_TRUE(IsWindow(window)) << "released away from the button";

    MoveTo(button);
    Press();
    Release();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(BalloonHelpTest, AClickAnywhereClosesWithThatOption)
{
    // Each of the three option bits has to be enough by itself for a left press.
    for (const DWORD option : {0x8u, 0x10u, 0x20u}) {
        WTL::CBalloonHelp balloon;
        HWND window = Open(balloon, u"Title", u"Content", kShowInstantly | kCloseInstantly | option);
        MoveTo({1500, 900}); // far off: the balloon has the mouse
        Press();
        // Checked before the release: the press alone closes the balloon.
        EXPECT_FALSE(IsWindow(window)) << option;
        // Lets the button go so that the next round starts with it up.
        Release();
    }
}

// The balloon holds the mouse; a press beside it that none of its options uses belongs to the
// window under the mouse, while one that closes it or opens its address stays the balloon's.
TEST_F(BalloonHelpTest, APressBesideItGoesToTheWindowUnderTheMouseUnlessTheBalloonUsesIt)
{
    // Static because a lambda used as a window procedure can capture nothing, yet has to reach
    // this list.
    static std::vector<UINT> heard;
    WNDCLASSEXW recorder{};
    recorder.cbSize = sizeof(recorder);
    recorder.lpszClassName = u"PressRecorder";
    recorder.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // The range takes in presses, releases and double clicks of the left, right and middle
        // button, and leaves out moves and the wheel.
        if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONUP)
            heard.push_back(message);
        return DefWindowProcW(window, message, wParam, lParam);
    };
    RegisterClassExW(&recorder);
    HWND under = CreateWindowExW(0, u"PressRecorder", u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, owner, nullptr,
                                 nullptr, nullptr);
    // The owner has no frame, so this is 100 + 10 + 20 = 130 both ways on the screen, far from the
    // anchor at (400, 300).
    const POINT beside = OnScreen(under, {20, 20});

    using PlatformMouse::Button;
    struct Case {
        const char* what;
        DWORD options;
        LPCWSTR address;
        Button button;
        std::vector<UINT> heard;
        bool open;
    };
    // In the third row the press closes the balloon and the capture goes with it, so the release
    // reaches the window below. In the last row the balloon lives until the release and keeps both
    // messages to itself.
    const Case cases[] = {
        {"a left press", 0, nullptr, Button::Left, {WM_LBUTTONDOWN, WM_LBUTTONUP}, true},
        {"a right press", kCloseButton, nullptr, Button::Right, {WM_RBUTTONDOWN, WM_RBUTTONUP}, true},
        {"a press that closes it", 0x8, nullptr, Button::Left, {WM_LBUTTONUP}, false}, // gone before the release
        {"a press whose release opens the address", 0, u"https://example.org/help", Button::Left, {}, false},
    };
    for (const Case& expected : cases) {
        heard.clear();
        PlatformShell::ClearExecuteRequests();
        WTL::CBalloonHelp balloon;
        HWND window = Open(balloon, u"Title", u"Content", kShowInstantly | kCloseInstantly | expected.options, kAnchor,
                           expected.address);
        MoveTo(beside);
        // Not the fixture's Press, which knows only the left button.
        PlatformMouse::Press(expected.button);
        EventQueue::RunDue();
        PlatformMouse::Release(expected.button);
        EventQueue::RunDue();
        EXPECT_EQ(heard, expected.heard) << expected.what;
        EXPECT_EQ(IsWindow(window) != FALSE, expected.open) << expected.what;
        EXPECT_EQ(PlatformShell::ExecuteRequests().size(), expected.address != nullptr ? 1u : 0u) << expected.what;
    }
}

TEST_F(BalloonHelpTest, AClickableLinkClosesAndRunsItsActionWithTheHandOverIt)
{
    WTL::CBalloonHelp balloon;
    int clicks = 0;
    // Text and action are set before the balloon opens, so that the layout makes room for the
    // link.
    balloon.mLinkText = u"More about it";
    balloon.mOnLinkClick = [&clicks] { ++clicks; };
    HWND window = Open(balloon, u"Title", u"Content", kShowInstantly | kCloseInstantly | kClickableLink);
    // The link is the last line of the client area.
    RECT client{};
    GetClientRect(window, &client);
    const POINT link = OnScreen(window, {5, client.bottom - 3});
    // Over the title first: the arrow there shows that the hand really comes from the link.
    MoveTo(OnScreen(window, {5, 3}));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    MoveTo(link);
    // System cursors are shared, so loading one again gives the same handle and the two can be
    // compared.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    Press();
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(BalloonHelpTest, AReleaseOpensTheAddressThroughTheShell)
{
    WTL::CBalloonHelp balloon;
    HWND window =
        Open(balloon, u"Title", u"Content", kShowInstantly | kCloseInstantly, kAnchor, u"https://example.org/help");
    // A point at the title, not at a link: with an address given, no further option is needed for
    // a release to open it.
    MoveTo(OnScreen(window, {5, 5}));
    Press();
    Release();
    EXPECT_FALSE(IsWindow(window));
    const auto requests = PlatformShell::ExecuteRequests();
    // ASSERT, because the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, u"https://example.org/help");
    EXPECT_EQ(requests[0].verb, u"");
    EXPECT_EQ(requests[0].showCommand, SW_SHOWNORMAL);
}

TEST_F(BalloonHelpTest, TheApplicationGoingInactiveClosesItWithThatOption)
{
    // The round without the option shows that going inactive alone does not close a balloon.
    for (const bool closes : {false, true}) {
        WTL::CBalloonHelp balloon;
        HWND window =
            Open(balloon, u"Title", u"Content", kShowInstantly | kCloseInstantly | (closes ? kCloseOnDeactivate : 0));
        // Becoming active sends the same message with TRUE and must close the balloon in neither
        // round.
        SendMessageW(window, WM_ACTIVATEAPP, TRUE, 0);
        EventQueue::RunDue();
        EXPECT_TRUE(IsWindow(window));
        SendMessageW(window, WM_ACTIVATEAPP, FALSE, 0);
        EventQueue::RunDue();
        EXPECT_EQ(IsWindow(window) == FALSE, closes);
    }
}

} // namespace
