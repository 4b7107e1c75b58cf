// A GDI+ drawing surface over a GDI device context: images are drawn into the context's
// logical coordinates and blended over what is there by their alpha.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class Image;
class ImageAttributes;

class Graphics {
public:
    explicit Graphics(HDC dc);
    // The caller deletes what it gets.
    static Graphics* FromHDC(HDC dc);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status DrawImage(Image* image, INT x, INT y);
    // Draws the source rectangle (pixels of the image; it must lie within it) scaled by the
    // nearest pixel onto `destination`. Only UnitPixel is known. A null image, an image that
    // failed, an empty rectangle or a source outside the image gives InvalidParameter; a
    // context that refuses the drawing gives Win32Error.
    Status DrawImage(Image* image, const Rect& destination, INT sourceX, INT sourceY, INT sourceWidth, INT sourceHeight,
                     Unit sourceUnit, const ImageAttributes* attributes = nullptr);

    Status GetLastStatus() const noexcept { return mStatus; }

private:
    HDC mDc;
    Status mStatus = Ok;
};

} // namespace Gdiplus
