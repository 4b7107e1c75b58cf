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
        int copied = 0;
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
    default:
        return 0;
    }
}
