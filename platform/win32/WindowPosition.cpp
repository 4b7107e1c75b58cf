/*
 * Moves, sizes, shows and stacks windows by changing the style bits and rectangles of their
 * records, and converts between client and screen coordinates. The calls that change a window
 * share one path: under the table's lock they note the old rectangle and style, change the record,
 * invalidate what must be painted and work out a WINDOWPOS from the difference.
 * WM_WINDOWPOSCHANGED goes out after the lock is released, since the procedure may call back in
 * here. `rect` is where a window lies now and `normal` where restoring puts it, so minimising and
 * maximising write only the first.
 */
#include "platform/win32/Window.h"

#include "platform/win32/MessageDispatch.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/WindowTable.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

using WindowTable::Find;
using WindowTable::FindOrFail;
using WindowTable::Lock;
using WindowTable::MakeRect;
using WindowTable::PlaceInZOrder;
using WindowTable::TheManager;
using Window = WindowTable::Record;

namespace {

// Where a minimised top-level window lies, as on Windows: far off every monitor.
constexpr RECT kMinimizedRect = {-32000, -32000, -32000 + 160, -32000 + 28};

// Coordinates are summed in 64 bits and brought back to LONG here, so a sum that is too large
// stops at the end of the range instead of wrapping: 2147483647 + 10 gives 2147483647.
LONG Clamp(LONGLONG value)
{
    return static_cast<LONG>(
        std::clamp<LONGLONG>(value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool IsMinimized(const Window& window)
{
    return (window.style & WS_MINIMIZE) != 0;
}

bool IsMaximized(const Window& window)
{
    return (window.style & WS_MAXIMIZE) != 0;
}

// The screen position of the window's top-left corner; a child's rectangle lies in its
// parent's client area.
POINT WindowOrigin(const Window& window)
{
    // Each step up adds the parent's corner and its frame: a child at left 10, in a parent at left
    // 100 with a frame of 8, starts at 118. The window's own frame stays out, and the clamp comes
    // once, after the whole sum.
    LONGLONG x = window.rect.left;
    LONGLONG y = window.rect.top;
    for (const Window* parent = Find(window.parent); parent != nullptr; parent = Find(parent->parent)) {
        x += parent->rect.left + parent->frame.left;
        y += parent->rect.top + parent->frame.top;
    }
    return {Clamp(x), Clamp(y)};
}

// The screen position of the window's client origin.
POINT ClientOrigin(const Window& window)
{
    const POINT origin = WindowOrigin(window);
    return {Clamp(LONGLONG{origin.x} + window.frame.left), Clamp(LONGLONG{origin.y} + window.frame.top)};
}

RECT ScreenRect(const Window& window)
{
    const POINT origin = WindowOrigin(window);
    return MakeRect(origin.x, origin.y, Width(window.rect), Height(window.rect));
}

// A maximised child fills its parent; a top-level window the work area of the monitor of its
// restored rectangle.
RECT MaximizedRect(const Window& window)
{
    if (const Window* parent = Find(window.parent))
        return {0, 0, Width(parent->rect), Height(parent->rect)};
    // The monitor is chosen by `normal`, as `rect` may be the far-off minimised one. Without
    // monitor information the window takes its restored rectangle.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromRect(&window.normal, MONITOR_DEFAULTTONEAREST), &info))
        return window.normal;
    return info.rcWork;
}

enum class State { Normal, Minimized, Maximized };

// Leaves at most one of WS_MINIMIZE and WS_MAXIMIZE set and derives `rect` to match. `normal` is
// read but not written, so it must be up to date before the call.
void SetState(Window& window, State state)
{
    switch (state) {
    case State::Normal:
        window.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        window.rect = window.normal;
        break;
    case State::Maximized:
        window.style = (window.style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        window.rect = MaximizedRect(window);
        break;
    case State::Minimized:
        // Noted before the maximised bit is cleared, and only on the way in: minimising a second
        // time would find the bit gone and forget that restoring leads back to maximised.
        if (!IsMinimized(window))
            window.restoreToMaximized = IsMaximized(window);
        window.style = (window.style & ~WS_MAXIMIZE) | WS_MINIMIZE;
        window.rect = kMinimizedRect;
        break;
    }
}

bool IsShowCommand(int command)
{
    return command >= SW_HIDE && command <= SW_FORCEMINIMIZE;
}

// Commands that differ on Windows only in activation share a case, since state and visibility are
// what changes here. Callers check the command with IsShowCommand first.
void Show(Window& window, int command)
{
    switch (command) {
    // Returns early, as the end of the function sets WS_VISIBLE. The minimised or maximised state
    // is kept, so a later SW_SHOW brings the window back in it.
    case SW_HIDE:
        window.style &= ~WS_VISIBLE;
        return;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWDEFAULT:
        SetState(window, State::Normal);
        break;
    case SW_RESTORE:
        // Restoring undoes one step at a time: a window minimised from maximised becomes maximised
        // again, and a second SW_RESTORE makes it normal.
        SetState(window, IsMinimized(window) && window.restoreToMaximized ? State::Maximized : State::Normal);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        SetState(window, State::Minimized);
        break;
    case SW_SHOWMAXIMIZED:
        SetState(window, State::Maximized);
        break;
    default: // SW_SHOW, SW_SHOWNA: the state stays
        break;
    }
    window.style |= WS_VISIBLE;
}

// Index of the first top-level window that is not topmost.
std::size_t FirstNotTopmost(const std::vector<HWND>& list)
{
    // Needs the topmost windows to stand together at the front and a live record behind the
    // handles. With two topmost windows ahead the answer is 2; with no ordinary window it is the
    // list's size, still a valid place to insert at.
    std::size_t index = 0;
    while (index < list.size() && (Find(list[index])->exStyle & WS_EX_TOPMOST))
        ++index;
    return index;
}

// Locked. After a window moved, changed size or was shown or hidden: it paints anew, and so
// does its parent where it lay.
void RepaintAfterChange(HWND handle, Window& window, const RECT& before, DWORD styleBefore)
{
    const bool moved = before.left != window.rect.left || before.top != window.rect.top ||
                       before.right != window.rect.right || before.bottom != window.rect.bottom;
    const bool shown = ((styleBefore ^ window.style) & WS_VISIBLE) != 0;
    if (!moved && !shown)
        return;
    WindowTable::InvalidateTree(handle);
    if (Window* parent = Find(window.parent))
        WindowTable::InvalidateWhole(window.parent, *parent, true);
}

// Locked. What WM_WINDOWPOSCHANGED tells of a change, or nothing when nothing changed: the
// flags say what stayed (SWP_NOMOVE, SWP_NOSIZE, SWP_NOZORDER) and what was shown or hidden.
std::optional<WINDOWPOS> ChangeOf(HWND handle, const Window& window, const RECT& before, DWORD styleBefore,
                                  HWND insertAfter, bool reordered)
{
    // A window going from {0, 0, 100, 50} to {10, 0, 110, 50} without reordering yields
    // SWP_NOZORDER and SWP_NOSIZE: its corner moved, its size is still 100 x 50.
    UINT flags = reordered ? 0 : SWP_NOZORDER;
    if (before.left == window.rect.left && before.top == window.rect.top)
        flags |= SWP_NOMOVE;
    if (Width(before) == Width(window.rect) && Height(before) == Height(window.rect))
        flags |= SWP_NOSIZE;
    const DWORD shown = (styleBefore ^ window.style) & WS_VISIBLE;
    if (shown != 0)
        flags |= (window.style & WS_VISIBLE) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    // Showing or hiding alone is a change too, even with all three "stayed" flags set.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER)) == (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER) && shown == 0)
        return std::nullopt;
    return WINDOWPOS{handle, insertAfter, window.rect.left, window.rect.top, Width(window.rect), Height(window.rect),
                     flags};
}

// Unlocked: the window hears of its change.
BOOL TellChange(const std::optional<WINDOWPOS>& change, BOOL answer)
{
    if (change) {
        // The message carries a pointer the receiver can write through, so it gets a copy;
        // SendMessageW returns only after the message is handled, so the local lives long enough.
        WINDOWPOS position = *change;
        SendMessageW(position.hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    }
    return answer;
}

// These values name places, not windows, and must not be looked up in the table, where they would
// fail as unknown handles.
bool IsSpecialInsertAfter(HWND insertAfter)
{
    return insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM || insertAfter == HWND_TOPMOST ||
           insertAfter == HWND_NOTOPMOST;
}

} // namespace

namespace WindowTable {

RECT MakeRect(LONGLONG x, LONGLONG y, LONGLONG width, LONGLONG height)
{
    // A negative size becomes 0 before the edges are formed, so the right edge never lies left of
    // the left one: x 10 with width -5 gives left 10 and right 10.
    width = std::max<LONGLONG>(width, 0);
    height = std::max<LONGLONG>(height, 0);
    return {Clamp(x), Clamp(y), Clamp(x + width), Clamp(y + height)};
}

void ApplyCreationState(Record& window)
{
    if (window.style & WS_MINIMIZE) {
        // With both bits set the window starts minimised and restores to maximised. SetState does
        // not note this, because WS_MINIMIZE is already set when it looks, so the flag is written
        // after it.
        const bool maximized = (window.style & WS_MAXIMIZE) != 0;
        window.style &= ~WS_MAXIMIZE;
        SetState(window, State::Minimized);
        window.restoreToMaximized = maximized;
    } else if (window.style & WS_MAXIMIZE) {
        SetState(window, State::Maximized);
    }
}

void PlaceInZOrder(HWND handle, Record& window, HWND insertAfter)
{
    std::vector<HWND>& list = Siblings(window);
    // Taken out first, so that the handle cannot stand in the list twice and the positions found
    // below count without it. A window not listed yet is simply added.
    std::erase(list, handle);
    const bool topLevel = window.parent == nullptr;
    auto insertAt = [&](std::size_t index) { list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), handle); };

    // The bottom place also ends a window's topmost standing, which would otherwise leave a
    // topmost window below ordinary ones.
    if (insertAfter == HWND_BOTTOM) {
        window.exStyle &= ~WS_EX_TOPMOST;
        list.push_back(handle);
        return;
    }
    // Children have no topmost group: whatever is not a sibling, such as HWND_TOP or HWND_TOPMOST,
    // puts the child at the front.
    if (!topLevel) {
        auto sibling = std::find(list.begin(), list.end(), insertAfter);
        if (sibling == list.end())
            insertAt(0);
        else
            list.insert(sibling + 1, handle);
        return;
    }
    if (insertAfter == HWND_TOPMOST)
        window.exStyle |= WS_EX_TOPMOST;
    else if (insertAfter == HWND_NOTOPMOST)
        window.exStyle &= ~WS_EX_TOPMOST;
    // The special places match no handle in the list and lead to the top of the window's own
    // group. With A and B topmost and C ordinary, HWND_TOP puts an ordinary D between B and C, and
    // a topmost D before A.
    auto sibling = std::find(list.begin(), list.end(), insertAfter);
    if (sibling != list.end()) {
        list.insert(sibling + 1, handle);
        return;
    }
    insertAt((window.exStyle & WS_EX_TOPMOST) ? 0 : FirstNotTopmost(list));
}

} // namespace WindowTable

namespace {

// Locked. SetWindowPos's changes but the frame's.
bool MoveAndShow(HWND handle, Window& window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    // Checked before anything is written, so a refused call leaves the record as it was. A window
    // cannot be placed after itself.
    const bool reorder = !(flags & SWP_NOZORDER);
    if (reorder && !IsSpecialInsertAfter(insertAfter) && (insertAfter == handle || FindOrFail(insertAfter) == nullptr))
        return false;

    const RECT before = window.rect;
    const DWORD styleBefore = window.style;
    // Position first, then size from the moved corner, so either can be left out. {10, 10, 110,
    // 60} moved to 30, 20 is {30, 20, 130, 70}, and sized to 200 x 80 it is {30, 20, 230, 100}.
    RECT rect = window.rect;
    if (!(flags & SWP_NOMOVE))
        rect = MakeRect(x, y, Width(rect), Height(rect));
    if (!(flags & SWP_NOSIZE))
        rect = MakeRect(rect.left, rect.top, width, height);
    window.rect = rect;
    // A minimised or maximised window keeps its restored rectangle: moving it now lasts only until
    // its state changes.
    if (!IsMinimized(window) && !IsMaximized(window))
        window.normal = rect;
    if (reorder)
        PlaceInZOrder(handle, window, insertAfter);
    // With both flags given, hiding comes last and wins.
    if (flags & SWP_SHOWWINDOW)
        window.style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        window.style &= ~WS_VISIBLE;
    if (!(flags & SWP_NOREDRAW))
        RepaintAfterChange(handle, window, before, styleBefore);
    return true;
}

} // namespace

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    bool resized = false;
    std::optional<WINDOWPOS> change;
    {
        // The record pointer stays inside this block, since the window may be destroyed once the
        // lock is released; the later steps work with the handle and copied values.
        std::lock_guard guard(Lock());
        Window* window = FindOrFail(handle);
        if (window == nullptr)
            return FALSE;
        const RECT before = window->rect;
        const DWORD styleBefore = window->style;
        if (!MoveAndShow(handle, *window, insertAfter, x, y, width, height, flags))
            return FALSE;
        resized = Width(before) != Width(window->rect) || Height(before) != Height(window->rect);
        change = ChangeOf(handle, *window, before, styleBefore, insertAfter, !(flags & SWP_NOZORDER));
    }
    // The procedure is asked for its new client area without the lock.
    if (resized || (flags & SWP_FRAMECHANGED))
        WindowTable::RecalculateFrame(handle, (flags & SWP_FRAMECHANGED) != 0);
    // Told last, so that a handler asking for its client area finds the recalculated frame.
    return TellChange(change, TRUE);
}

// Answers in screen coordinates for a child as well, whose stored rectangle counts from its
// parent's client area.
BOOL GetWindowRect(HWND handle, LPRECT rect)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    *rect = ScreenRect(*window);
    return TRUE;
}

// Changes the point in place and leaves it alone on failure. With the client origin at {118, 60},
// the point {5, 5} becomes {123, 65}; ScreenToClient subtracts the same origin.
BOOL ClientToScreen(HWND handle, LPPOINT point)
{
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    const POINT origin = ClientOrigin(*window);
    point->x = Clamp(LONGLONG{point->x} + origin.x);
    point->y = Clamp(LONGLONG{point->y} + origin.y);
    return TRUE;
}

BOOL ScreenToClient(HWND handle, LPPOINT point)
{
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    const POINT origin = ClientOrigin(*window);
    point->x = Clamp(LONGLONG{point->x} - origin.x);
    point->y = Clamp(LONGLONG{point->y} - origin.y);
    return TRUE;
}

// The rectangle starts at {0, 0}, so it tells the client area's size and not its place;
// ClientToScreen gives that.
BOOL GetClientRect(HWND handle, LPRECT rect)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    *rect = WindowTable::ClientArea(*window);
    return TRUE;
}

BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement)
{
    // The caller must fill in `length` before the call, although the rest of the structure is
    // output.
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    placement->flags = IsMinimized(*window) && window->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    // Tells the state alone: a hidden window answers the same as a visible one, as WS_VISIBLE is
    // not looked at.
    placement->showCmd = IsMinimized(*window)   ? SW_SHOWMINIMIZED
                         : IsMaximized(*window) ? SW_SHOWMAXIMIZED
                                                : SW_SHOWNORMAL;
    // The record keeps no separate minimised or maximised position, so both are fixed values.
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    placement->rcNormalPosition = window->normal;
    return TRUE;
}

BOOL SetWindowPlacement(HWND handle, const WINDOWPLACEMENT* placement)
{
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT) ||
        !IsShowCommand(static_cast<int>(placement->showCmd))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::optional<WINDOWPOS> change;
    {
        std::lock_guard guard(Lock());
        Window* window = FindOrFail(handle);
        if (window == nullptr)
            return FALSE;
        // Noted before the restored rectangle changes, so that the window hears of one change for
        // the whole call.
        const RECT before = window->rect;
        const DWORD styleBefore = window->style;
        const RECT& normal = placement->rcNormalPosition;
        // Set before Show, which derives the new `rect` from it. The differences are taken in 64
        // bits, as right 2147483647 minus left -1 does not fit a LONG; reversed edges give an
        // empty rectangle.
        window->normal = MakeRect(normal.left, normal.top, LONGLONG{normal.right} - normal.left,
                                  LONGLONG{normal.bottom} - normal.top);
        // Needed for commands that keep the state, such as SW_SHOW, where Show does not copy
        // `normal` into `rect`.
        if (!IsMinimized(*window) && !IsMaximized(*window))
            window->rect = window->normal;
        const int command = static_cast<int>(placement->showCmd);
        Show(*window, command);
        // A minimised window follows the placement's word on where restoring it leads; the
        // state it is shown in again follows the new restored rectangle.
        if (IsMinimized(*window))
            window->restoreToMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
        else if (IsMaximized(*window))
            window->rect = MaximizedRect(*window);
        RepaintAfterChange(handle, *window, before, styleBefore);
        change = ChangeOf(handle, *window, before, styleBefore, nullptr, false);
    }
    return TellChange(change, TRUE);
}

BOOL ShowWindow(HWND handle, int command)
{
    std::optional<WINDOWPOS> change;
    BOOL wasVisible = FALSE;
    {
        std::lock_guard guard(Lock());
        Window* window = FindOrFail(handle);
        if (window == nullptr)
            return FALSE;
        if (!IsShowCommand(command)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The answer is whether the window was visible before, not whether the call succeeded, so
        // it must be read before Show changes the style.
        wasVisible = (window->style & WS_VISIBLE) ? TRUE : FALSE;
        const RECT before = window->rect;
        const DWORD styleBefore = window->style;
        Show(*window, command);
        RepaintAfterChange(handle, *window, before, styleBefore);
        change = ChangeOf(handle, *window, before, styleBefore, nullptr, false);
    }
    return TellChange(change, wasVisible);
}

BOOL IsWindowVisible(HWND handle)
{
    std::lock_guard guard(Lock());
    // The window and its whole chain of parents must be visible. TRUE comes only on reaching a
    // window without a parent; an unknown handle, or a chain that breaks off at a missing record,
    // gives FALSE.
    for (const Window* window = Find(handle); window != nullptr; window = Find(window->parent)) {
        if (!(window->style & WS_VISIBLE))
            return FALSE;
        if (window->parent == nullptr)
            return TRUE;
    }
    return FALSE;
}

// Uses Find and not FindOrFail: an unknown handle answers FALSE without setting an error, and so
// it is in IsIconic.
BOOL IsZoomed(HWND handle)
{
    std::lock_guard guard(Lock());
    const Window* window = Find(handle);
    return window != nullptr && IsMaximized(*window);
}

BOOL IsIconic(HWND handle)
{
    std::lock_guard guard(Lock());
    const Window* window = Find(handle);
    return window != nullptr && IsMinimized(*window);
}
