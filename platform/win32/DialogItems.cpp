#include "platform/win32/DialogItems.h"

#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"

HWND GetDlgItem(HWND dialog, int id)
{
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id)
            return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int GetDlgCtrlID(HWND window)
{
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    if (!(style & WS_CHILD))
        return 0;
    return GetWindowLongW(window, GWL_ID);
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr && SetWindowTextW(item, text);
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        if (text != nullptr && size > 0)
            text[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, text, size));
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    auto horizontal = [](LONG units) { return static_cast<LONG>(LONGLONG{units} * 6 / 4); };
    auto vertical = [](LONG units) { return static_cast<LONG>(LONGLONG{units} * 13 / 8); };
    *rect = {horizontal(rect->left), vertical(rect->top), horizontal(rect->right), vertical(rect->bottom)};
    return TRUE;
}
