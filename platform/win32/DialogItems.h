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
// Dialog units to pixels with the fixed base units of this platform: 4 horizontal units are
// 6 pixels, 8 vertical units 13 pixels (truncated).
BOOL MapDialogRect(HWND dialog, LPRECT rect);
