/*
 * Answers questions about the system's version from one record per process, which can be replaced
 * while the program runs. Both query functions copy the record once under the lock and work on the
 * copy, so a concurrent change cannot mix two versions in one answer. Callers of the check pack
 * their conditions with VerSetConditionMask, and ConditionOf takes them apart again by the same
 * three-bit layout, so the two must change together.
 */
#include "platform/win32/SystemVersion.h"

#include "platform/win32/LastError.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <mutex>
#include <string>

namespace {

std::mutex& VersionLock()
{
    // Not deleted, so the lock still works when static destructors ask for the version.
    static auto* lock = new std::mutex;
    return *lock;
}

PlatformVersion::Version& TheVersion()
{
    static PlatformVersion::Version version;
    return version;
}

int Compare(ULONGLONG system, ULONGLONG wanted) { return system < wanted ? -1 : system > wanted ? 1 : 0; }

bool Holds(int comparison, BYTE condition)
{
    switch (condition) {
    case VER_EQUAL: return comparison == 0;
    case VER_GREATER: return comparison > 0;
    case VER_GREATER_EQUAL: return comparison >= 0;
    case VER_LESS: return comparison < 0;
    case VER_LESS_EQUAL: return comparison <= 0;
    // Zero and the two suite conditions, 6 and 7, name no ordering and so match nothing.
    default: return false;
    }
}

BYTE ConditionOf(ULONGLONG conditionMask, int typeIndex)
{
    // The major version has index 1, so a mask of 0x18 shifted by 3 gives 3, VER_GREATER_EQUAL.
    return static_cast<BYTE>((conditionMask >> (3 * typeIndex)) & 7);
}

} // namespace

BOOL GetVersionExW(OSVERSIONINFOW* info)
{
    if (info == nullptr ||
        (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW) && info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXW))) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    const PlatformVersion::Version version = PlatformVersion::Get();
    info->dwMajorVersion = version.major;
    info->dwMinorVersion = version.minor;
    info->dwBuildNumber = version.build;
    info->dwPlatformId = version.platformId;
    std::fill(std::begin(info->szCSDVersion), std::end(info->szCSDVersion), u'\0');
    if (version.servicePackMajor != 0) {
        const std::string number = std::to_string(version.servicePackMajor);
        // Even 65535 makes only 18 characters, and the fill above leaves the terminating zero
        // behind them.
        const std::u16string csd = u"Service Pack " + std::u16string(number.begin(), number.end());
        std::copy(csd.begin(), csd.end(), info->szCSDVersion);
    }
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXW)) {
        // The size is the caller's word that the larger structure is really there, so the cast
        // must stay behind this check.
        auto* extended = static_cast<OSVERSIONINFOEXW*>(info);
        extended->wServicePackMajor = version.servicePackMajor;
        extended->wServicePackMinor = version.servicePackMinor;
        extended->wSuiteMask = 0;
        extended->wProductType = version.productType;
        extended->wReserved = 0;
    }
    return TRUE;
}

ULONGLONG VerSetConditionMask(ULONGLONG conditionMask, DWORD typeMask, BYTE condition)
{
    for (int index = 0; index < 8; ++index) {
        if (typeMask & (1u << index)) {
            // Cleared first, since OR alone would blend an old 1 with a new 2 into 3, another
            // condition.
            conditionMask &= ~(ULONGLONG{7} << (3 * index));
            conditionMask |= ULONGLONG{condition & 7u} << (3 * index);
        }
    }
    return conditionMask;
}

BOOL VerifyVersionInfoW(OSVERSIONINFOEXW* info, DWORD typeMask, ULONGLONG conditionMask)
{
    if (info == nullptr || typeMask == 0 || (typeMask & ~0xFFu) != 0) {
        SetLastError(ERROR_BAD_ARGUMENTS);
        return FALSE;
    }
    // Checked for each asked type before comparing, so that further down a condition of 0 can mean
    // none chosen yet.
    for (int index = 0; index < 8; ++index) {
        if ((typeMask & (1u << index)) && ConditionOf(conditionMask, index) == 0) {
            SetLastError(ERROR_BAD_ARGUMENTS);
            return FALSE;
        }
    }
    const PlatformVersion::Version system = PlatformVersion::Get();
    bool matches = true;

    // Major, minor and the service pack, most significant first: the first one asked decides the
    // condition, and the comparison runs over every one asked.
    struct Part {
        DWORD bit;
        int index;
        ULONGLONG system;
        ULONGLONG wanted;
    };
    const std::array<Part, 4> parts{{{VER_MAJORVERSION, 1, system.major, info->dwMajorVersion},
                                     {VER_MINORVERSION, 0, system.minor, info->dwMinorVersion},
                                     {VER_SERVICEPACKMAJOR, 5, system.servicePackMajor, info->wServicePackMajor},
                                     {VER_SERVICEPACKMINOR, 4, system.servicePackMinor, info->wServicePackMinor}}};
    BYTE condition = 0;
    int comparison = 0;
    for (const Part& part : parts) {
        if (!(typeMask & part.bit))
            continue;
        // A lower part's own condition is ignored once a higher part has supplied one.
        if (condition == 0)
            condition = ConditionOf(conditionMask, part.index);
        // The first difference settles it: for 10.0 against 6.3 the major gives 1 and the minor is
        // not compared, so VER_GREATER_EQUAL holds.
        if (comparison == 0)
            comparison = Compare(part.system, part.wanted);
    }
    // Still 0 when none of the four parts was asked, and then the result rests on the fields
    // below.
    if (condition != 0)
        matches = Holds(comparison, condition);

    if (typeMask & VER_BUILDNUMBER)
        matches = matches && Holds(Compare(system.build, info->dwBuildNumber), ConditionOf(conditionMask, 2));
    if (typeMask & VER_PLATFORMID)
        matches = matches && Holds(Compare(system.platformId, info->dwPlatformId), ConditionOf(conditionMask, 3));
    if (typeMask & VER_PRODUCT_TYPE)
        matches = matches && Holds(Compare(system.productType, info->wProductType), ConditionOf(conditionMask, 7));
    if (typeMask & VER_SUITENAME)
        matches = matches && info->wSuiteMask == 0; // no suites are installed
    if (!matches) {
        SetLastError(ERROR_OLD_WIN_VERSION);
        return FALSE;
    }
    return TRUE;
}

namespace PlatformVersion {

void Set(const Version& version)
{
    std::lock_guard guard(VersionLock());
    TheVersion() = version;
}

Version Get()
{
    // The returned copy is made before the guard lets go.
    std::lock_guard guard(VersionLock());
    return TheVersion();
}

} // namespace PlatformVersion
