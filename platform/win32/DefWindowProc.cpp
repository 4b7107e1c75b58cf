/*
 * Gives the default answers to window messages. DefWindowProcW switches on the message and passes
 * the longer cases to helpers, which read the shared window table under its lock. Brush and cursor
 * handles are copied out, so that painting and setting the cursor happen after the lock is
 * released. A child window's cursor and activation messages go to its parent first, and a nonzero
 * answer from there settles them. Messages without a case get 0.
 */
#include "platform/win32/MessageDispatch.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowInternals.h"
#include "platform/win32/WindowTable.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace {

// The class's background brush; a value up to the last system colour plus one names that colour.
HBRUSH BackgroundOf(HWND window)
{
    HBRUSH brush = nullptr;
    {
        std::lock_guard guard(WindowTable::Lock());
        if (const WindowTable::Record* record = WindowTable::Find(window))
            brush = record->background;
    }
    const auto value = reinterpret_cast<ULONG_PTR>(brush);
    // Zero means no brush and is left alone. The stored value is one above the colour's index, so
    // COLOR_WINDOW + 1 comes back as the brush of COLOR_WINDOW.
    if (value != 0 && value <= COLOR_MENUBAR + 1)
        return GetSysColorBrush(static_cast<int>(value) - 1);
    return brush;
}

LRESULT EraseBackground(HWND window, HDC dc)
{
    HBRUSH brush = BackgroundOf(window);
    // Answering 0 tells the sender that the background was not erased.
    if (brush == nullptr)
        return 0;
    RECT area{};
    GetClipBox(dc, &area);
    FillRect(dc, &area, brush);
    return 1;
}

// The colours a control draws in unless its parent answers others.
LRESULT ControlColours(HDC dc, int background)
{
    // The text colours go into the control's context, while the brush for the rest of its
    // background is the answer.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT HitTest(HWND window, LPARAM lParam)
{
    // The coordinates are signed: a screen left of or above the main one gives negative values.
    const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Held until Covers is done, since the record belongs to the table.
    std::lock_guard guard(WindowTable::Lock());
    const WindowTable::Record* record = WindowTable::Find(window);
    return record != nullptr && WindowTable::Covers(*record, screen) ? HTCLIENT : HTNOWHERE;
}

// The parent has the first say on the cursor; over the client area the class's cursor shows.
LRESULT ChooseCursor(HWND window, WPARAM wParam, LPARAM lParam)
{
    HWND parent = GetParent(window);
    const bool child = (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & WS_CHILD) != 0;
    // A parent that falls back on DefWindowProcW asks its own parent in turn, so the question can
    // climb several levels. The parameters go up unchanged.
    if (child && parent != nullptr && SendMessageW(parent, WM_SETCURSOR, wParam, lParam) != 0)
        return TRUE;
    // The low word is the hit-test code; outside the client area no cursor is set here.
    if (LOWORD(static_cast<DWORD_PTR>(lParam)) != HTCLIENT)
        return FALSE;
    HICON cursor = nullptr;
    {
        std::lock_guard guard(WindowTable::Lock());
        if (const WindowTable::Record* record = WindowTable::Find(window))
            cursor = record->cursor;
    }
    if (cursor == nullptr)
        return FALSE;
    SetCursor(cursor);
    return TRUE;
}

LRESULT MouseActivate(HWND window, WPARAM wParam, LPARAM lParam)
{
    HWND parent = GetParent(window);
    const bool child = (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & WS_CHILD) != 0;
    if (child && parent != nullptr) {
        // Zero from the parent counts as no answer, and the window is then activated.
        if (const LRESULT answer = SendMessageW(parent, WM_MOUSEACTIVATE, wParam, lParam); answer != 0)
            return answer;
    }
    return MA_ACTIVATE;
}

} // namespace

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Zero here would make the window's creation fail.
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        return WindowInternals::StoreText(window, reinterpret_cast<LPCWSTR>(lParam)) ? TRUE : FALSE;
    case WM_GETTEXT: {
        int copied = 0;
        // The buffer size is capped at the largest int before the cast, which could otherwise turn
        // a huge size negative.
        if (!WindowTable::CopyStoredText(window, reinterpret_cast<LPWSTR>(lParam),
                                         static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)), copied))
            return 0;
        return copied;
    }
    case WM_GETTEXTLENGTH: {
        std::size_t length = 0;
        return WindowTable::StoredTextLength(window, length) ? static_cast<LRESULT>(length) : 0;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Nothing is drawn, but the pair marks the window as painted; without it WM_PAINT would
        // keep coming.
        if (BeginPaint(window, &paint) != nullptr)
            EndPaint(window, &paint);
        return 0;
    }
    case WM_NCHITTEST:
        return HitTest(window, lParam);
    case WM_SETCURSOR:
        return ChooseCursor(window, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return MouseActivate(window, wParam, lParam);
    case WM_ERASEBKGND:
        return EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return ControlColours(reinterpret_cast<HDC>(wParam), COLOR_WINDOW);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return ControlColours(reinterpret_cast<HDC>(wParam), COLOR_3DFACE);
    default:
        return 0;
    }
}
