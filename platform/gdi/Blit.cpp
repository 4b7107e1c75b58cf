/*
 * Carries out the block transfers and the brush fills. BitBlt and StretchBlt send operations that
 * need no source to PatBlt and the rest to Transfer, which TransparentBlt uses too; AlphaBlend has
 * its own ending but shares Prepare. Prepare resolves both contexts, maps and trims the
 * rectangles, and copies the source when both sides share a surface. The drawing then runs inside
 * Canvas::Paint, which takes a region in device coordinates and calls back with rectangles for the
 * raster routines. The lock is held from the first lookup to the last pixel, as canvases and
 * records are used throughout.
 */
#include "platform/gdi/Blit.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/win32/LastError.h"

#include <algorithm>

using namespace GdiInternals;

namespace {

// Knows only operations that combine source and destination; for others it leaves `mix` unset, so
// the caller must stop on false.
bool MixOf(DWORD rop, Raster::Mix& mix)
{
    switch (rop) {
    case SRCCOPY: mix = Raster::Mix::Copy; return true;
    case SRCAND: mix = Raster::Mix::And; return true;
    case SRCPAINT: mix = Raster::Mix::Or; return true;
    case SRCINVERT: mix = Raster::Mix::Xor; return true;
    case NOTSRCCOPY: mix = Raster::Mix::NotCopy; return true;
    default: return false;
    }
}

RECT Moved(RECT rect, POINT by) { return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y}; }

// An unknown code counts as using a source and so ends in Transfer, where MixOf refuses it. For
// the five named here the source context is not even looked up, so it may be null.
bool UsesSource(DWORD rop) { return rop != PATCOPY && rop != PATINVERT && rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS; }

// After Prepare, canvas.surface may point into `copy`, so this record has to stay in place until
// the drawing is done; a copied record would still point at the first one's pixels.
struct Source {
    Canvas canvas;
    RECT rect{}; // on the source surface
    std::vector<std::uint32_t> copy; // the source pixels, when source and destination share a surface
};

// What to do with a source rectangle that reaches past its surface: draw the part that exists, or
// fail with ERROR_INVALID_PARAMETER.
enum class SourceRule { ClipToSurface, MustFit };

// The destination rectangle on its surface and the source rectangle on its own, the former
// shrunk with the latter when the source reaches past its surface. False with the error set.
bool Prepare(HDC destination, const RECT& logical, HDC source, const RECT& sourceLogical, SourceRule rule,
             Canvas& canvas, RECT& whole, Source& from, bool& nothing)
{
    nothing = false;
    DcRecord* target = FindDc(destination);
    // The source is looked up only once the destination is found, so the one null test below
    // covers both contexts.
    DcRecord* origin = target == nullptr ? nullptr : FindDc(source);
    if (origin == nullptr || !CanvasOf(destination, canvas) || !CanvasOf(source, from.canvas))
        return false;
    if (logical.right < logical.left || logical.bottom < logical.top || sourceLogical.right < sourceLogical.left ||
        sourceLogical.bottom < sourceLogical.top) {
        SetLastError(ERROR_INVALID_PARAMETER); // mirroring is not supported
        return false;
    }
    whole = ToDeviceRect(target->state, logical);
    // The source rectangle goes to surface coordinates at once, to be compared with the surface's
    // bounds. `whole` stays in device coordinates, which Paint expects; OnSurface adds its origin
    // later.
    const RECT rect = Moved(ToDeviceRect(origin->state, sourceLogical), from.canvas.origin);
    // Empty rectangles succeed without drawing, even under MustFit, since this comes before the
    // test of the bounds. It also keeps the widths and heights divided by below from being zero.
    if (whole.left == whole.right || whole.top == whole.bottom || rect.left == rect.right || rect.top == rect.bottom ||
        canvas.surface.Empty() || from.canvas.surface.Empty()) {
        nothing = true;
        return true;
    }
    const RECT bounds{0, 0, from.canvas.surface.width, from.canvas.surface.height};
    const RECT inside{std::max(rect.left, bounds.left), std::max(rect.top, bounds.top),
                      std::min(rect.right, bounds.right), std::min(rect.bottom, bounds.bottom)};
    const bool fits = inside.left == rect.left && inside.top == rect.top && inside.right == rect.right &&
                      inside.bottom == rect.bottom;
    if (!fits && rule == SourceRule::MustFit) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // The source lies wholly beside its surface: under ClipToSurface that is a success that draws
    // nothing.
    if (inside.left >= inside.right || inside.top >= inside.bottom) {
        nothing = true;
        return true;
    }
    if (!fits) {
        // Cuts the destination in proportion, so that the scale stays the same. Source columns -10
        // to 30 drawn on 100 to 180 keep columns 0 to 30: the left edge becomes 100 + 10 * 80 / 40
        // = 120 and the right stays 180, so 30 columns still cover 60 pixels. The products are
        // taken in 64 bits, since two large sides can overflow 32.
        const long long width = whole.right - whole.left, height = whole.bottom - whole.top;
        const long long sourceWidth = rect.right - rect.left, sourceHeight = rect.bottom - rect.top;
        const RECT shrunk{static_cast<LONG>(whole.left + (inside.left - rect.left) * width / sourceWidth),
                          static_cast<LONG>(whole.top + (inside.top - rect.top) * height / sourceHeight),
                          static_cast<LONG>(whole.right - (rect.right - inside.right) * width / sourceWidth),
                          static_cast<LONG>(whole.bottom - (rect.bottom - inside.bottom) * height / sourceHeight)};
        whole = shrunk;
        if (whole.left >= whole.right || whole.top >= whole.bottom) {
            nothing = true;
            return true;
        }
    }
    from.rect = inside;
    // Reading and writing one surface would read pixels already written: read from a copy.
    if (from.canvas.surface.bits == canvas.surface.bits) {
        const Surface& surface = from.canvas.surface;
        const int width = inside.right - inside.left, height = inside.bottom - inside.top;
        from.copy.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(surface.Row(inside.top + y) + inside.left, width, from.copy.data() + y * width);
        // The copy holds just the trimmed part, so the source rectangle starts again at 0, 0. Only
        // the surface is replaced; the canvas keeps its monochrome flag, which MapOf reads
        // afterwards.
        from.canvas.surface = Surface{from.copy.data(), width, height, width};
        from.rect = RECT{0, 0, width, height};
    }
    return true;
}

// Chooses the colour translation between surfaces of different depth; for two of the same kind the
// map keeps its defaults. The lookups are used without a null test, because Prepare has found both
// contexts under the same lock.
Raster::SourceMap MapOf(HDC destination, const Canvas& canvas, HDC source, const Canvas& sourceCanvas)
{
    Raster::SourceMap map;
    if (sourceCanvas.monochrome && !canvas.monochrome) {
        const DcState& state = FindDc(destination)->state;
        map.kind = Raster::SourceMap::Kind::MonoToColour;
        map.black = PixelOf(state.textColour);
        map.white = PixelOf(state.bkColour);
    } else if (canvas.monochrome && !sourceCanvas.monochrome) {
        map.kind = Raster::SourceMap::Kind::ColourToMono;
        // In this direction `black` carries the source's background colour, the one that becomes
        // white on the monochrome side.
        map.black = PixelOf(FindDc(source)->state.bkColour);
    }
    return map;
}

RECT OnSurface(const RECT& rect, const Canvas& canvas) { return Moved(rect, canvas.origin); }

BOOL Transfer(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
              int sourceWidth, int sourceHeight, DWORD rop, SourceRule rule, const UINT* transparent)
{
    auto lock = Lock();
    // The operation is checked before the contexts, so an unsupported one is refused whatever the
    // handles are.
    Raster::Mix mix;
    if (!MixOf(rop, mix)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Canvas canvas;
    Source from;
    RECT whole;
    bool nothing = false;
    if (!Prepare(destination, {x, y, x + width, y + height}, source,
                 {sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight}, rule, canvas, whole, from, nothing))
        return FALSE;
    if (nothing)
        return TRUE;
    const Raster::SourceMap map = MapOf(destination, canvas, source, from.canvas);
    // The destination's stretch mode decides, not the source's.
    const Raster::StretchMode mode = FindDc(destination)->state.stretchMode == HALFTONE
                                         ? Raster::StretchMode::Average
                                         : Raster::StretchMode::Nearest;
    // The key is compared as a surface pixel, so the colour is converted first; a null pointer in
    // the call below means that no colour is left out.
    std::uint32_t key = 0;
    if (transparent != nullptr)
        key = PixelOf(*transparent);
    const RECT onSurface = OnSurface(whole, canvas);
    // Each callback gets one piece to draw together with the full rectangles. The scaling is
    // reckoned from the whole, so that pieces cut by clipping still line up with each other.
    canvas.Paint(PixelRegion(whole), [&](const RECT& rect) {
        Raster::Copy(canvas.surface, rect, onSurface, from.canvas.surface, from.rect, map, mix, mode,
                     transparent != nullptr ? &key : nullptr);
    });
    return TRUE;
}

} // namespace

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    if (!UsesSource(rop))
        return PatBlt(destination, x, y, width, height, rop);
    // Both sides get the same logical size, but each is mapped by its own context, so the device
    // sizes can still differ and the copy then scales.
    return Transfer(destination, x, y, width, height, source, sourceX, sourceY, width, height, rop,
                    SourceRule::ClipToSurface, nullptr);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop)
{
    if (!UsesSource(rop))
        return PatBlt(destination, x, y, width, height, rop);
    return Transfer(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop,
                    SourceRule::ClipToSurface, nullptr);
}

BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT transparent)
{
    // The key is given as a pointer because any value, 0 for black included, is a usable colour.
    return Transfer(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY,
                    SourceRule::MustFit, &transparent);
}

BOOL AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend)
{
    // Only the lowest bit of AlphaFormat may be set: 0 and 1 pass, 2 is refused.
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 || (blend.AlphaFormat & ~AC_SRC_ALPHA) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = Lock();
    Canvas canvas;
    Source from;
    RECT whole;
    bool nothing = false;
    if (!Prepare(destination, {x, y, x + width, y + height}, source,
                 {sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight}, SourceRule::MustFit, canvas, whole,
                 from, nothing))
        return FALSE;
    if (nothing)
        return TRUE;
    const RECT onSurface = OnSurface(whole, canvas);
    canvas.Paint(PixelRegion(whole), [&](const RECT& rect) {
        // No SourceMap is passed, so text and background colours play no part here, nor does the
        // stretch mode.
        Raster::Blend(canvas.surface, rect, onSurface, from.canvas.surface, from.rect, blend.SourceConstantAlpha,
                      (blend.AlphaFormat & AC_SRC_ALPHA) != 0);
    });
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    // Fills use the same device coordinates as the transfers; the surface's origin is left to the
    // painting.
    const PixelRegion shape(ToDeviceRect(context->state, RECT{x, y, x + width, y + height}));
    switch (rop) {
    case PATCOPY:
        FillShape(dc, shape, reinterpret_cast<HBRUSH>(context->state.brush));
        return TRUE;
    case PATINVERT:
        FillShape(dc, shape, reinterpret_cast<HBRUSH>(context->state.brush), Raster::Mix::Xor);
        return TRUE;
    case DSTINVERT:
    case BLACKNESS:
    case WHITENESS: {
        Canvas canvas;
        CanvasOf(dc, canvas);
        // DSTINVERT needs no brush: Xor with 0xFFFFFF flips the 24 colour bits and leaves the top
        // byte, so 0x123456 becomes 0xEDCBA9. The other two simply copy their pixel.
        const std::uint32_t pixel = rop == BLACKNESS ? 0 : 0xFFFFFF;
        const Raster::Mix mix = rop == DSTINVERT ? Raster::Mix::Xor : Raster::Mix::Copy;
        canvas.Paint(shape, [&](const RECT& rect) { Raster::FillSolid(canvas.surface, rect, pixel, mix); });
        return TRUE;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}
