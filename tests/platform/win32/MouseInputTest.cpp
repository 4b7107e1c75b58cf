// The mouse: which window a point reaches, what tracking posts and when on the virtual clock,
// where captured input goes, and a button clicked the mouse's way.
#include "MessageRecorder.h"

#include "platform/gdi/Regions.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MessageRecorder::Log;
using MessageRecorder::MessagesOf;
using PlatformMouse::Button;

// The clock counts in microseconds and the mouse constants in milliseconds; this factor converts
// between them.
constexpr PlatformClock::Microseconds kMs = 1000;

// Both windows are of the recording class, so the log tells which of the two got a message. With
// the panel at (100, 100), a point in its client coordinates is the screen point less 100 each
// way.
class MouseInputTest : public MessageRecorder::Fixture {
protected:
    void SetUp() override
    {
        // Must come first: it registers the window class that Make needs and destroys windows left
        // from before.
        Fixture::SetUp();
        // A 100 x 100 panel at (100, 100) on the screen, a child at (10, 10) of 40 x 40 in it.
        panel = Make(nullptr, 0, WS_POPUP | WS_VISIBLE);
        // Make always creates at (0, 0) with a size of 100 x 100, so placing a window takes this
        // second call.
        SetWindowPos(panel, nullptr, 100, 100, 100, 100, SWP_NOZORDER);
        child = Make(panel, 1, WS_VISIBLE);
        SetWindowPos(child, nullptr, 10, 10, 40, 40, SWP_NOZORDER);
        // Creating and placing windows produces messages of its own. They are delivered and
        // dropped here, so a test finds only what it caused.
        EventQueue::RunDue();
        Log().clear();
    }
    void TearDown() override
    {
        // The base fixture clears windows, queue, handler and clock but not the mouse, whose state
        // would carry over into the next test.
        PlatformMouse::Reset();
        Fixture::TearDown();
    }

    // Takes screen coordinates. The queue is run at once, so the messages of the move are in the
    // log when this returns.
    void MoveTo(int x, int y)
    {
        PlatformMouse::MoveTo({x, y});
        EventQueue::RunDue();
    }

    HWND panel = nullptr;
    HWND child = nullptr;
};

TEST_F(MouseInputTest, APointReachesTheDeepestWindowThatShowsThereWithinItsRegion)
{
    struct Case {
        POINT point;
        HWND expected;
    };
    // The child is cut to its left half.
    SetWindowRgn(child, CreateRectRgn(0, 0, 20, 40), FALSE);
    // The cut child covers x 110 to 129 on the screen, so (115, 115) hits it while (140, 115) lies
    // in the removed half and reaches the panel. (99, 150) is one column left of the panel and
    // (150, 200) one row below it.
    const Case cases[] = {
        {{115, 115}, child}, {{140, 115}, panel}, {{105, 105}, panel}, {{99, 150}, nullptr}, {{150, 200}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFromPoint(c.point), c.expected) << c.point.x << "," << c.point.y;

    // These points are in the panel's client coordinates: (15, 15) is (115, 115) on the screen. A
    // point in the panel but in no child gives the panel itself, one outside the panel gives null.
    EXPECT_EQ(ChildWindowFromPoint(panel, {15, 15}), child);
    EXPECT_EQ(ChildWindowFromPoint(panel, {45, 15}), panel);
    EXPECT_EQ(ChildWindowFromPoint(panel, {150, 15}), nullptr);

    // Hidden, disabled and transparent children let the point through to the panel.
    EnableWindow(child, FALSE);
    EXPECT_EQ(WindowFromPoint({115, 115}), panel);
    EXPECT_EQ(ChildWindowFromPointEx(panel, {15, 15}, CWP_SKIPDISABLED), panel);
    EnableWindow(child, TRUE);
    // A window declares itself transparent by its answer to WM_NCHITTEST. The handler answers for
    // the child alone; on false the message goes on to DefWindowProcW.
    MessageRecorder::CurrentHandler() = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT& answer) {
        if (window != child || message != WM_NCHITTEST)
            return false;
        answer = HTTRANSPARENT;
        return true;
    };
    EXPECT_EQ(WindowFromPoint({115, 115}), panel);
    EXPECT_EQ(ChildWindowFromPointEx(panel, {15, 15}, CWP_SKIPTRANSPARENT), panel);
}

TEST_F(MouseInputTest, TrackingPostsHoverAfterTheHoverTimeAndLeaveWhenThePointerGoes)
{
    // The child ends at 150 on the screen, so this point is on the bare panel.
    MoveTo(170, 170);
    EXPECT_EQ(MessagesOf(panel, {WM_SETCURSOR, WM_MOUSEMOVE}), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE}));
    TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, panel, HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&track));

    // Stops 1 ms short of the hover time. The 2 ms after the small move then pass it by 1 ms,
    // which would not be enough if the move had restarted the wait.
    EventQueue::RunFor((PlatformMouse::kHoverTimeMs - 1) * kMs);
    EXPECT_TRUE(MessagesOf(panel, {WM_MOUSEHOVER}).empty());
    // A small move keeps the hover going; its time counts from where it started.
    MoveTo(171, 171);
    EventQueue::RunFor(2 * kMs);
    EXPECT_EQ(MessagesOf(panel, {WM_MOUSEHOVER}).size(), 1u);
    // The hover is the last message logged, and its position is in client coordinates: 171 - 100 =
    // 71.
    EXPECT_EQ(GET_X_LPARAM(Log().back().lParam), 71);

    // Onto the child is off the panel: it hears it left, once.
    MoveTo(120, 120);
    MoveTo(121, 121);
    // The leave message ends the tracking, so the second move on the child brings no other. To
    // hear of it again the panel has to call TrackMouseEvent anew.
    EXPECT_EQ(MessagesOf(panel, {WM_MOUSELEAVE}).size(), 1u);
    EXPECT_EQ(MessagesOf(child, {WM_MOUSEMOVE}).size(), 2u);

    // Tracking a window the pointer is not over tells at once that it left.
    Log().clear();
    TrackMouseEvent(&track);
    EventQueue::RunDue();
    EXPECT_EQ(MessagesOf(panel, {WM_MOUSELEAVE}).size(), 1u);
    // Twice the hover time passes without a hover, because the leave message ended that request
    // too.
    EventQueue::RunFor(kMs * PlatformMouse::kHoverTimeMs * 2);
    EXPECT_TRUE(MessagesOf(panel, {WM_MOUSEHOVER}).empty());
}

TEST_F(MouseInputTest, CapturedInputGoesToTheCaptureUntilReleased)
{
    MoveTo(120, 120);
    // SetCapture returns the previous holder: null here, the panel when the child takes over
    // below.
    EXPECT_EQ(SetCapture(panel), nullptr);
    Log().clear();
    MoveTo(300, 20); // outside everything
    PlatformMouse::Press(Button::Left);
    EventQueue::RunDue();
    EXPECT_EQ(MessagesOf(panel, {WM_MOUSEMOVE, WM_LBUTTONDOWN}), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN}));
    // (300, 20) less the panel's origin is (200, -80). Captured input can have negative
    // coordinates, which is why the signed GET_X_LPARAM and GET_Y_LPARAM are used and not LOWORD
    // and HIWORD.
    EXPECT_EQ(GET_X_LPARAM(Log().back().lParam), 200);
    EXPECT_EQ(GET_Y_LPARAM(Log().back().lParam), -80);
    EXPECT_EQ(Log().back().wParam, MK_LBUTTON);

    EXPECT_EQ(SetCapture(child), panel);
    // The window that loses the capture gets this message, with the one that gains it in lParam.
    EXPECT_EQ(MessagesOf(panel, {WM_CAPTURECHANGED}).size(), 1u);
    EXPECT_EQ(Log().back().lParam, reinterpret_cast<LPARAM>(child));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(MessagesOf(child, {WM_CAPTURECHANGED}).size(), 1u);
    // The pointer is still at (300, 20), outside both windows, and with the capture gone the
    // release no longer reaches the child.
    PlatformMouse::Release(Button::Left);
    EventQueue::RunDue();
    EXPECT_TRUE(MessagesOf(child, {WM_LBUTTONUP}).empty());
    // A destroyed capture is gone with its window.
    SetCapture(child);
    DestroyWindow(child);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseInputTest, AButtonClicksWhenReleasedOverItAndAParentMayEatTheClick)
{
    HWND button = CreateWindowExW(0, WC_BUTTONW, u"Go", WS_CHILD | WS_VISIBLE, 60, 60, 30, 20, panel,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(9)), nullptr, nullptr);
    // The log is not cleared between the steps of this test, so the count runs on: a step without
    // a click leaves it at 1.
    const auto clicks = [&] {
        std::size_t count = 0;
        for (const auto& received : Log())
            count += received.window == panel && received.message == WM_COMMAND &&
                     received.wParam == MAKEWPARAM(9, BN_CLICKED);
        return count;
    };
    // The button covers (160, 160) up to (190, 180) on the screen.
    MoveTo(165, 165);
    PlatformMouse::Press(Button::Left);
    EventQueue::RunDue();
    // The button captures the mouse while pressed, so it hears the release wherever that happens
    // and can tell a click from a press that was dragged away.
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    PlatformMouse::Release(Button::Left);
    EventQueue::RunDue();
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), button);

    // Released elsewhere: no click, and the button is up again.
    PlatformMouse::Press(Button::Left);
    MoveTo(20, 20);
    PlatformMouse::Release(Button::Left);
    EventQueue::RunDue();
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

    // A panel that answers MA_NOACTIVATEANDEAT swallows the press.
    MessageRecorder::CurrentHandler() = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT& answer) {
        // WM_MOUSEACTIVATE is passed up from the button to its parent, so the panel can answer for
        // a press that is not on itself.
        if (window != panel || message != WM_MOUSEACTIVATE)
            return false;
        answer = MA_NOACTIVATEANDEAT;
        return true;
    };
    MoveTo(165, 165);
    PlatformMouse::Press(Button::Left);
    PlatformMouse::Release(Button::Left);
    EventQueue::RunDue();
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(MouseInputTest, TwoQuickPressesInOnePlaceMakeADoubleClickForClassesThatWantIt)
{
    WNDCLASSEXW doubleClass{};
    doubleClass.cbSize = sizeof(doubleClass);
    // With this style the second of two quick presses arrives as WM_LBUTTONDBLCLK in place of
    // WM_LBUTTONDOWN, not in addition to it, so each case expects exactly one message.
    doubleClass.style = CS_DBLCLKS;
    doubleClass.lpfnWndProc = MessageRecorder::Procedure;
    doubleClass.lpszClassName = u"DoubleClicked";
    ASSERT_NE(RegisterClassExW(&doubleClass), 0);
    HWND target = CreateWindowExW(0, u"DoubleClicked", u"", WS_CHILD | WS_VISIBLE, 60, 60, 30, 30, panel, nullptr,
                                  nullptr, nullptr);
    struct Case {
        PlatformClock::Microseconds pause;
        int dx;
        UINT second;
    };
    // The first case keeps within both limits, the second waits 1 ms too long and the third moves
    // one pixel too far.
    const Case cases[] = {
        {100 * kMs, 0, WM_LBUTTONDBLCLK},
        {(PlatformMouse::kDoubleClickTimeMs + 1) * kMs, 0, WM_LBUTTONDOWN},
        {100 * kMs, PlatformMouse::kDoubleClickDistance + 1, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        MoveTo(170, 170);
        PlatformMouse::Press(Button::Left);
        PlatformMouse::Release(Button::Left);
        EventQueue::RunFor(c.pause);
        MoveTo(170 + c.dx, 170);
        // Drops the first press, so that only the second is compared.
        Log().clear();
        PlatformMouse::Press(Button::Left);
        PlatformMouse::Release(Button::Left);
        EventQueue::RunDue();
        EXPECT_EQ(MessagesOf(target, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (std::vector<UINT>{c.second}));
        EventQueue::RunFor(kMs * PlatformMouse::kDoubleClickTimeMs * 2); // the next case starts afresh
    }
    // The panel's class has no CS_DBLCLKS: it gets two presses.
    MoveTo(190, 190);
    // The target covers 160 to 189 in both directions, so (190, 190) is just past its corner and
    // the presses reach the panel.
    Log().clear();
    for (int press = 0; press < 2; ++press) {
        PlatformMouse::Press(Button::Left);
        PlatformMouse::Release(Button::Left);
    }
    EventQueue::RunDue();
    EXPECT_EQ(MessagesOf(panel, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    // A class can be unregistered only once none of its windows are left.
    DestroyWindow(target);
    UnregisterClassW(u"DoubleClicked", nullptr);
}

TEST_F(MouseInputTest, TheClassCursorShowsOverTheClientArea)
{
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(1)), nullptr);
    WNDCLASSEXW handClass{};
    handClass.cbSize = sizeof(handClass);
    // DefWindowProcW answers WM_SETCURSOR by setting the class cursor, so the class needs no code
    // of its own.
    handClass.lpfnWndProc = DefWindowProcW;
    handClass.hCursor = hand;
    handClass.lpszClassName = u"HandWindow";
    ASSERT_NE(RegisterClassExW(&handClass), 0);
    HWND link =
        CreateWindowExW(0, u"HandWindow", u"", WS_CHILD | WS_VISIBLE, 60, 10, 30, 20, panel, nullptr, nullptr, nullptr);
    // Starts from a different cursor, so the hand found below must come from the move.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    MoveTo(170, 115);
    EXPECT_EQ(GetCursor(), hand);
    POINT where{};
    GetCursorPos(&where);
    EXPECT_EQ(where.x, 170);
    DestroyWindow(link);
    UnregisterClassW(u"HandWindow", nullptr);
}

} // namespace
