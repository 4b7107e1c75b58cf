// The version of the system that the process believes it runs on: what GetVersionExW answers
// and VerifyVersionInfoW compares against. A current Windows (10.0, NT platform, workstation)
// until a test or the host sets another, so that the paths for older systems can run too.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

inline constexpr BYTE VER_NT_WORKSTATION = 1;
inline constexpr BYTE VER_NT_DOMAIN_CONTROLLER = 2;
inline constexpr BYTE VER_NT_SERVER = 3;

// Type bits of VerifyVersionInfoW and VerSetConditionMask.
inline constexpr DWORD VER_MINORVERSION = 0x01;
inline constexpr DWORD VER_MAJORVERSION = 0x02;
inline constexpr DWORD VER_BUILDNUMBER = 0x04;
inline constexpr DWORD VER_PLATFORMID = 0x08;
inline constexpr DWORD VER_SERVICEPACKMINOR = 0x10;
inline constexpr DWORD VER_SERVICEPACKMAJOR = 0x20;
inline constexpr DWORD VER_SUITENAME = 0x40;
inline constexpr DWORD VER_PRODUCT_TYPE = 0x80;

// Conditions; VER_AND and VER_OR only for VER_SUITENAME.
inline constexpr BYTE VER_EQUAL = 1;
inline constexpr BYTE VER_GREATER = 2;
inline constexpr BYTE VER_GREATER_EQUAL = 3;
inline constexpr BYTE VER_LESS = 4;
inline constexpr BYTE VER_LESS_EQUAL = 5;
inline constexpr BYTE VER_AND = 6;
inline constexpr BYTE VER_OR = 7;

inline constexpr DWORD ERROR_BAD_ARGUMENTS = 160;
inline constexpr DWORD ERROR_OLD_WIN_VERSION = 1150;

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOW) == 276);

struct OSVERSIONINFOEXW : OSVERSIONINFOW {
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};
static_assert(sizeof(OSVERSIONINFOEXW) == 284);

// `info->dwOSVersionInfoSize` must be 276 (OSVERSIONINFOW) or 284 (OSVERSIONINFOEXW); other
// sizes are refused with ERROR_INSUFFICIENT_BUFFER and nothing is written.
BOOL GetVersionExW(OSVERSIONINFOW* info);

// Adds the condition for one type bit: three bits per type, the lowest type bit lowest.
ULONGLONG VerSetConditionMask(ULONGLONG conditionMask, DWORD typeMask, BYTE condition);
// Compares the system's version with `info` in the fields that `typeMask` names. Major, minor,
// service-pack major and minor count as one number, most significant first, under the condition
// of the most significant one asked (so 10.0 is at least 6.3); the other fields each compare by
// their own condition. FALSE with ERROR_OLD_WIN_VERSION when the system does not match, with
// ERROR_BAD_ARGUMENTS for an empty type mask or a type without a condition.
BOOL VerifyVersionInfoW(OSVERSIONINFOEXW* info, DWORD typeMask, ULONGLONG conditionMask);

namespace PlatformVersion {

struct Version {
    DWORD major = 10;
    DWORD minor = 0;
    DWORD build = 19045;
    DWORD platformId = VER_PLATFORM_WIN32_NT;
    WORD servicePackMajor = 0;
    WORD servicePackMinor = 0;
    BYTE productType = VER_NT_WORKSTATION;
};

// Process-wide; Set(Version{}) restores the current system.
void Set(const Version& version);
Version Get();

} // namespace PlatformVersion
