// The rectangle helpers of the window manager. A rectangle is empty when it has no width or no
// height; its right and bottom edges lie outside it.
#pragma once

#include "platform/win32/WinTypes.h"

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT destination, const RECT* source);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Negative amounts shrink it.
BOOL InflateRect(LPRECT rect, int dx, int dy);
// An empty result is all zero and answers FALSE.
BOOL IntersectRect(LPRECT destination, const RECT* first, const RECT* second);
// An empty source is left out.
BOOL UnionRect(LPRECT destination, const RECT* first, const RECT* second);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* first, const RECT* second);
BOOL PtInRect(const RECT* rect, POINT point);
