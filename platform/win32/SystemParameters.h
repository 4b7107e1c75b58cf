// System-wide settings of the headless desktop.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr UINT SPI_GETWORKAREA = 0x0030;

// SPI_GETWORKAREA: the primary monitor's work area into the RECT at `data`. Other actions are
// refused with ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfoW(UINT action, UINT param, PVOID data, UINT winIni);
