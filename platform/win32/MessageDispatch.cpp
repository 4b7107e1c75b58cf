#include "platform/win32/MessageDispatch.h"

#include "platform/win32/EventQueue.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

#include <mutex>
#include <optional>

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::optional<WindowTable::Dispatch> dispatch;
    {
        std::lock_guard guard(WindowTable::Lock());
        WindowTable::Record* record = WindowTable::FindOrFail(window);
        if (record == nullptr)
            return 0;
        dispatch.emplace(window, *record);
    }
    return dispatch->Send(message, wParam, lParam);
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
