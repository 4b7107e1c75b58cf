// Logical to device coordinates: device = (logical - window origin) x viewport extent /
// window extent + viewport origin, per axis. MM_TEXT keeps the extents at 1 : 1;
// MM_ANISOTROPIC lets them be set freely, MM_ISOTROPIC keeps both axes at one scale.
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr int MM_TEXT = 1;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

// The earlier mode, 0 for a mode other than the three above.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
// Extents of 0 are refused; in MM_TEXT setting extents does nothing and answers TRUE.
BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL GetWindowExtEx(HDC dc, LPSIZE extent);
BOOL GetViewportExtEx(HDC dc, LPSIZE extent);
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
BOOL LPtoDP(HDC dc, LPPOINT points, int count);
BOOL DPtoLP(HDC dc, LPPOINT points, int count);
