// The pointer, its buttons, capture, the cursor and mouse tracking. Input is queued: each move
// and press becomes a loop item, and the window it reaches is found when the item runs, as
// Windows finds it when the message is taken from the queue.
#include "platform/win32/MouseInput.h"

#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

#include <cstdlib>
#include <mutex>

using WindowTable::Find;
using WindowTable::FindOrFail;
using WindowTable::Lock;
using WindowTable::TheManager;
using Window = WindowTable::Record;

namespace {

constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
// The hover rectangle: moving further than this from where hovering started starts it again.
constexpr int kHoverSlack = 2;
constexpr PlatformClock::Microseconds kMicrosecondsPerMs = 1000;

// The state belongs to the window manager, so the reference may be used only while Lock() is held.
WindowTable::MouseState& Mouse()
{
    return TheManager().mouse;
}

// Keeps the low 16 bits of each coordinate: -5 is stored as 65531, which GET_X_LPARAM reads back
// as -5.
LPARAM PackPoint(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// Locked. The point in the window's client coordinates.
POINT ToClient(const Window& window, POINT screen)
{
    // With an origin of 100 and a left frame of 8, screen x = 150 becomes client x = 42. Points
    // left of or above the client area come out negative.
    const POINT origin = WindowTable::ScreenOrigin(window);
    return {screen.x - origin.x - window.frame.left, screen.y - origin.y - window.frame.top};
}

void HoverElapsed(HWND window);

// Locked. Starts timing a hover from the pointer's place.
void StartHover(HWND window)
{
    WindowTable::MouseState& mouse = Mouse();
    // Dropping the earlier item keeps at most one hover timer pending.
    if (mouse.hoverItem != 0)
        EventQueue::Cancel(mouse.hoverItem);
    mouse.hoverOrigin = mouse.position;
    // The item carries the handle and not the record, because the window may be gone when the time
    // is up; HoverElapsed looks it up again.
    mouse.hoverItem =
        EventQueue::ScheduleAfter(static_cast<PlatformClock::Microseconds>(mouse.hoverTimeMs) * kMicrosecondsPerMs,
                                  [window] { HoverElapsed(window); });
}

// Locked.
void StopHover()
{
    WindowTable::MouseState& mouse = Mouse();
    if (mouse.hoverItem != 0)
        EventQueue::Cancel(mouse.hoverItem);
    // Zero means that no timer is pending, which is what StartHover and this function test before
    // cancelling.
    mouse.hoverItem = 0;
    mouse.hoverTracker = nullptr;
}

// Runs as a loop item without the lock. It gathers what the message needs under the lock and posts
// after letting go.
void HoverElapsed(HWND handle)
{
    WPARAM buttons = 0;
    POINT client{};
    {
        std::lock_guard guard(Lock());
        WindowTable::MouseState& mouse = Mouse();
        // This item has run, so its id must not be left for a later StopHover or StartHover to
        // cancel.
        mouse.hoverItem = 0;
        const Window* window = Find(handle);
        // Since the timer started, tracking may have moved to another window, the pointer may have
        // gone elsewhere, or the window may have been destroyed.
        if (mouse.hoverTracker != handle || mouse.under != handle || window == nullptr)
            return;
        // A hover request is good for one message; the window must call TrackMouseEvent again for
        // the next.
        mouse.hoverTracker = nullptr;
        buttons = mouse.buttons;
        client = ToClient(*window, mouse.position);
    }
    PostMessageW(handle, WM_MOUSEHOVER, buttons, PackPoint(client));
}

// The window a mouse message at the pointer goes to, and the hit-test code there.
HWND Target(POINT& screen, int& hit, bool& captured)
{
    HWND capture = nullptr;
    {
        // Position and capture are read under one lock, so they belong to the same moment.
        std::lock_guard guard(Lock());
        screen = Mouse().position;
        capture = Mouse().capture;
    }
    captured = capture != nullptr;
    // A captured pointer is not hit-tested: the capture window gets the message wherever the
    // pointer is, and the code is reported as client area.
    if (captured) {
        hit = HTCLIENT;
        return capture;
    }
    // Done unlocked, since the window procedure answering WM_NCHITTEST may itself call functions
    // such as SetCapture that take the lock.
    HWND window = WindowFromPoint(screen);
    hit = window ? static_cast<int>(SendMessageW(window, WM_NCHITTEST, 0, PackPoint(screen))) : HTNOWHERE;
    return window;
}

// Sends the message with the buttons held and the pointer in the window's client coordinates.
void SendMouseMessage(HWND window, UINT message, POINT screen)
{
    WPARAM buttons = 0;
    POINT client{};
    {
        std::lock_guard guard(Lock());
        const Window* record = Find(window);
        // A handler run earlier in the same delivery may have destroyed the window, in which case
        // the message is dropped.
        if (record == nullptr)
            return;
        // The buttons are read now, but the point is the one the target was chosen by, so message
        // and hit test agree.
        buttons = Mouse().buttons;
        client = ToClient(*record, screen);
    }
    SendMessageW(window, message, buttons, PackPoint(client));
}

// The position is read when the item runs, not when the move was made. If MoveTo(10, 10) and
// MoveTo(20, 20) are both called before the loop runs, both items deliver (20, 20).
void DeliverMove()
{
    POINT screen{};
    int hit = HTNOWHERE;
    bool captured = false;
    HWND target = Target(screen, hit, captured);
    HWND left = nullptr;
    {
        std::lock_guard guard(Lock());
        WindowTable::MouseState& mouse = Mouse();
        // TrackMouseEvent and HoverElapsed judge by this field whether the pointer is over a
        // window. During capture it names the capture window.
        mouse.under = target;
        // Also true when the pointer is now over no window at all. The tracker is cleared at once,
        // so each request yields one WM_MOUSELEAVE.
        if (mouse.leaveTracker != nullptr && mouse.leaveTracker != target) {
            left = mouse.leaveTracker;
            mouse.leaveTracker = nullptr;
        }
        // Small movements do not disturb the timer: from x = 100, moving to 102 lets it run on,
        // while 103 starts it again with 103 as the new origin.
        if (mouse.hoverTracker != nullptr) {
            if (mouse.hoverTracker != target)
                StopHover();
            else if (std::abs(screen.x - mouse.hoverOrigin.x) > kHoverSlack ||
                     std::abs(screen.y - mouse.hoverOrigin.y) > kHoverSlack)
                StartHover(target);
        }
    }
    if (left != nullptr)
        PostMessageW(left, WM_MOUSELEAVE, 0, 0);
    if (target == nullptr)
        return;
    // The cursor is offered for change before the move itself arrives, and not at all while the
    // mouse is captured.
    if (!captured)
        SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
    SendMouseMessage(target, WM_MOUSEMOVE, screen);
}

WPARAM Bit(PlatformMouse::Button button)
{
    switch (button) {
    case PlatformMouse::Button::Right:
        return MK_RBUTTON;
    case PlatformMouse::Button::Middle:
        return MK_MBUTTON;
    default:
        return MK_LBUTTON;
    }
}

// The other messages are derived from these codes: the release is one higher and the double click
// two higher, for each of the three buttons.
UINT DownMessage(PlatformMouse::Button button)
{
    switch (button) {
    case PlatformMouse::Button::Right:
        return WM_RBUTTONDOWN;
    case PlatformMouse::Button::Middle:
        return WM_MBUTTONDOWN;
    default:
        return WM_LBUTTONDOWN;
    }
}

// Locked. WM_xBUTTONDBLCLK in place of the down message when the press follows the last one
// closely on a window of a class with CS_DBLCLKS.
UINT PressMessage(HWND target, UINT down, POINT screen)
{
    WindowTable::MouseState& mouse = Mouse();
    const Window* window = Find(target);
    const PlatformClock::Microseconds now = PlatformClock::NowUtc();
    // The same window, the same button, and the limits of time and distance must all hold; exactly
    // 500 ms or 4 pixels still counts.
    const bool twice = window != nullptr && (window->classStyle & CS_DBLCLKS) && mouse.pressWindow == target &&
                       mouse.pressMessage == down &&
                       now - mouse.pressTime <= PlatformMouse::kDoubleClickTimeMs * kMicrosecondsPerMs &&
                       std::abs(screen.x - mouse.pressPoint.x) <= PlatformMouse::kDoubleClickDistance &&
                       std::abs(screen.y - mouse.pressPoint.y) <= PlatformMouse::kDoubleClickDistance;
    if (twice) {
        // Forgets the pair, so a third quick press is a plain one and can begin another double
        // click.
        mouse.pressWindow = nullptr;
        // The distance is 2 for each button: WM_RBUTTONDOWN, 0x0204, becomes WM_RBUTTONDBLCLK,
        // 0x0206.
        return down + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    }
    // A press that came too late still serves as the first of a new pair. With presses at 0, 600
    // and 900 ms, the second is plain and the third is a double click.
    mouse.pressWindow = target;
    mouse.pressMessage = down;
    mouse.pressTime = now;
    mouse.pressPoint = screen;
    return down;
}

void DeliverPress(PlatformMouse::Button button)
{
    POINT screen{};
    int hit = HTNOWHERE;
    bool captured = false;
    HWND target = Target(screen, hit, captured);
    const UINT down = DownMessage(button);
    {
        std::lock_guard guard(Lock());
        // Set before the press is sent, so its message already shows the button as held, and set
        // even when no window is there to receive it.
        Mouse().buttons |= Bit(button);
    }
    if (target == nullptr)
        return;
    if (!captured) {
        // The lock is held only for the lookup and is released before WM_MOUSEACTIVATE is sent.
        const HWND topLevel = [&] {
            std::lock_guard guard(Lock());
            return WindowTable::TopLevelOf(target);
        }();
        const LRESULT activate = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topLevel),
                                              MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(down)));
        // The window swallowed the press: no button message follows and the press does not count
        // towards a double click, though the button stays marked as held.
        if (activate == MA_ACTIVATEANDEAT || activate == MA_NOACTIVATEANDEAT)
            return;
        SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(down)));
    }
    UINT message = down;
    {
        std::lock_guard guard(Lock());
        message = PressMessage(target, down, screen);
    }
    SendMouseMessage(target, message, screen);
}

void DeliverRelease(PlatformMouse::Button button)
{
    POINT screen{};
    int hit = HTNOWHERE;
    bool captured = false;
    HWND target = Target(screen, hit, captured);
    {
        std::lock_guard guard(Lock());
        // Cleared before sending, so the message shows only the buttons still down: with left and
        // right held (0x0003), releasing right sends 0x0001.
        Mouse().buttons &= ~Bit(button);
    }
    if (target != nullptr)
        SendMouseMessage(target, DownMessage(button) + 1, screen);
}

// The handles LoadCursorW answers for the system cursors: their ids, which name no object.
HCURSOR SystemCursor(ULONG_PTR id)
{
    return reinterpret_cast<HCURSOR>(id);
}

} // namespace

namespace WindowTable {

// Takes no lock, so the caller must hold it. Clearing these fields keeps later comparisons from
// matching a window that is gone. A lost capture is not announced with WM_CAPTURECHANGED.
void ForgetMouseWindow(HWND handle)
{
    MouseState& mouse = Mouse();
    if (mouse.capture == handle)
        mouse.capture = nullptr;
    if (mouse.under == handle)
        mouse.under = nullptr;
    if (mouse.leaveTracker == handle)
        mouse.leaveTracker = nullptr;
    if (mouse.hoverTracker == handle)
        StopHover();
    if (mouse.pressWindow == handle)
        mouse.pressWindow = nullptr;
}

} // namespace WindowTable

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    // The name is used as a number carried in a pointer and is not dereferenced.
    const auto id = reinterpret_cast<ULONG_PTR>(name);
    const bool known = id == 32512 || id == 32513 || id == 32514 || id == 32515 || id == 32646 || id == 32648 ||
                       id == 32649 || id == 32650;
    if (instance != nullptr || !known) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return SystemCursor(id);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    std::lock_guard guard(Lock());
    HICON previous = Mouse().cursor;
    Mouse().cursor = cursor;
    return previous;
}

HCURSOR GetCursor()
{
    std::lock_guard guard(Lock());
    return Mouse().cursor;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(Lock());
    *point = Mouse().position;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // GetCursorPos answers the new place at once, while the windows hear of the move only when the
    // loop runs.
    PlatformMouse::MoveTo({x, y});
    return TRUE;
}

HWND SetCapture(HWND handle)
{
    HWND previous = nullptr;
    {
        std::lock_guard guard(Lock());
        // Null is let through and simply ends the capture. An invalid handle leaves the capture as
        // it was; its null answer looks the same as having had no earlier capture.
        if (handle != nullptr && FindOrFail(handle) == nullptr)
            return nullptr;
        previous = Mouse().capture;
        Mouse().capture = handle;
    }
    // Sent after the change and outside the lock, so a handler calling GetCapture already sees the
    // new window. Capturing the same window again sends nothing.
    if (previous != nullptr && previous != handle)
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    return previous;
}

BOOL ReleaseCapture()
{
    HWND previous = nullptr;
    {
        std::lock_guard guard(Lock());
        previous = Mouse().capture;
        Mouse().capture = nullptr;
    }
    // Releasing when nothing is captured succeeds silently.
    if (previous != nullptr)
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    std::lock_guard guard(Lock());
    return Mouse().capture;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track)
{
    if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool leftAlready = false;
    {
        std::lock_guard guard(Lock());
        WindowTable::MouseState& mouse = Mouse();
        // Answered before the handle is checked, because for a query hwndTrack is output only.
        if (track->dwFlags & TME_QUERY) {
            // If leaving and hovering are tracked for different windows, only the leave tracker is
            // reported.
            HWND tracked = mouse.leaveTracker ? mouse.leaveTracker : mouse.hoverTracker;
            track->hwndTrack = tracked;
            track->dwFlags = (tracked != nullptr && mouse.leaveTracker == tracked ? TME_LEAVE : 0) |
                             (tracked != nullptr && mouse.hoverTracker == tracked ? TME_HOVER : 0);
            track->dwHoverTime = mouse.hoverTimeMs;
            return TRUE;
        }
        if (FindOrFail(track->hwndTrack) == nullptr)
            return FALSE;
        HWND window = track->hwndTrack;
        // Cancelling ends just the kinds named in the flags, and only if this window is the one
        // being tracked.
        if (track->dwFlags & TME_CANCEL) {
            if ((track->dwFlags & TME_LEAVE) && mouse.leaveTracker == window)
                mouse.leaveTracker = nullptr;
            if ((track->dwFlags & TME_HOVER) && mouse.hoverTracker == window)
                StopHover();
            return TRUE;
        }
        if (track->dwFlags & TME_LEAVE) {
            // Judged by the last delivered move, so one still in the queue does not count yet.
            if (mouse.under != window)
                leftAlready = true;
            else
                mouse.leaveTracker = window;
        }
        // Unlike a leave request, a hover request for a window not under the pointer is dropped
        // without a message.
        if ((track->dwFlags & TME_HOVER) && mouse.under == window) {
            mouse.hoverTracker = window;
            mouse.hoverTimeMs = track->dwHoverTime == HOVER_DEFAULT ? PlatformMouse::kHoverTimeMs : track->dwHoverTime;
            StartHover(window);
        }
    }
    if (leftAlready)
        PostMessageW(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    return TRUE;
}

namespace PlatformMouse {

void MoveTo(POINT screen)
{
    {
        std::lock_guard guard(Lock());
        Mouse().position = screen;
    }
    EventQueue::Post(DeliverMove);
}

void Press(Button button)
{
    // Only the button is captured: if the pointer is moved after Press but before the loop runs,
    // the press lands at the new place.
    EventQueue::Post([button] { DeliverPress(button); });
}

void Release(Button button)
{
    EventQueue::Post([button] { DeliverRelease(button); });
}

void Reset()
{
    std::lock_guard guard(Lock());
    // Must come before the state is overwritten, or the pending timer's id would be lost and it
    // could no longer be cancelled.
    StopHover();
    Mouse() = WindowTable::MouseState{};
}

} // namespace PlatformMouse
