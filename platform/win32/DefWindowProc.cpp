#include "platform/win32/MessageDispatch.h"

#include "platform/win32/Window.h"
#include "platform/win32/WindowInternals.h"
#include "platform/win32/WindowTable.h"

#include <algorithm>
#include <string>

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        return WindowInternals::StoreText(window, reinterpret_cast<LPCWSTR>(lParam)) ? TRUE : FALSE;
    case WM_GETTEXT: {
        std::u16string text;
        if (!WindowInternals::ReadText(window, text))
            return 0;
        return WindowTable::CopyText(text, reinterpret_cast<LPWSTR>(lParam),
                                     static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
    }
    case WM_GETTEXTLENGTH: {
        std::u16string text;
        return WindowInternals::ReadText(window, text) ? static_cast<LRESULT>(text.size()) : 0;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    default:
        return 0;
    }
}
