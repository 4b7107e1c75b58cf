// Copying pixels between contexts, scaled, with a transparent colour or blended, and filling
// with the selected brush. Between a monochrome and a colour surface, black stands for the
// destination's text colour and white for its background colour (and a colour source pixel
// equal to the source's background colour becomes white), as on Windows.
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

inline constexpr BYTE AC_SRC_OVER = 0x00;
inline constexpr BYTE AC_SRC_ALPHA = 0x01;

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};

// The raster operations above; others are refused with ERROR_INVALID_PARAMETER. A source
// rectangle reaching past the source's surface copies only the part that exists.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Scales by the nearest pixel, or averages under HALFTONE when shrinking. Negative sizes
// (mirroring) are refused.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
// As StretchBlt with SRCCOPY, leaving out the source pixels of colour `transparent`. The
// source rectangle must lie within the source's surface.
BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT transparent);
// AC_SRC_OVER with a constant alpha, and with AC_SRC_ALPHA a premultiplied source alpha.
// The source rectangle must lie within the source's surface.
BOOL AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend);
// PATCOPY, PATINVERT, DSTINVERT, BLACKNESS and WHITENESS.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
