// OLE colours: a colour as controls keep it, either an RGB value or a system colour that
// follows the colour scheme. Translating belongs to the OLE library on Windows; here it lives
// with the system colours it reads.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/HResult.h"

using OLE_COLOR = DWORD;
struct HPALETTE__;
using HPALETTE = HPALETTE__*;

// 0x80000000 | index: the system colour `index` (COLOR_INFOBK and the like).
inline constexpr OLE_COLOR OleSystemColour(int index)
{
    return 0x80000000u | static_cast<DWORD>(index);
}

// An RGB value (high byte 0) stays as it is; a system colour becomes its colour now.
// E_INVALIDARG, leaving `result` alone, for a system index beyond the table and for palette
// forms (high bytes 1 and 2), which nothing here draws with. `palette` is not read.
HRESULT OleTranslateColor(OLE_COLOR colour, HPALETTE palette, COLORREF* result);
