// Bitmaps kept among a module's resources (type RT_BITMAP: a BITMAPINFOHEADER, then the rows
// bottom up or top down, 24 or 32 bits a pixel, each row padded to four bytes), loaded into
// GDI bitmaps of their own that the caller deletes.
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;

// A 32-bit bitmap of the resource's size and pixels. Null with the last error set when the
// module has no such bitmap (1814, ERROR_RESOURCE_NAME_NOT_FOUND) or its data is malformed or
// of another format (13, ERROR_INVALID_DATA); a null instance names the executable.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// What LoadImageW answers for IMAGE_BITMAP: as LoadBitmapW, stretched to width x height unless those are 0 (the
// resource's own size), and a DIB section with LR_CREATEDIBSECTION. Flags other than that,
// LR_DEFAULTCOLOR and LR_DEFAULTSIZE give ERROR_INVALID_FLAGS.
HBITMAP LoadBitmapImage(HINSTANCE instance, LPCWSTR name, int width, int height, UINT flags);
