// Brushes: solid, hatched, patterned by an 8 x 8 bitmap, or null (paints nothing).
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;

inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

HBRUSH CreateSolidBrush(COLORREF colour);
// Null for a hatch style outside HS_HORIZONTAL .. HS_DIAGCROSS.
HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
// The brush keeps the bitmap's top-left 8 x 8 pixels (a monochrome one draws in the context's
// text and background colours); the bitmap may be deleted afterwards.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
