// WM_GETDLGCODE: dialog navigation asks a control which keys it keeps for itself.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr UINT WM_GETDLGCODE = 0x0087;

inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
