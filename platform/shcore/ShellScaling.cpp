/*
 * Answers a monitor's DPI with one value for both axes, the same for each valid kind.
 */
#include "platform/shcore/ShellScaling.h"

#include "platform/win32/Monitor.h"

extern "C" HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE kind, UINT* dpiX, UINT* dpiY)
{
    // Failures leave through here, zeroing whichever outputs were given, so a caller does not read
    // an old value.
    const auto fail = [&](HRESULT result) {
        if (dpiX != nullptr)
            *dpiX = 0;
        if (dpiY != nullptr)
            *dpiY = 0;
        return result;
    };
    if (dpiX == nullptr || dpiY == nullptr || kind < MDT_EFFECTIVE_DPI || kind > MDT_RAW_DPI)
        return fail(E_INVALIDARG);
    if (PlatformMonitors::DpiQueryFails())
        return fail(E_FAIL);
    const UINT dpi = PlatformMonitors::Dpi(monitor);
    // Zero is treated as no answer for this handle.
    if (dpi == 0)
        return fail(E_INVALIDARG);
    *dpiX = dpi;
    *dpiY = dpi;
    return S_OK;
}
