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

// Leaves one primary monitor with these rectangles; earlier monitor handles become invalid.
// Refused, changing nothing, when the work area does not lie within the monitor.
bool Reset(const RECT& monitor = kDefaultMonitor, const RECT& workArea = kDefaultWorkArea);
// A further monitor; null when the work area does not lie within the monitor.
HMONITOR AddMonitor(const RECT& monitor, const RECT& workArea);
// Refuses to remove the last monitor. When the primary monitor goes, the oldest remaining one
// becomes primary.
bool RemoveMonitor(HMONITOR monitor);
std::size_t MonitorCount();
HMONITOR PrimaryMonitor();

} // namespace PlatformMonitors
