// Bitmaps: device-dependent ones (monochrome or of the screen's 32 bits) and device-independent
// sections whose bits the caller reaches directly. Every bitmap keeps 32-bit pixels inside;
// a monochrome one holds only black and white.
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits; // a section's bits, else null
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // positive: bottom-up rows, negative: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

// Sizes up to this many pixels on a side; larger ones are refused.
inline constexpr LONG kMaxBitmapSide = 16384;

// 1 or 32 bits a pixel (`planes` 1). `bits` (may be null: all black) holds rows of whole
// 16-bit words for 1 bit a pixel, 0xAARRGGBB values for 32.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap like the one the context holds: monochrome for a fresh memory context, else 32 bits.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A 32-bit device-independent bitmap (BI_RGB only); *bits receives the caller's view of its rows.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);

COLORREF GetPixel(HDC dc, int x, int y);
// Answers the colour set, or CLR_INVALID outside the surface or the clip region.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
