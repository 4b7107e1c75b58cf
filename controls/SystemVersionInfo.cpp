/*
 * Fills a local static record on the first call and judges from its version numbers whether visual
 * styles may be used.
 */
#include "controls/SystemVersionInfo.h"

namespace VYR {

const SystemVersionInfo& GetSystemVersionInfo()
{
    static const SystemVersionInfo record = [] {
        SystemVersionInfo info{};
        GetSystemInfo(&info.systemInfo);
        // GetVersionExW fails unless the structure's size is set beforehand.
        info.versionInfo.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
        GetVersionExW(&info.versionInfo);
        info.platformId = info.versionInfo.dwPlatformId;
        info.majorVersion = info.versionInfo.dwMajorVersion;
        info.minorVersion = info.versionInfo.dwMinorVersion;
        // A granularity of 65536 gives -65536, whose bits are 0xFFFF0000.
        info.negatedAllocationGranularity = -static_cast<LONG>(info.systemInfo.dwAllocationGranularity);
        return info;
    }();
    return record;
}

bool ThemingGateHolds(const SystemVersionInfo& system)
{
    return system.platformId == VER_PLATFORM_WIN32_NT &&
           (system.majorVersion > 5 || (system.majorVersion == 5 && system.minorVersion == 1));
}

bool ThemingGateHolds() { return ThemingGateHolds(GetSystemVersionInfo()); }

} // namespace VYR
