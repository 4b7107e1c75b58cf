/*
 * Keeps a gradient segment drawn in an off-screen bitmap, so that repainting an unchanged picture
 * needs only one copy and two fills. Painting first makes the bitmap fit the size and the brush
 * the back colour, then redraws the pixels only if the segment's place or a colour differs from
 * what was last drawn. A new size drops everything kept, the record of the last drawing included.
 */
#include "controls/CylonClassicPicture.h"

#include "controls/CylonGradient.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Shapes.h"

#include <algorithm>

namespace VYRControls {

namespace {

// A colour as a 32-bit bitmap holds it, as a solid fill writes it: 0x00RRGGBB.
std::uint32_t PixelOf(COLORREF colour)
{
    // COLORREF has red in its lowest byte, the bitmap has blue there, so the two change places:
    // RGB(255, 128, 0), which is 0x000080FF, becomes 0x00FF8000.
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

} // namespace

CylonClassicPicture::~CylonClassicPicture()
{
    Free();
}

bool CylonClassicPicture::Paint(HDC dc, const RECT& inside, const RECT& segment, COLORREF start, COLORREF end,
                                COLORREF back)
{
    if (inside.right <= inside.left || inside.bottom <= inside.top)
        return true;
    const int width = inside.right - inside.left;
    const int height = inside.bottom - inside.top;
    // The bitmap comes first: a change of size runs Free, which deletes the brush as well, so a
    // brush made earlier would be lost.
    if (!Fit(width, height) || !FitBackBrush(back))
        return false;
    // Brings the segment into bitmap coordinates and cuts it to the width: with inside from 100 to
    // 300, a segment from 80 to 150 becomes 0 to 50. One wholly outside becomes empty, and the
    // back colour fills all.
    const Look look{std::clamp(segment.left - inside.left, LONG{0}, LONG{width}),
                    std::clamp(segment.right - inside.left, LONG{0}, LONG{width}), start, end, back};
    if (mShown != look) {
        Draw(look);
        mShown = look;
    }
    // Only the segment is copied: a blit costs more a pixel than a fill, and the back colour
    // on either side is the kept brush's.
    const LONG left = inside.left + look.segmentLeft;
    const LONG right = inside.left + look.segmentRight;
    if (right > left && !BitBlt(dc, left, inside.top, right - left, height, mDc, look.segmentLeft, 0, SRCCOPY))
        return false;
    const RECT sides[2] = {{inside.left, inside.top, left, inside.bottom},
                           {right, inside.top, inside.right, inside.bottom}};
    for (const RECT& side : sides) {
        if (side.right > side.left)
            FillRect(dc, &side, mBackBrush);
    }
    return true;
}

bool CylonClassicPicture::FitBackBrush(COLORREF back)
{
    // The brush is tested too, because Free leaves the remembered colour standing; a failed
    // creation is likewise tried again at the next call.
    if (mBackBrush != nullptr && mBackBrushColour == back)
        return true;
    if (mBackBrush != nullptr)
        DeleteObject(mBackBrush);
    mBackBrush = CreateSolidBrush(back);
    mBackBrushColour = back;
    return mBackBrush != nullptr;
}

bool CylonClassicPicture::Fit(int width, int height)
{
    if (mBitmap != nullptr && mWidth == width && mHeight == height)
        return true;
    Free();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, and 32-bit rows have no padding, so row
    // y starts at y * mWidth.
    info.bmiHeader.biHeight = -height; // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = mDc == nullptr ? nullptr : CreateDIBSection(mDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (mBitmap == nullptr || bits == nullptr) {
        Free();
        return false;
    }
    mFormer = SelectObject(mDc, mBitmap);
    mBits = static_cast<std::uint32_t*>(bits);
    mWidth = width;
    mHeight = height;
    return true;
}

void CylonClassicPicture::Draw(const Look& look)
{
    // Every row is the same: the first is drawn, the others copy it.
    std::uint32_t* const row = mBits;
    // The whole row is reset, which wipes out the segment drawn before.
    std::fill(row, row + mWidth, PixelOf(look.back));
    const RECT segment{look.segmentLeft, 0, look.segmentRight, 1};
    ForEachCylonGradientBand(segment, look.start, look.end, [&](const GradientBand& band) {
        std::fill(row + band.rect.left, row + band.rect.right, PixelOf(band.colour));
    });
    for (int y = 1; y < mHeight; ++y)
        std::copy_n(row, mWidth, mBits + static_cast<std::ptrdiff_t>(y) * mWidth);
}

void CylonClassicPicture::Free() noexcept
{
    // A bitmap cannot be deleted properly while selected, so the former one goes back in first.
    // The null tests let this run after a half-finished Fit, too.
    if (mDc != nullptr && mFormer != nullptr)
        SelectObject(mDc, mFormer);
    if (mBitmap != nullptr)
        DeleteObject(mBitmap);
    if (mDc != nullptr)
        DeleteDC(mDc);
    mDc = nullptr;
    mBitmap = nullptr;
    mFormer = nullptr;
    mBits = nullptr;
    mWidth = 0;
    mHeight = 0;
    // A new bitmap holds none of the old pixels; with the record emptied, the next Paint draws
    // even an unchanged look.
    mShown.reset();
    if (mBackBrush != nullptr)
        DeleteObject(mBackBrush);
    mBackBrush = nullptr;
}

} // namespace VYRControls
