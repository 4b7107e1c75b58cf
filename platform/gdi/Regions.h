// Regions: sets of pixels kept as lists of rectangles, built from rectangles, rounded
// rectangles and polygons, combined and tested; and the clip region of a device context.
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_ERROR = ERROR;

inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// A rectangle with corners rounded by ellipses of `ellipseWidth` x `ellipseHeight`, each
// scan line of the corner a rectangle of its own.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// The pixels whose centres lie inside the polygon, by the fill mode ALTERNATE or WINDING.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// `destination` may be one of the sources. Answers the kind of the result, or ERROR.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, LPRECT box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN region1, HRGN region2);

// Clipping, in device units. A null region removes the clip region; the context keeps a copy.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// The logical bounds of what drawing can reach (the surface within the clip region).
int GetClipBox(HDC dc, LPRECT box);
// 1 and a copy of the clip region into `region`, 0 when there is none, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
