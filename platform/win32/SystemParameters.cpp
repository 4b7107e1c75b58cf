/*
 * Answers a small set of system parameters: the primary monitor's work area and two tooltip
 * switches held in process-wide atomics. Other actions, and reads without a buffer, fail through
 * Refused with ERROR_INVALID_PARAMETER.
 */
#include "platform/win32/SystemParameters.h"

#include "platform/win32/LastError.h"
#include "platform/win32/Monitor.h"

#include <atomic>

namespace {

std::atomic<bool> gTooltipAnimation{true};
std::atomic<bool> gTooltipFade{true};

BOOL Refused()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// The caller's buffer must hold a whole BOOL, not a bool.
BOOL Answer(const std::atomic<bool>& setting, PVOID data)
{
    if (data == nullptr)
        return Refused();
    *static_cast<BOOL*>(data) = setting ? TRUE : FALSE;
    return TRUE;
}

} // namespace

BOOL SystemParametersInfoW(UINT action, UINT /*param*/, PVOID data, UINT /*winIni*/)
{
    switch (action) {
    case SPI_GETWORKAREA: {
        if (data == nullptr)
            return Refused();
        MONITORINFO info{};
        // GetMonitorInfoW requires the structure's size to be set beforehand.
        info.cbSize = sizeof(info);
        if (!GetMonitorInfoW(PlatformMonitors::PrimaryMonitor(), &info))
            return FALSE;
        *static_cast<RECT*>(data) = info.rcWork;
        return TRUE;
    }
    case SPI_GETTOOLTIPANIMATION:
        return Answer(gTooltipAnimation, data);
    case SPI_GETTOOLTIPFADE:
        return Answer(gTooltipFade, data);
    case SPI_SETTOOLTIPANIMATION:
        // The pointer itself is the new value and is never dereferenced: null turns the switch
        // off, anything else turns it on.
        gTooltipAnimation = data != nullptr;
        return TRUE;
    case SPI_SETTOOLTIPFADE:
        gTooltipFade = data != nullptr;
        return TRUE;
    default:
        return Refused();
    }
}
