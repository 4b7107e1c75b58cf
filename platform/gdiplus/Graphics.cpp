/*
 * Draws images onto a device context with scaling, colour adjustment and alpha blending. The short
 * DrawImage passes the whole image at its own size to the long one, which builds the result in a
 * temporary section and hands that to AlphaBlend. Each pixel is picked from the source, adjusted
 * by the optional ImageAttributes and premultiplied last, since the adjustment works on plain
 * ARGB. Each DrawImage call overwrites mStatus, so GetLastStatus tells of the latest one only.
 */
#include "platform/gdiplus/Graphics.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdiplus/Image.h"
#include "platform/gdiplus/ImageAttributes.h"

namespace Gdiplus {

namespace {

// The pixel premultiplied by its alpha, as AlphaBlend takes it.
DWORD Premultiplied(ARGB pixel)
{
    const unsigned alpha = pixel >> 24;
    // Adding 127 rounds to the nearest value instead of down: channel 3 at alpha 128 gives (384 +
    // 127) / 255 = 2, where plain division would give 1.
    const auto scale = [alpha](unsigned channel) { return (channel * alpha + 127) / 255; };
    return (alpha << 24) | (scale((pixel >> 16) & 0xFF) << 16) | (scale((pixel >> 8) & 0xFF) << 8) |
           scale(pixel & 0xFF);
}

} // namespace

Graphics::Graphics(HDC dc) : mDc(dc)
{
    if (dc == nullptr || GetObjectType(dc) == 0)
        mStatus = InvalidParameter;
}

Graphics* Graphics::FromHDC(HDC dc)
{
    // The result is not null even for a bad context; callers learn of that from GetLastStatus.
    return new Graphics(dc);
}

Status Graphics::DrawImage(Image* image, INT x, INT y)
{
    if (image == nullptr)
        return mStatus = InvalidParameter;
    const auto width = static_cast<INT>(image->GetWidth());
    const auto height = static_cast<INT>(image->GetHeight());
    return DrawImage(image, Rect(x, y, width, height), 0, 0, width, height, UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& destination, INT sourceX, INT sourceY, INT sourceWidth,
                           INT sourceHeight, Unit sourceUnit, const ImageAttributes* attributes)
{
    if (mDc == nullptr || image == nullptr || image->GetLastStatus() != Ok)
        return mStatus = InvalidParameter;
    if (sourceUnit != UnitPixel)
        return mStatus = NotImplemented;
    const auto imageWidth = static_cast<INT>(image->GetWidth());
    const auto imageHeight = static_cast<INT>(image->GetHeight());
    // Subtracting the source size from the image size avoids the overflow that sourceX +
    // sourceWidth could cause. These checks also keep the PixelAt calls below inside the image.
    if (destination.Width <= 0 || destination.Height <= 0 || destination.Width > kMaxBitmapSide ||
        destination.Height > kMaxBitmapSide || sourceWidth <= 0 || sourceHeight <= 0 || sourceX < 0 || sourceY < 0 ||
        sourceX > imageWidth - sourceWidth || sourceY > imageHeight - sourceHeight)
        return mStatus = InvalidParameter;

    // The adjusted pixels go into a premultiplied section of the destination's size, which
    // AlphaBlend lays over the context.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = destination.Width;
    info.bmiHeader.biHeight = -destination.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr)
        return mStatus = OutOfMemory;
    auto* row = static_cast<DWORD*>(bits);
    // Rows of 32-bit pixels need no padding, so the next row starts exactly destination.Width
    // values further on.
    for (INT y = 0; y < destination.Height; ++y, row += destination.Width) {
        // Widened to 64 bits because the product may not fit an INT. Scaling 2 source rows to 4
        // reads rows 0, 0, 1, 1; the quotient stays below sourceHeight, as y is below
        // destination.Height.
        const INT fromY = sourceY + static_cast<INT>(static_cast<long long>(y) * sourceHeight / destination.Height);
        for (INT x = 0; x < destination.Width; ++x) {
            const INT fromX = sourceX + static_cast<INT>(static_cast<long long>(x) * sourceWidth / destination.Width);
            ARGB pixel = image->PixelAt(fromX, fromY);
            if (attributes != nullptr)
                pixel = attributes->AdjustBitmapPixel(pixel);
            row[x] = Premultiplied(pixel);
        }
    }

    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = source != nullptr ? SelectObject(source, section) : nullptr;
    BOOL drawn = FALSE;
    if (previous != nullptr) {
        // A constant alpha of 255 leaves the blending to each pixel's own alpha.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        drawn = AlphaBlend(mDc, destination.X, destination.Y, destination.Width, destination.Height, source, 0, 0,
                           destination.Width, destination.Height, blend);
        // The section has to leave the context before it can be deleted.
        SelectObject(source, previous);
    }
    if (source != nullptr)
        DeleteDC(source);
    DeleteObject(section);
    return mStatus = drawn ? Ok : Win32Error;
}

} // namespace Gdiplus
