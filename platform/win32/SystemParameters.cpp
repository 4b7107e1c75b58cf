#include "platform/win32/SystemParameters.h"

#include "platform/win32/LastError.h"
#include "platform/win32/Monitor.h"

BOOL SystemParametersInfoW(UINT action, UINT /*param*/, PVOID data, UINT /*winIni*/)
{
    if (action != SPI_GETWORKAREA || data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(PlatformMonitors::PrimaryMonitor(), &info))
        return FALSE;
    *static_cast<RECT*>(data) = info.rcWork;
    return TRUE;
}
