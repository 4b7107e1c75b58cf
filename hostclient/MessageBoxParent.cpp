/*
 * Picks an owner window, asking the host first and searching the desktop's windows only when that
 * yields none.
 */
#include "hostclient/MessageBoxParent.h"

#include "hostclient/FrameworkAccessors.h"
#include "platform/win32/Process.h"
#include "platform/win32/Window.h"

namespace {

BOOL CALLBACK KeepOwnTopLevel(HWND window, LPARAM lParam)
{
    DWORD processId = 0;
    // A zero thread id means the window is already gone. Each match overwrites the previous one,
    // so the last remains.
    if (GetWindowThreadProcessId(window, &processId) != 0 && processId == GetCurrentProcessId() &&
        !(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & WS_CHILD))
        *reinterpret_cast<HWND*>(lParam) = window;
    // TRUE keeps the enumeration going; stopping at a match would yield the first window instead.
    return TRUE;
}

} // namespace

HWND GetMessageBoxParent()
{
    if (IKymoApplication* application = GetHostApplication()) {
        HWND main = nullptr;
        if (SUCCEEDED(application->GetMainWindow(&main)) && main != nullptr)
            return main;
    }
    HWND last = nullptr;
    EnumWindows(KeepOwnTopLevel, reinterpret_cast<LPARAM>(&last));
    return last;
}
