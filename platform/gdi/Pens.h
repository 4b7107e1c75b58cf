// Pens: solid, dashed or dotted lines one or more pixels wide, or none.
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth; // x is the width
    COLORREF lopnColor;
};

// Null for a style outside PS_SOLID .. PS_INSIDEFRAME. A width of 0 draws one pixel wide;
// patterned styles draw one pixel wide whatever the width, as on Windows.
HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* pen);
