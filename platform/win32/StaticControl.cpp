// "Static": text kept by DefWindowProcW; a change of text shows on the next paint. A bitmap or
// an icon set with STM_SETIMAGE or STM_SETICON is kept in the window's extra values (the
// static does not own them, as on Windows).
#include "platform/win32/BuiltInControls.h"

#include "platform/gdi/Icons.h"
#include "platform/win32/ControlPainting.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

namespace BuiltInControls {
namespace {

constexpr int kBitmap = 0;
constexpr int kIcon = sizeof(LONG_PTR);
constexpr int kFont = 2 * sizeof(LONG_PTR);

LRESULT Exchange(HWND window, int slot, LPARAM value)
{
    const LONG_PTR previous = SetWindowLongPtrW(window, slot, value);
    InvalidateRect(window, nullptr, TRUE);
    return previous;
}

void Draw(HWND window, HDC dc)
{
    const ControlPainting::DrawingState label = ControlPainting::ReadDrawingState(window, {kFont, kBitmap, kIcon});
    ControlPainting::SelectControlFont(dc, reinterpret_cast<HGDIOBJ>(label.values[0]));
    PaintStatic(window, dc, label.style, label.client, reinterpret_cast<HBITMAP>(label.values[1]),
                reinterpret_cast<HICON>(label.values[2]));
}

} // namespace

LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        // A status line is set every second: invalidated and stored under one lock.
        return WindowTable::StoreTextAndInvalidate(window, reinterpret_cast<LPCWSTR>(lParam)) ? TRUE : FALSE;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        break;
    case STM_SETIMAGE:
        if (wParam == IMAGE_BITMAP)
            return Exchange(window, kBitmap, lParam);
        if (wParam == IMAGE_ICON)
            return Exchange(window, kIcon, lParam);
        return 0;
    case STM_GETIMAGE:
        return GetWindowLongPtrW(window, wParam == IMAGE_ICON ? kIcon : kBitmap);
    case STM_SETICON:
        return Exchange(window, kIcon, static_cast<LPARAM>(wParam));
    case STM_GETICON:
        return GetWindowLongPtrW(window, kIcon);
    case WM_NCHITTEST:
        // A label lets the mouse through unless it asked to hear of clicks.
        if (!(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & SS_NOTIFY))
            return HTTRANSPARENT;
        break;
    case WM_ERASEBKGND:
    case WM_PAINT:
        return ControlPainting::PaintCycle(window, message, Draw);
    default:
        break;
    }
    return ControlPainting::DefControlProc(window, message, wParam, lParam, kFont);
}

} // namespace BuiltInControls
