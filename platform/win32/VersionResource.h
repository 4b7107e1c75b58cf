// The version block of a module (resource type RT_VERSION, id VS_VERSION_INFO), in the layout
// Windows uses: nodes of {WORD length, WORD value length, WORD type, UTF-16 key with its NUL},
// each value and each child aligned to 4 bytes. The root "VS_VERSION_INFO" holds the fixed
// info and the children "StringFileInfo" (one string table per translation, keyed by eight hex
// digits of language and code page) and "VarFileInfo" (the "Translation" list).
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr WORD VS_VERSION_INFO = 1;
inline constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
inline constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
inline constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x0000003F;
inline constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004;
inline constexpr DWORD VFT_DLL = 0x00000002;

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS; // first part in the high word, second in the low word
    DWORD dwFileVersionLS; // third part in the high word, fourth in the low word
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

static_assert(sizeof(VS_FIXEDFILEINFO) == 52);
