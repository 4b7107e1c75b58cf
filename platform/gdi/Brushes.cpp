/*
 * Creates brush records and turns them into what the raster routines fill with. The creating
 * functions store the style with a colour, a hatch number or an 8 x 8 cell of pixels. Colours that
 * depend on a context are left open until PatternOf is given that context's state, so one brush
 * can look different in two contexts. PatternOf yields either a single pixel or a pattern with a
 * bit for each opaque cell.
 */
#include "platform/gdi/Brushes.h"

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win32/LastError.h"

using namespace GdiInternals;

namespace {

HBRUSH Add(const BrushRecord& brush)
{
    ObjectRecord record;
    record.data = brush;
    return reinterpret_cast<HBRUSH>(AddObject(OBJ_BRUSH, std::move(record)));
}

// Set pixels of each hatch's 8 x 8 cell, row by row, bit 7 the left pixel.
constexpr std::uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // forward diagonal, top left to bottom right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // backward diagonal
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08}, // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagonal cross
};

} // namespace

HBRUSH CreateSolidBrush(COLORREF colour)
{
    auto lock = Lock();
    BrushRecord brush;
    brush.style = BS_SOLID;
    // Only the 24 colour bits are kept; the top byte of a COLORREF is dropped.
    brush.colour = colour & 0xFFFFFF;
    return Add(brush);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour)
{
    // PatternOf uses the number as an index into kHatches without testing it again, so it has to
    // be in range here.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = Lock();
    BrushRecord brush;
    brush.style = BS_HATCHED;
    brush.colour = colour & 0xFFFFFF;
    brush.hatch = hatch;
    return Add(brush);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto lock = Lock();
    BitmapRecord* source = FindBitmap(bitmap);
    if (source == nullptr)
        return nullptr;
    BrushRecord brush;
    brush.style = BS_PATTERN;
    brush.monochrome = source->bitsPerPixel == 1;
    const Surface view = source->View();
    // The pixels are copied, so the brush does not depend on the bitmap afterwards. A smaller
    // bitmap repeats: a width of 3 fills the columns with 0, 1, 2, 0, 1, 2, 0, 1. Of a larger one
    // only the top left 8 x 8 pixels are used.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            brush.pattern[y * 8 + x] = view.Row(y % view.height)[x % view.width];
    }
    return Add(brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (brush == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The style decides how lbHatch is read: as a hatch number for BS_HATCHED, as a bitmap handle
    // for BS_PATTERN.
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

namespace GdiInternals {

// Writes `solid` or `pattern`, as `isSolid` tells, and leaves the other alone. False means a style
// with nothing to paint with, and then neither is set.
bool PatternOf(const BrushRecord& brush, const DcState& state, Raster::Pattern& pattern, std::uint32_t& solid,
               bool& isSolid)
{
    isSolid = false;
    switch (brush.style) {
    case BS_SOLID:
        isSolid = true;
        solid = SolidPixelOf(brush, state);
        return true;
    case BS_HATCHED: {
        const bool opaque = state.bkMode != 1; // TRANSPARENT leaves the gaps
        // Bit y * 8 + x stands for a cell: the horizontal hatch, set in row 4 only, gives bits 32
        // to 39 when the gaps are transparent. Gap pixels get the background colour either way,
        // but count only when their bit is set.
        pattern.opaque = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int cell = y * 8 + x;
                const bool set = (kHatches[brush.hatch][y] >> (7 - x)) & 1;
                pattern.pixels[cell] = PixelOf(set ? brush.colour : state.bkColour);
                if (set || opaque)
                    pattern.opaque |= std::uint64_t{1} << cell;
            }
        }
        return true;
    }
    case BS_PATTERN:
        // Pattern brushes cover all 64 cells, whatever the background mode.
        pattern.opaque = ~std::uint64_t{0};
        for (int cell = 0; cell < 64; ++cell) {
            const std::uint32_t pixel = brush.pattern[cell];
            // A monochrome pattern takes its colours from the context, black becoming the text
            // colour and the rest the background colour; a colour pattern keeps its pixels.
            pattern.pixels[cell] =
                brush.monochrome ? PixelOf((pixel & 0xFFFFFF) == 0 ? state.textColour : state.bkColour) : pixel;
        }
        return true;
    default:
        return false;
    }
}

} // namespace GdiInternals
