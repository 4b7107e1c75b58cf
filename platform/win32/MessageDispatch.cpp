#include "platform/win32/MessageDispatch.h"

#include "platform/win32/EventQueue.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowInternals.h"

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowInternals::DispatchScope scope(window);
    if (!scope.Valid()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    WNDPROC procedure = scope.Procedure();
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A handle names nothing once its window is gone, even when the slot is used again, so the
    // message of a destroyed window is dropped here.
    EventQueue::Post([=] {
        if (IsWindow(window))
            SendMessageW(window, message, wParam, lParam);
    });
    return TRUE;
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}
