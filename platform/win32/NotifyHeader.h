// The header of every WM_NOTIFY: the control that sends it, its id and the notification code.
#pragma once

#include "platform/win32/WinTypes.h"

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;
