// System-wide settings of the headless desktop.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr UINT SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPI_GETTOOLTIPANIMATION = 0x1016;
inline constexpr UINT SPI_SETTOOLTIPANIMATION = 0x1017;
inline constexpr UINT SPI_GETTOOLTIPFADE = 0x1018;
inline constexpr UINT SPI_SETTOOLTIPFADE = 0x1019;

// SPI_GETWORKAREA: the primary monitor's work area into the RECT at `data`.
// SPI_GETTOOLTIPANIMATION, SPI_GETTOOLTIPFADE: whether tooltips animate and whether they fade
// (rather than slide) into the BOOL at `data`; both on at first, as on a desktop with effects.
// SPI_SETTOOLTIPANIMATION, SPI_SETTOOLTIPFADE: set from `data` taken as a BOOL value.
// Other actions, and a getter without `data`, are refused with ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfoW(UINT action, UINT param, PVOID data, UINT winIni);
