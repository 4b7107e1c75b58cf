/*
 * Draws part of a bitmap in a pale, greyed form through GDI+. The part is first copied with GDI
 * into a separate bitmap, which GDI+ then wraps and draws with a colour matrix and, where the
 * pixel format allows it, a remap that makes the background grey transparent. The copy belongs to
 * the drawing function and is deleted on each path after it was made.
 */
#include "controls/GreyedGlyph.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdiplus/Gdiplus.h"

#include <memory>

namespace VYRControls {

namespace {

// Each output channel is a share of the three input channels' sum plus 0.4; blue's share is a
// little larger. a = 0.4 cos 38° cos 45°, b = 0.4 sin 38°, with 0.4 in single precision.
constexpr Gdiplus::REAL kShare = 0.2228831F;
constexpr Gdiplus::REAL kBlueShare = 0.2462646F;
constexpr Gdiplus::REAL kLift = 0.4F;

constexpr Gdiplus::ColorMatrix kGreying = {{
    {kShare, kShare, kBlueShare, 0, 0},
    {kShare, kShare, kBlueShare, 0, 0},
    {kShare, kShare, kBlueShare, 0, 0},
    {0, 0, 0, 1, 0},
    {kLift, kLift, kLift, 0, 1},
}};

constexpr Gdiplus::ARGB kGlyphBackground = 0xFFC0C0C0;

// A bitmap of its own holding the cel's part, selected into no context, as GDI+ needs it.
HBITMAP CopyCel(HDC dc, HBITMAP cel, int sourceX, int sourceY, int width, int height)
{
    HBITMAP copy = CreateBitmap(width, height, 1, 32, nullptr);
    HDC from = CreateCompatibleDC(dc);
    HDC to = CreateCompatibleDC(dc);
    HGDIOBJ oldTo = copy != nullptr && to != nullptr ? SelectObject(to, copy) : nullptr;
    // Selecting a cel that another context already holds fails here, so nothing is copied and the
    // caller gets null.
    HGDIOBJ oldFrom = from != nullptr ? SelectObject(from, cel) : nullptr;
    bool copied = false;
    if (oldTo != nullptr && oldFrom != nullptr)
        copied = BitBlt(to, 0, 0, width, height, from, sourceX, sourceY, SRCCOPY) != FALSE;
    // Both bitmaps must leave their contexts before these are deleted, which frees the copy for
    // GDI+ and the cel for its owner.
    if (oldFrom != nullptr)
        SelectObject(from, oldFrom);
    if (oldTo != nullptr)
        SelectObject(to, oldTo);
    if (from != nullptr)
        DeleteDC(from);
    if (to != nullptr)
        DeleteDC(to);
    if (!copied && copy != nullptr) {
        DeleteObject(copy);
        return nullptr;
    }
    return copy;
}

} // namespace

bool DrawGreyedGlyph(HDC dc, int x, int y, HBITMAP cel, int sourceX, int sourceY, int width, int height)
{
    // An empty area counts as drawn.
    if (width <= 0 || height <= 0)
        return true;
    HBITMAP copy = CopyCel(dc, cel, sourceX, sourceY, width, height);
    if (copy == nullptr)
        return false;
    std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromHBITMAP(copy, nullptr));
    bool drawn = false;
    if (image != nullptr) {
        Gdiplus::ImageAttributes attributes;
        if (image->GetPixelFormat() != Gdiplus::PixelFormat32bppPARGB) {
            const Gdiplus::ColorMap transparent{Gdiplus::Color(kGlyphBackground), Gdiplus::Color(0)};
            attributes.SetRemapTable(1, &transparent);
        }
        attributes.SetColorMatrix(&kGreying);
        Gdiplus::Graphics graphics(dc);
        drawn = graphics.DrawImage(image.get(), Gdiplus::Rect(x, y, width, height), 0, 0, width, height,
                                   Gdiplus::UnitPixel, &attributes) == Gdiplus::Ok;
    }
    DeleteObject(copy);
    return drawn;
}

} // namespace VYRControls
