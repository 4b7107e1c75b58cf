// The pixels per inch that the controls scale by: a size of n pixels at 96 dpi is n x DPI / 96.
// From Windows 8.1 on, a window's DPI is its monitor's; before, and without a window, the
// screen's. The last answer is kept and serves every later call that asks nothing new.
#pragma once

#include "platform/win32/WinTypes.h"

namespace VYR {

// Horizontal in the low 32 bits, vertical in the high 32 bits.
struct DpiPair {
    LONG horizontal;
    LONG vertical;
};
static_assert(sizeof(DpiPair) == 8);

// With a window on 8.1 or later, its monitor's DPI becomes the kept answer; a query that fails
// keeps the answer as it was. When nothing has been kept yet, the screen's DPI is read and kept.
// Never 0: where every source fails, 96.
DpiPair GetWindowMonitorDpi(HWND window);

namespace MonitorDpiTesting {

// Forgets the kept answer, as at the module's start.
void Reset();

} // namespace MonitorDpiTesting

} // namespace VYR
