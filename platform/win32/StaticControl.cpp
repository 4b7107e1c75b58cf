// "Static": text kept by DefWindowProcW; a change of text shows on the next paint.
#include "platform/win32/BuiltInControls.h"

#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

namespace BuiltInControls {

LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A status line is set every second: invalidated and stored under one lock.
    if (message == WM_SETTEXT)
        return WindowTable::StoreTextAndInvalidate(window, reinterpret_cast<LPCWSTR>(lParam)) ? TRUE : FALSE;
    if (message == WM_ENABLE)
        InvalidateRect(window, nullptr, TRUE);
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace BuiltInControls
