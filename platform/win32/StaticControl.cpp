// "Static": text kept by DefWindowProcW; a change of text shows on the next paint.
#include "platform/win32/BuiltInControls.h"

#include "platform/win32/Window.h"

namespace BuiltInControls {

LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT || message == WM_ENABLE)
        InvalidateRect(window, nullptr, TRUE);
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace BuiltInControls
