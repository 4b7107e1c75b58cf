/*
 * Finds a window's direct children by control id and carries text, numbers and check states to and
 * from them. The item functions rest on one lookup, which also sets the last error when the window
 * or the control is missing. The integer functions go through the text functions, and the button
 * functions send the control a message. Dialog units are turned into pixels apart from this, with
 * fixed base units.
 */
#include "platform/win32/DialogItems.h"

#include "platform/win32/DialogState.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"

#include <string>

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
        // The caller's buffer becomes an empty string, so it does not keep old text when the
        // control is missing.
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
    *rect = DialogState::ToPixels(*rect);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    return static_cast<LONG>(MAKELONG(DialogState::kBaseUnitX, DialogState::kBaseUnitY));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The same 32 bits are written in one of two ways: 0xFFFFFFFF becomes "-1" when signed and
    // "4294967295" when not.
    const std::string digits = isSigned ? std::to_string(static_cast<INT>(value)) : std::to_string(value);
    const std::u16string text(digits.begin(), digits.end());
    return SetDlgItemTextW(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated != nullptr)
        *translated = FALSE;
    char16_t text[64] = {};
    const UINT length = GetDlgItemTextW(dialog, id, text, 64);
    if (length >= 63) // no number in range is that long
        return 0;
    std::size_t pos = 0;
    const auto blank = [&](std::size_t at) { return at < length && (text[at] == u' ' || text[at] == u'\t'); };
    while (blank(pos))
        ++pos;
    // A minus sign is taken for signed reads alone; in an unsigned read "-5" has no digit at this
    // place and fails below. A plus sign passes in both.
    const bool negative = isSigned && pos < length && text[pos] == u'-';
    if (negative || (pos < length && text[pos] == u'+'))
        ++pos;
    const std::size_t firstDigit = pos;
    LONGLONG value = 0;
    for (; pos < length && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
        value = value * 10 + (text[pos] - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however many digits follow.
        if (value > 0xFFFFFFFFLL)
            return 0;
    }
    if (pos == firstDigit)
        return 0;
    while (blank(pos))
        ++pos;
    if (pos != length)
        return 0;
    if (negative)
        value = -value;
    // The test in the loop lets 3000000000 through; the signed range refuses it here, while
    // -2147483648 still fits.
    const LONGLONG low = isSigned ? -0x80000000LL : 0;
    const LONGLONG high = isSigned ? 0x7FFFFFFFLL : 0xFFFFFFFFLL;
    if (value < low || value > high)
        return 0;
    if (translated != nullptr)
        *translated = TRUE;
    return static_cast<UINT>(value);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr)
        return FALSE;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}
