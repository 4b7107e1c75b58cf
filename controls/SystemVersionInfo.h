// The system's version and memory layout as the controls ask for them: read once per process,
// on first use, and kept.
#pragma once

#include "platform/win32/SystemInfo.h"
#include "platform/win32/SystemVersion.h"
#include "platform/win32/WinTypes.h"

namespace VYR {

struct SystemVersionInfo {
    SYSTEM_INFO systemInfo;
    OSVERSIONINFOW versionInfo; // read with the size 276
    DWORD platformId;
    DWORD majorVersion;
    DWORD minorVersion;
    LONG negatedAllocationGranularity; // the mask that rounds an address down to an allocation
};

const SystemVersionInfo& GetSystemVersionInfo();

// Whether the controls may draw with visual styles on such a system: the NT platform, version
// 5.1 or any later major version. 5.0 and 5.2 draw classic.
bool ThemingGateHolds(const SystemVersionInfo& system);
bool ThemingGateHolds();

} // namespace VYR
