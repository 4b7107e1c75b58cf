// An image of GDI+: a picture of ARGB pixels that Graphics draws. Only bitmaps exist here.
#pragma once

#include "platform/gdiplus/GdiplusTypes.h"

#include <vector>

namespace Gdiplus {

class Image {
public:
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    UINT GetWidth() const noexcept { return static_cast<UINT>(mWidth); }
    UINT GetHeight() const noexcept { return static_cast<UINT>(mHeight); }
    // The format of the pixels the image was made from; they are kept as ARGB either way.
    PixelFormat GetPixelFormat() const noexcept { return mFormat; }
    // How making the image went: an image that failed has no pixels and draws nothing.
    Status GetLastStatus() const noexcept { return mStatus; }

    // The pixel at (x, y), the top row first; 0 outside the image.
    ARGB PixelAt(INT x, INT y) const noexcept
    {
        return x >= 0 && y >= 0 && x < mWidth && y < mHeight ? mPixels[static_cast<std::size_t>(y) * mWidth + x] : 0;
    }

protected:
    Image() = default;

    INT mWidth = 0;
    INT mHeight = 0;
    PixelFormat mFormat = 0;
    Status mStatus = Ok;
    std::vector<ARGB> mPixels; // rows top first, mWidth a row
};

} // namespace Gdiplus
