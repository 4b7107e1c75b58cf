// Controls of a dialog (or of any parent window) by their control id, and dialog units.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr DWORD ERROR_CONTROL_ID_NOT_FOUND = 1421;

// The first direct child with the id.
HWND GetDlgItem(HWND dialog, int id);
// The id of a child window; 0 for a top-level window.
int GetDlgCtrlID(HWND window);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The number that the control's text holds (blanks around it allowed); 0 with *translated
// FALSE when it holds none or one out of range.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
// 0 when the dialog has no such control.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

// Dialog units to pixels with the fixed base units of this platform: every dialog here uses the
// 8-point dialog font, whose average character is 6 x 13 pixels, so 4 horizontal units are 6
// pixels and 8 vertical units 13 pixels (truncated), whatever the template's font.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// Those base units: 6 in the low word, 13 in the high word.
LONG GetDialogBaseUnits();
