// The GDI objects common to every kind: pens, brushes, fonts, bitmaps and regions, named by
// handle. An object deleted while a device context holds it selected goes when it is
// deselected or the context is deleted; stock objects are never deleted.
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr DWORD OBJ_PEN = 1;
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_REGION = 8;
inline constexpr DWORD OBJ_MEMDC = 10;

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;
inline constexpr int DC_BRUSH = 18;
inline constexpr int DC_PEN = 19;

// Null for an index that names no stock object.
HGDIOBJ GetStockObject(int index);
// TRUE also for stock objects, which stay.
BOOL DeleteObject(HGDIOBJ object);
// 0 for a handle that names nothing.
DWORD GetObjectType(HGDIOBJ object);
// Writes the object's description (LOGPEN, LOGBRUSH, LOGFONTW, BITMAP or DIBSECTION) into
// `buffer` of `size` bytes and answers the bytes written; with a null buffer the size needed.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
// Selects a pen, brush, font or bitmap and answers the one it replaces. A region becomes the
// clip region and the answer is its kind (NULLREGION, SIMPLEREGION, COMPLEXREGION). Null for a
// handle of no such object, and for a bitmap that another context holds or that does not fit
// the context.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
