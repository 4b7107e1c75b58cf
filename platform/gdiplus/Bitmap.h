// A GDI+ bitmap made from a GDI bitmap: its pixels are copied, so the GDI bitmap may change or
// go afterwards. As with GDI+, the GDI bitmap must not be selected into a device context.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdiplus/Image.h"

struct HPALETTE__;
using HPALETTE = HPALETTE__*;

namespace Gdiplus {

class Bitmap : public Image {
public:
    // A 32-bit GDI bitmap gives PixelFormat32bppRGB (its alpha bytes are not read: every pixel
    // is opaque), a monochrome one PixelFormat1bppIndexed. No palette is used. A handle of no
    // bitmap, or one that a context holds, gives InvalidParameter.
    Bitmap(HBITMAP bitmap, HPALETTE palette);
    // Null when the bitmap cannot be made; the caller deletes what it gets.
    static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);

    // InvalidParameter outside the image.
    Status GetPixel(INT x, INT y, Color* colour) const;
};

} // namespace Gdiplus
