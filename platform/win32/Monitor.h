// The monitors of the headless desktop. There is always at least one; the first is the primary
// monitor at the origin until a test lays out others. Windows stay where they are when a
// monitor goes: pulling them back is the business of whoever places them.
#pragma once

#include "platform/win32/LastError.h"
#include "platform/win32/WinTypes.h"

#include <cstddef>

inline constexpr DWORD MONITOR_DEFAULTTONULL = 0x00000000;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 0x00000001;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 0x00000002;

inline constexpr DWORD MONITORINFOF_PRIMARY = 0x00000001;


struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
using LPMONITORINFO = MONITORINFO*;

struct MONITORINFOEXW : MONITORINFO {
    WCHAR szDevice[32];
};

// The monitor that shares the largest area with the rectangle (with an empty rectangle: the one
// that holds its top-left corner); with none, as `flags` says: null, the primary monitor or the
// nearest one.
HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
// As MonitorFromRect for the window's rectangle on the screen; null for an invalid window.
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
// `info->cbSize` must be the size of MONITORINFO or of MONITORINFOEXW.
BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info);

namespace PlatformMonitors {

// 1920 x 1080 at the origin, with a 40-pixel task bar along the bottom.
inline constexpr RECT kDefaultMonitor = {0, 0, 1920, 1080};
inline constexpr RECT kDefaultWorkArea = {0, 0, 1920, 1040};

// Logical pixels per inch of a monitor until one is set: 100 % scaling.
inline constexpr UINT kDefaultDpi = 96;

// Leaves one primary monitor with these rectangles at kDefaultDpi; earlier monitor handles
// become invalid. Refused, changing nothing, when the work area does not lie within the monitor.
bool Reset(const RECT& monitor = kDefaultMonitor, const RECT& workArea = kDefaultWorkArea);
// A further monitor; null when the work area does not lie within the monitor or `dpi` is 0.
HMONITOR AddMonitor(const RECT& monitor, const RECT& workArea, UINT dpi = kDefaultDpi);
// Refuses to remove the last monitor. When the primary monitor goes, the oldest remaining one
// becomes primary.
bool RemoveMonitor(HMONITOR monitor);
std::size_t MonitorCount();
HMONITOR PrimaryMonitor();

// A monitor's effective pixels per inch, as the shell's scaling answers it. Setting 0 or a
// handle of no monitor is refused (false, ERROR_INVALID_PARAMETER or ERROR_INVALID_MONITOR_HANDLE).
bool SetDpi(HMONITOR monitor, UINT dpi);
// 0 for a handle of no monitor.
UINT Dpi(HMONITOR monitor);
// The system's pixels per inch, which screen device contexts answer: the primary monitor's,
// as a Windows session takes it from the primary monitor when the user signs in.
UINT SystemDpi();

// Makes the shell-scaling library's DPI query fail (E_FAIL, zeros written) for every monitor,
// as it may on a system whose display driver cannot tell; false makes it answer again. Failing
// from the start when the environment variable RECURRA_DPI_QUERY_FAILS is "1".
void SetDpiQueryFails(bool fails);
bool DpiQueryFails();

} // namespace PlatformMonitors
