// The shell-scaling library's interface: what "shcore.dll" exports. Callers load the library at
// run time and bind GetDpiForMonitor by name, so that they run where it is absent (before
// Windows 8.1); this header gives the types and the declaration only.
#pragma once

#include "platform/win32/HResult.h"
#include "platform/win32/WinTypes.h"

enum MONITOR_DPI_TYPE { MDT_EFFECTIVE_DPI = 0, MDT_ANGULAR_DPI = 1, MDT_RAW_DPI = 2, MDT_DEFAULT = MDT_EFFECTIVE_DPI };

extern "C" {

// The monitor's pixels per inch (PlatformMonitors::SetDpi) for each kind: every monitor here is
// taken as square and its scaling as what its pixels are. E_INVALIDARG for a handle of no
// monitor, another kind or a null output; E_FAIL while the query is made to fail
// (PlatformMonitors::SetDpiQueryFails). On every failure both outputs that exist are set to 0.
HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE kind, UINT* dpiX, UINT* dpiY);

} // extern "C"
