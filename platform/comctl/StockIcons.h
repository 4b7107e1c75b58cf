// The shell's stock icons, as far as this system shows them: error, warning and information,
// the standard icons of the drawing layer at the system's large or small size. The shell lies
// above the common controls on Windows; here it draws with them, so it lives beside them.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/HResult.h"

enum SHSTOCKICONID : int {
    SIID_WARNING = 78,
    SIID_INFO = 79,
    SIID_ERROR = 80,
};

inline constexpr UINT SHGSI_ICONLOCATION = 0x00000000;
inline constexpr UINT SHGSI_LARGEICON = 0x00000000;
inline constexpr UINT SHGSI_SMALLICON = 0x00000001;
inline constexpr UINT SHGSI_ICON = 0x00000100;

struct SHSTOCKICONINFO {
    DWORD cbSize;
    HICON hIcon;
    int iSysImageIndex;
    int iIcon;
    WCHAR szPath[260];
};
static_assert(sizeof(SHSTOCKICONINFO) == 544); // as on 64-bit Windows

// With SHGSI_ICON a new icon in `info->hIcon`, which the caller destroys (DestroyIcon). E_INVALIDARG
// for another id or a record whose cbSize is not its own, changing nothing.
HRESULT SHGetStockIconInfo(SHSTOCKICONID id, UINT flags, SHSTOCKICONINFO* info);
