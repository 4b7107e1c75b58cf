/*
 * Drives the Win32 window calls that the platform layer implements and compares the answers with
 * fixed numbers, with no real desktop involved. The fixture clears the window and monitor tables
 * around every test, because both outlive a single test. Its helpers create windows from edge
 * rectangles and read back screen rectangles, placements and the top-level z-order, so that a test
 * reads as a sequence of calls and expected states. Several expectations depend on the default
 * monitor, whose work area puts the numbers into the creation and maximise tests, and tests that
 * need a second monitor add it before they make their windows.
 */
#include "TestRect.h"

#include "platform/win32/LastError.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/Process.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds no state of its own: what a test builds up lives in the platform's tables, and the static
// helpers only read or extend those.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Clearing before the test as well as after it keeps windows left by some other suite in
        // the same process out of the counts and enumerations.
        PlatformWindows::DestroyAllWindows();
        PlatformMonitors::Reset();
    }
    void TearDown() override
    {
        PlatformWindows::DestroyAllWindows();
        PlatformMonitors::Reset();
    }

    // Takes edges, not a size, and converts them: {10, 20, 210, 120} becomes position 10, 20 with
    // width 200 and height 100. For a WS_CHILD window the edges count from the parent's corner,
    // otherwise from the screen's. A failed creation is reported here, yet the null handle is
    // still returned.
    static HWND Make(DWORD style, RECT rect, HWND parent = nullptr, LPCWSTR text = u"")
    {
        HWND window = CreateWindowExW(0, u"TestWindow", text, style, rect.left, rect.top, rect.right - rect.left,
                                      rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        return window;
    }

    // The answer is in screen coordinates for children too, so it differs from the rectangle given
    // to Make unless the parent sits at 0, 0.
    static RECT Rect(HWND window)
    {
        RECT rect{};
        EXPECT_TRUE(GetWindowRect(window, &rect));
        return rect;
    }

    static WINDOWPLACEMENT Placement(HWND window)
    {
        WINDOWPLACEMENT placement{};
        // The call refuses a structure whose length is not exactly its size, so this has to be set
        // first.
        placement.length = sizeof(placement);
        EXPECT_TRUE(GetWindowPlacement(window, &placement));
        return placement;
    }

    // Lists the handles from the top of the z-order down. The callback can capture nothing, as it
    // must convert to a plain function pointer, so the vector travels through the LPARAM.
    // Returning TRUE keeps the walk going to its end.
    static std::vector<HWND> TopLevel()
    {
        std::vector<HWND> windows;
        EnumWindows(
            [](HWND window, LPARAM list) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&windows));
        return windows;
    }
};

TEST_F(WindowTest, AHandleOutlivesItsWindowAsNoWindowAtAll)
{
    HWND frame = Make(WS_OVERLAPPEDWINDOW, {0, 0, 100, 100});
    HWND child = Make(WS_CHILD, {0, 0, 10, 10}, frame);
    HWND grandchild = Make(WS_CHILD, {0, 0, 5, 5}, child);
    HWND owned = Make(WS_POPUP, {0, 0, 50, 50}, child); // owned by the frame, the child's top-level window
    HWND other = Make(WS_OVERLAPPED, {0, 0, 50, 50});
    EXPECT_EQ(GetParent(owned), frame);
    // Children, grandchildren and owned windows all count, not just the top-level ones.
    EXPECT_EQ(PlatformWindows::WindowCount(), 5u);

    // One call takes four windows with it: the two levels of children, and the popup because its
    // owner goes. Only the unrelated fifth stays.
    ASSERT_TRUE(DestroyWindow(frame));
    for (HWND gone : {frame, child, grandchild, owned})
        EXPECT_FALSE(IsWindow(gone));
    EXPECT_TRUE(IsWindow(other));
    EXPECT_EQ(PlatformWindows::WindowCount(), 1u);

    // The freed slots are used again under new handles; the old ones stay dead.
    std::vector<HWND> fresh;
    // Four new windows, as many as were destroyed, so that every freed slot has the chance to be
    // taken again.
    for (int i = 0; i < 4; ++i)
        fresh.push_back(Make(WS_OVERLAPPED, {0, 0, 1, 1}));
    for (HWND gone : {frame, child, grandchild, owned}) {
        EXPECT_FALSE(IsWindow(gone));
        // A reused slot must not bring back an old handle value, or code holding a stale handle
        // would reach a stranger's window.
        EXPECT_EQ(std::count(fresh.begin(), fresh.end(), gone), 0);
    }
    EXPECT_FALSE(DestroyWindow(frame));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(IsWindow(nullptr));
}

TEST_F(WindowTest, CreationChecksTheParentAndKeepsWhatItWasGiven)
{
    // A child without any parent and a child of a destroyed parent both fail, but with different
    // errors, which callers can tell apart.
    EXPECT_EQ(CreateWindowExW(0, u"Pane", u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
    HWND gone = Make(WS_OVERLAPPED, {0, 0, 1, 1});
    DestroyWindow(gone);
    EXPECT_EQ(CreateWindowExW(0, u"Pane", u"", WS_CHILD, 0, 0, 1, 1, gone, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

    // CW_USEDEFAULT stands for both the position and the size, so the zeros beside it are not used
    // as a y or a height.
    HWND frame = CreateWindowExW(WS_EX_TOOLWINDOW, u"KymoFrame", u"Recurra", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    // 1440 by 780 follows from a default work area of 1920 by 1040.
    EXPECT_EQ(Rect(frame), (RECT{0, 0, 1440, 780})); // three quarters of the work area, at its corner
    // For a child window the menu argument carries the control's id, which GWL_ID then answers.
    // The null text is allowed and leaves the title empty until it is set below.
    HWND edit = CreateWindowExW(0, u"Edit", nullptr, WS_CHILD, 10, 20, 30, -5, frame, reinterpret_cast<HMENU>(1001),
                                nullptr, nullptr);
    EXPECT_EQ(GetWindowLongW(edit, GWL_ID), 1001);
    EXPECT_EQ(GetWindowLongW(frame, GWL_EXSTYLE), static_cast<LONG>(WS_EX_TOOLWINDOW));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(frame, GWL_STYLE)), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(Rect(edit), (RECT{10, 20, 40, 20})); // a negative height is none

    WCHAR text[8];
    // The count of 5 includes the terminator, so four characters of the seven fit and the result
    // is still terminated.
    EXPECT_EQ(GetWindowTextW(frame, text, 5), 4); // cut to the buffer
    EXPECT_EQ(std::u16string(text), u"Recu");
    EXPECT_EQ(GetWindowTextLengthW(frame), 7);
    EXPECT_TRUE(SetWindowTextW(edit, u"12"));
    EXPECT_EQ(GetWindowTextW(edit, text, 8), 2);
    EXPECT_EQ(GetClassNameW(edit, text, 8), 4);
    EXPECT_EQ(std::u16string(text), u"Edit");

    DWORD processId = 0;
    EXPECT_NE(GetWindowThreadProcessId(frame, &processId), 0u);
    EXPECT_EQ(processId, GetCurrentProcessId());
    // For a dead handle the thread id is 0, the call's only sign of failure.
    EXPECT_EQ(GetWindowThreadProcessId(gone, &processId), 0u);
}

TEST_F(WindowTest, AChildLivesInItsParentsCoordinates)
{
    HWND frame = Make(WS_OVERLAPPED, {100, 50, 600, 450});
    HWND pane = Make(WS_CHILD, {10, 20, 210, 120}, frame);
    HWND button = Make(WS_CHILD, {5, 5, 55, 25}, pane);
    // The offsets add up along the chain: 100 + 10 + 5 = 115 across and 50 + 20 + 5 = 75 down,
    // then the button's own 50 by 20 gives 165 and 95.
    EXPECT_EQ(Rect(button), (RECT{115, 75, 165, 95}));
    POINT point{1, 2};
    // The client area starts at the window's own corner here, with no border between them: 115 + 1
    // and 75 + 2.
    ASSERT_TRUE(ClientToScreen(button, &point));
    EXPECT_EQ(point.x, 116);
    EXPECT_EQ(point.y, 77);

    // Moving the frame carries its children; flags keep what they name.
    ASSERT_TRUE(SetWindowPos(frame, nullptr, 0, 0, 999, 999, SWP_NOSIZE | SWP_NOZORDER));
    // The frame went from 100, 50 to 0, 0 and the button moved by the same amount. The 999s given
    // as a size were ignored because of SWP_NOSIZE.
    EXPECT_EQ(Rect(button), (RECT{15, 25, 65, 45}));
    ASSERT_TRUE(SetWindowPos(pane, nullptr, 999, 999, 20, 30, SWP_NOMOVE | SWP_NOZORDER));
    // Only the size was taken, so the corner stays at 10, 20 and the new edges are 10 + 20 and 20
    // + 30.
    EXPECT_EQ(Rect(pane), (RECT{10, 20, 30, 50}));
    ASSERT_TRUE(SetWindowPos(pane, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW));
    // Hiding a window does not touch its rectangle, and the zero size was masked by the flag.
    EXPECT_EQ(Rect(pane), (RECT{10, 20, 30, 50}));
}

TEST_F(WindowTest, VisibleMeansShownWithEveryParentShown)
{
    HWND frame = Make(WS_OVERLAPPED, {0, 0, 100, 100});
    HWND child = Make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, frame);
    HWND popup = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, frame);
    // The child has WS_VISIBLE itself, but the frame was made without it, and one hidden parent is
    // enough.
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_TRUE(IsWindowVisible(popup)); // an owner's state does not count

    EXPECT_FALSE(ShowWindow(frame, SW_SHOW)); // answers the previous state
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(frame, SW_SHOWNA));
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_TRUE(IsWindowVisible(frame));
    // Writing the style bit shows the window just as ShowWindow would, because visibility is read
    // from the style.
    SetWindowLongW(child, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_FALSE(ShowWindow(frame, 12)); // not a show command: refused, nothing changes
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(IsWindowVisible(frame));
}

TEST_F(WindowTest, MinimisedAndMaximisedWindowsKeepTheirRestoredRectangle)
{
    // Sits directly to the right of the default monitor. Its work area ends at 1000, 24 short of
    // the full height, so a maximised window shows which of the two rectangles was used.
    HMONITOR right = PlatformMonitors::AddMonitor({1920, 0, 3200, 1024}, {1920, 0, 3200, 1000});
    ASSERT_NE(right, nullptr);
    const RECT normal{2000, 100, 2400, 400};
    HWND frame = Make(WS_OVERLAPPEDWINDOW, normal);

    ShowWindow(frame, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(frame));
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_EQ(Rect(frame), (RECT{1920, 0, 3200, 1000})); // its own monitor's work area
    EXPECT_EQ(Placement(frame).showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // The placement goes on reporting the rectangle from before, although the window itself now
    // fills the work area.
    EXPECT_EQ(Placement(frame).rcNormalPosition, normal);

    // Minimised from maximised, restoring leads back to maximised.
    ShowWindow(frame, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(frame));
    EXPECT_FALSE(IsZoomed(frame));
    WINDOWPLACEMENT placement = Placement(frame);
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // This flag is the memory of the earlier maximised state; the restored rectangle alone could
    // not tell the two ways back apart.
    EXPECT_EQ(placement.flags, WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(placement.rcNormalPosition, normal);
    EXPECT_EQ(MonitorFromWindow(frame, MONITOR_DEFAULTTONULL), nullptr); // off every monitor
    ShowWindow(frame, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(frame));
    // Restoring takes one step at a time: the first call led from minimised to maximised, this
    // second one to the normal rectangle.
    ShowWindow(frame, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(frame));
    EXPECT_EQ(Rect(frame), normal);

    // Moving a maximised window leaves the restored rectangle alone.
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    // The window does move, but it stays maximised, so the new 10 by 10 rectangle must not be
    // stored as the one to restore.
    SetWindowPos(frame, nullptr, 0, 0, 10, 10, SWP_NOZORDER);
    EXPECT_TRUE(IsZoomed(frame));
    EXPECT_EQ(Placement(frame).rcNormalPosition, normal);
    ShowWindow(frame, SW_SHOWNORMAL);
    EXPECT_EQ(Rect(frame), normal);

    // A maximised child fills its parent.
    HWND child = Make(WS_CHILD, {5, 5, 20, 20}, frame);
    // The child covers the frame's area of 400 by 300 and not the monitor's work area, so its
    // screen rectangle equals the frame's.
    ShowWindow(child, SW_SHOWMAXIMIZED);
    EXPECT_EQ(Rect(child), (RECT{2000, 100, 2400, 400}));
}

TEST_F(WindowTest, SetWindowPlacementMovesTheRestoredRectangleAndAppliesTheShowCommand)
{
    PlatformMonitors::AddMonitor({1920, 0, 3200, 1024}, {1920, 0, 3200, 1000});
    HWND frame = Make(WS_OVERLAPPEDWINDOW, {10, 10, 110, 110});

    // One row gives the command and flags to apply, the state expected straight afterwards, and
    // where a later restore leads.
    struct Case {
        UINT showCmd;
        UINT flags;
        bool zoomed;
        bool iconic;
        bool visible;
        RECT rect;
        RECT restoredTo; // after SW_RESTORE
    };
    const RECT moved{2000, 50, 2300, 250};
    const RECT maximized{1920, 0, 3200, 1000};
    // Every row passes the same new restored rectangle. A minimised window is parked at -32000,
    // -32000 with a size of 160 by 28, hence the edges -31840 and -31972. The two minimised rows
    // differ only in the flag, and only the restore shows the difference.
    const Case cases[] = {
        {SW_SHOWNORMAL, 0, false, false, true, moved, moved},
        {SW_SHOWMAXIMIZED, 0, true, false, true, maximized, moved},
        {SW_SHOWMINIMIZED, 0, false, true, true, {-32000, -32000, -31840, -31972}, moved},
        {SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED, false, true, true, {-32000, -32000, -31840, -31972}, maximized},
        {SW_HIDE, 0, false, false, false, moved, moved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "showCmd " << c.showCmd << " flags " << c.flags);
        // The frame is shared by all rows, so each starts from a normal window at 10, 10;
        // otherwise the state left by the previous row would leak into the next.
        WINDOWPLACEMENT start{sizeof(WINDOWPLACEMENT), 0, SW_SHOWNORMAL, {-1, -1}, {-1, -1}, {10, 10, 110, 110}};
        ASSERT_TRUE(SetWindowPlacement(frame, &start));

        WINDOWPLACEMENT placement{sizeof(WINDOWPLACEMENT), c.flags, c.showCmd, {-1, -1}, {-1, -1}, moved};
        ASSERT_TRUE(SetWindowPlacement(frame, &placement));
        // The calls answer a BOOL, in which any nonzero value means true, so it is reduced to a
        // bool before comparing.
        EXPECT_EQ(IsZoomed(frame) != FALSE, c.zoomed);
        EXPECT_EQ(IsIconic(frame) != FALSE, c.iconic);
        EXPECT_EQ(IsWindowVisible(frame) != FALSE, c.visible);
        EXPECT_EQ(Rect(frame), c.rect);
        // Holds in every row, also while the window is maximised, minimised or hidden.
        EXPECT_EQ(Placement(frame).rcNormalPosition, moved);
        ShowWindow(frame, SW_RESTORE);
        EXPECT_EQ(Rect(frame), c.restoredTo);
    }

    WINDOWPLACEMENT wrongLength{sizeof(WINDOWPLACEMENT) - 4, 0, SW_SHOWNORMAL, {}, {}, moved};
    EXPECT_FALSE(SetWindowPlacement(frame, &wrongLength));
    // The length is checked when reading as well as when writing, so the same short structure
    // fails both ways.
    EXPECT_FALSE(GetWindowPlacement(frame, &wrongLength));
    WINDOWPLACEMENT badCommand{sizeof(WINDOWPLACEMENT), 0, 42, {}, {}, {0, 0, 1, 1}};
    // The length is right this time; the refusal comes from a show command outside the known
    // range.
    EXPECT_FALSE(SetWindowPlacement(frame, &badCommand));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(WindowTest, TopLevelWindowsAreEnumeratedInZOrder)
{
    HWND a = Make(WS_OVERLAPPED, {0, 0, 1, 1});
    HWND b = Make(WS_OVERLAPPED, {0, 0, 1, 1});
    Make(WS_CHILD, {0, 0, 1, 1}, a);
    HWND c = Make(WS_POPUP, {0, 0, 1, 1}, a);
    EXPECT_EQ(TopLevel(), (std::vector<HWND>{c, b, a})); // the newest on top, no children

    // Without SWP_NOZORDER the second argument decides the z-order, while position and size are
    // left alone.
    SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND d = Make(WS_OVERLAPPED, {0, 0, 1, 1});
    EXPECT_EQ(TopLevel(), (std::vector<HWND>{b, d, c, a})); // a topmost window stays above new ones
    // Puts a directly below b: b, d, c, a becomes b, a, d, c. Sending d to the bottom then gives
    // b, a, c, d.
    SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(d, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(TopLevel(), (std::vector<HWND>{b, a, c, d}));
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); // no z-order change
    EXPECT_EQ(TopLevel(), (std::vector<HWND>{b, a, c, d}));

    // The callback may stop the walk, and may destroy windows on the way.
    int seen = 0;
    EXPECT_FALSE(EnumWindows(
        [](HWND window, LPARAM count) {
            // The first call destroys b and goes on; the second destroys a, and c with it, and
            // stops. The walk must therefore survive losing both the current window and one it has
            // yet to reach.
            DestroyWindow(window);
            return ++*reinterpret_cast<int*>(count) < 2 ? TRUE : FALSE;
        },
        reinterpret_cast<LPARAM>(&seen)));
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(TopLevel(), (std::vector<HWND>{d})); // c went with its owner a
}

TEST_F(WindowTest, TheParentOfAWindowIsItsParentOrItsOwnerWhenItIsAPopup)
{
    HWND frame = Make(WS_OVERLAPPED, {0, 0, 100, 100});
    HWND child = Make(WS_CHILD, {0, 0, 10, 10}, frame);
    HWND popup = Make(WS_POPUP, {0, 0, 10, 10}, frame);
    HWND ownedOverlapped = Make(WS_OVERLAPPED, {0, 0, 10, 10}, frame);
    EXPECT_EQ(GetParent(child), frame);
    EXPECT_EQ(GetParent(popup), frame);
    // An overlapped window may have an owner, but GetParent names an owner only for a popup.
    EXPECT_EQ(GetParent(ownedOverlapped), nullptr);
    EXPECT_EQ(GetParent(frame), nullptr);

    // Lets a window pass for one of another process, as the id is otherwise that of the test
    // itself.
    EXPECT_TRUE(PlatformWindows::SetWindowProcessId(frame, GetCurrentProcessId() + 1));
    DWORD processId = 0;
    GetWindowThreadProcessId(frame, &processId);
    EXPECT_EQ(processId, GetCurrentProcessId() + 1);
}

} // namespace
