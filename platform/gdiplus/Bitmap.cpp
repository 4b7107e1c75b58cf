/*
 * Turns a GDI bitmap into an Image that owns its pixels as opaque ARGB values. The constructor
 * checks the handle, reads its size with GetObjectW and lets CopyPixels blit it into a temporary
 * 32-bit section. The inherited size, format and pixels are set only after that copy succeeds, so
 * a failed Bitmap stays 0 by 0 with its error in mStatus. FromHBITMAP wraps the same path and
 * turns a failure into null.
 */
#include "platform/gdiplus/Bitmap.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

namespace Gdiplus {

namespace {

// Copies the bitmap's pixels through a top-down section; false when a context holds it.
bool CopyPixels(HBITMAP bitmap, int width, int height, std::vector<ARGB>& pixels)
{
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so its first row in memory is the top row, the
    // order that PixelAt indexes.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (from != nullptr && to != nullptr && section != nullptr) {
        // SelectObject returns null for a bitmap that another context holds, which is how that
        // case is detected.
        HGDIOBJ oldFrom = SelectObject(from, bitmap);
        HGDIOBJ oldTo = SelectObject(to, section);
        if (oldFrom != nullptr && oldTo != nullptr) {
            copied = BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY) != FALSE;
            if (copied) {
                const auto* source = static_cast<const DWORD*>(bits);
                // The pixels must be copied out here, because the section's memory goes with
                // DeleteObject below.
                pixels.assign(source, source + static_cast<std::size_t>(width) * height);
                // GDI does not keep a meaningful fourth byte, so alpha is forced to opaque:
                // 0x00336699 becomes 0xFF336699.
                for (ARGB& pixel : pixels)
                    pixel |= 0xFF000000;
            }
        }
        // Both bitmaps leave their contexts before anything is deleted; the caller's bitmap is
        // then free to be selected elsewhere.
        if (oldFrom != nullptr)
            SelectObject(from, oldFrom);
        if (oldTo != nullptr)
            SelectObject(to, oldTo);
    }
    if (section != nullptr)
        DeleteObject(section);
    if (to != nullptr)
        DeleteDC(to);
    if (from != nullptr)
        DeleteDC(from);
    return copied;
}

} // namespace

Bitmap::Bitmap(HBITMAP bitmap, HPALETTE /*palette*/)
{
    BITMAP description{};
    if (bitmap == nullptr || GetObjectType(bitmap) != OBJ_BITMAP ||
        GetObjectW(bitmap, sizeof(description), &description) == 0) {
        mStatus = InvalidParameter;
        return;
    }
    std::vector<ARGB> pixels;
    if (!CopyPixels(bitmap, description.bmWidth, description.bmHeight, pixels)) {
        mStatus = InvalidParameter;
        return;
    }
    mWidth = description.bmWidth;
    mHeight = description.bmHeight;
    // Only the reported format depends on the source depth; depths other than 1 are reported as
    // 32bppRGB.
    mFormat = description.bmBitsPixel == 1 ? PixelFormat1bppIndexed : PixelFormat32bppRGB;
    mPixels = std::move(pixels);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette)
{
    auto* made = new Bitmap(bitmap, palette);
    if (made->GetLastStatus() != Ok) {
        delete made;
        return nullptr;
    }
    return made;
}

Status Bitmap::GetPixel(INT x, INT y, Color* colour) const
{
    // PixelAt would give 0 outside the image, which could pass for a transparent pixel, so the
    // range is checked first. On failure *colour is left as it was.
    if (colour == nullptr || x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return InvalidParameter;
    *colour = Color(PixelAt(x, y));
    return Ok;
}

} // namespace Gdiplus
