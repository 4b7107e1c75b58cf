// Enabled state and keyboard focus.
#include "platform/win32/Window.h"

#include "platform/win32/LastError.h"
#include "platform/win32/WindowTable.h"

#include <mutex>

using WindowTable::Find;
using WindowTable::FindOrFail;
using WindowTable::Lock;
using WindowTable::TheManager;
using Window = WindowTable::Record;

// The result is the earlier state, not success: nonzero if the window was disabled before.
BOOL EnableWindow(HWND handle, BOOL enable)
{
    BOOL wasDisabled = FALSE;
    bool changed = false;
    {
        std::lock_guard guard(Lock());
        Window* window = FindOrFail(handle);
        if (window == nullptr)
            return FALSE;
        wasDisabled = (window->style & WS_DISABLED) ? TRUE : FALSE;
        // True when the old state is the opposite of what is asked: disabled and now enabled, or
        // enabled and now disabled. Enabling an enabled window sends no WM_ENABLE.
        changed = (wasDisabled != FALSE) == (enable != FALSE);
        if (enable)
            window->style &= ~WS_DISABLED;
        else
            window->style |= WS_DISABLED;
        // A disabled window cannot keep the keyboard focus.
        if (!enable && TheManager().focus == handle)
            TheManager().focus = nullptr;
    }
    if (changed)
        SendMessageW(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// An unknown handle counts as not enabled.
BOOL IsWindowEnabled(HWND handle)
{
    std::lock_guard guard(Lock());
    const Window* window = Find(handle);
    return window != nullptr && !(window->style & WS_DISABLED);
}

// A null handle takes the focus from whoever has it.
HWND SetFocus(HWND handle)
{
    HWND previous = nullptr;
    {
        std::lock_guard guard(Lock());
        if (handle != nullptr && FindOrFail(handle) == nullptr)
            return nullptr;
        previous = TheManager().focus;
        // Setting the focus where it already is sends no messages.
        if (previous == handle)
            return previous;
        TheManager().focus = handle;
    }
    // The new focus is already stored and the lock released, so a handler calling GetFocus sees
    // the new window. The loser is told first, and each message names the other window.
    if (previous != nullptr)
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    if (handle != nullptr)
        SendMessageW(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus()
{
    std::lock_guard guard(Lock());
    return TheManager().focus;
}
