#include "controls/MonitorDpi.h"

#include "controls/ShcoreDLL.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/SystemVersion.h"

namespace VYR {

namespace {

// Written by the user-interface thread only; 0 until first filled.
LONG gDpiX = 0;
LONG gDpiY = 0;

constexpr LONG kFallbackDpi = 96;

bool IsWindows81OrLater()
{
    OSVERSIONINFOEXW wanted{};
    wanted.dwOSVersionInfoSize = sizeof(wanted);
    wanted.dwMajorVersion = 6;
    wanted.dwMinorVersion = 3;
    wanted.wServicePackMajor = 0;
    ULONGLONG conditions = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
    conditions = VerSetConditionMask(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
    conditions = VerSetConditionMask(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, conditions) != FALSE;
}

} // namespace

DpiPair GetWindowMonitorDpi(HWND window)
{
    HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONULL);
    if (IsWindows81OrLater() && window != nullptr) {
        // Into locals: a failing query may write zeros, which must not replace a good answer.
        UINT dpiX = 0, dpiY = 0;
        if (SUCCEEDED(VYRLinkingUtils::ShcoreDLL::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) &&
            dpiX > 0 && dpiY > 0) {
            gDpiX = static_cast<LONG>(dpiX);
            gDpiY = static_cast<LONG>(dpiY);
        }
    }
    if (gDpiX == 0) {
        HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
        gDpiX = GetDeviceCaps(screen, LOGPIXELSX);
        gDpiY = GetDeviceCaps(screen, LOGPIXELSY);
        DeleteDC(screen);
    }
    // Every control divides by these or scales by them: a 0 would collapse or break them.
    if (gDpiX <= 0 || gDpiY <= 0) {
        gDpiX = kFallbackDpi;
        gDpiY = kFallbackDpi;
    }
    return {gDpiX, gDpiY};
}

namespace MonitorDpiTesting {

void Reset()
{
    gDpiX = 0;
    gDpiY = 0;
}

} // namespace MonitorDpiTesting

} // namespace VYR
