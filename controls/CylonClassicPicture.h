// The classic busy bar's inside: the gradient segment drawn into a bitmap that the bar keeps and
// copied to the screen in one blit, the back colour beside it filled with a kept brush, rather
// than a brush and a fill a band (a hundred a paint, a hundred paints a second while it runs).
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <optional>

namespace VYRControls {

class CylonClassicPicture {
public:
    CylonClassicPicture() = default;
    ~CylonClassicPicture();
    CylonClassicPicture(const CylonClassicPicture&) = delete;
    CylonClassicPicture& operator=(const CylonClassicPicture&) = delete;

    // Paints `inside` on `dc` with `back`, and `segment` (a part of it, as high as it) with the
    // bands of CylonGradientBands from `start` to `end`: the pixels that filling each band and
    // the two parts beside the segment would give. An empty `inside` paints nothing. False,
    // having painted nothing, when no bitmap of that size can be had; the caller then fills.
    bool Paint(HDC dc, const RECT& inside, const RECT& segment, COLORREF start, COLORREF end, COLORREF back);

private:
    // What the bitmap shows, the segment measured from the bitmap's left edge.
    struct Look {
        LONG segmentLeft;
        LONG segmentRight;
        COLORREF start;
        COLORREF end;
        COLORREF back;
        bool operator==(const Look&) const = default;
    };

    // A bitmap of that size selected into the memory context; false when it cannot be made.
    bool Fit(int width, int height);
    bool FitBackBrush(COLORREF back);
    void Draw(const Look& look);
    void Free() noexcept;

    HDC mDc = nullptr;
    HBITMAP mBitmap = nullptr;
    HGDIOBJ mFormer = nullptr;      // what the memory context held before the bitmap
    std::uint32_t* mBits = nullptr; // the bitmap's rows, top down, mWidth pixels each
    int mWidth = 0;
    int mHeight = 0;
    // What the bits hold: only Draw writes them, and a new bitmap forgets it, so that the same
    // look again is copied without being drawn again.
    std::optional<Look> mShown;
    HBRUSH mBackBrush = nullptr;
    COLORREF mBackBrushColour = 0;
};

} // namespace VYRControls
