/*
 * Places a run of text in device units and hands it to TextRun for drawing. ExtTextOutW does the
 * work: it maps the reference point, applies the alignment, fills backgrounds and then draws the
 * glyphs over them; TextOutW is a plain call of it. GetTextExtentPoint32W measures with the same
 * font and advances but converts the result back to logical units. Both hold the drawing layer's
 * lock while they use the context's record.
 */
#include "platform/gdi/Text.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/TextRun.h"
#include "platform/win32/LastError.h"

using namespace GdiInternals;

namespace {

std::size_t LengthOf(LPCWSTR text, int count)
{
    if (count >= 0)
        return static_cast<std::size_t>(count);
    std::size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

void FillDevice(HDC dc, const PixelRegion& shape, COLORREF colour)
{
    Canvas canvas;
    if (!CanvasOf(dc, canvas))
        return;
    const std::uint32_t pixel = canvas.Ink(PixelOf(colour));
    canvas.Paint(shape, [&](const RECT& rect) { Raster::FillSolid(canvas.surface, rect, pixel); });
}

} // namespace

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx)
{
    if (text == nullptr && count > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    auto font = context == nullptr ? nullptr : TextRun::FontOf(dc);
    if (font == nullptr)
        return FALSE;
    DcState& state = context->state;
    const std::u32string characters = FontEngine::CodePoints(text, count);
    std::vector<int> advances = TextRun::Advances(*font, characters);
    if (dx != nullptr) {
        // The given advances count per UTF-16 unit; a surrogate pair takes the sum of its two.
        std::size_t unit = 0;
        // Two indices run side by side: `i` over code points, `unit` over `dx`. For a letter
        // followed by a surrogate pair, a `dx` of 5, 7, 3 gives advances of 5 and 10 before
        // scaling. The test against `count` keeps a pair from reading past the end of `dx`.
        for (std::size_t i = 0; i < characters.size(); ++i) {
            int advance = dx[unit++];
            if (characters[i] >= 0x10000 && unit < count)
                advance += dx[unit++];
            advances[i] = ScaleX(state, advance);
        }
    }
    const int width = TextRun::Width(advances);
    const FontEngine::Metrics& metrics = font->Measures();
    // The current position replaces the caller's x and y while still in logical units, so this
    // must come before ToDevice.
    if (state.textAlign & TA_UPDATECP) {
        x = state.position.x;
        y = state.position.y;
    }
    const POINT reference = ToDevice(state, {x, y});
    int left = reference.x;
    // TA_CENTER includes the bit of TA_RIGHT, so the whole mask is compared first; a plain bit
    // test would take right-aligned text for centred. TA_BASELINE and TA_BOTTOM below overlap in
    // the same way.
    if ((state.textAlign & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (state.textAlign & TA_RIGHT)
        left -= width;
    // With neither flag set the reference point is the top of the cell, and the baseline lies one
    // ascent below it.
    int baseline = reference.y + metrics.ascent;
    if ((state.textAlign & TA_BASELINE) == TA_BASELINE)
        baseline = reference.y;
    else if (state.textAlign & TA_BOTTOM)
        baseline = reference.y - metrics.descent;
    if (state.textAlign & TA_UPDATECP)
        state.position.x += UnscaleX(state, width) * ((state.textAlign & TA_CENTER) == TA_RIGHT ? -1 : 1);

    std::optional<PixelRegion> clip;
    if (rect != nullptr) {
        // The box is in device units, as are the clip and the cell made from it below.
        const PixelRegion box(ToDeviceRect(state, *rect));
        if (options & ETO_OPAQUE)
            FillDevice(dc, box, state.bkColour);
        if (options & ETO_CLIPPED)
            clip = box;
    }
    // Skipped when the opaque rectangle was asked for, as that has already laid the background.
    // Otherwise the cell spans the advances' width from ascent to descent, cut to the clip so that
    // it can't spill out of the rectangle.
    if (state.bkMode == OPAQUE && !(rect != nullptr && (options & ETO_OPAQUE))) {
        PixelRegion cell(RECT{left, baseline - metrics.ascent, left + width, baseline + metrics.descent});
        if (clip)
            cell.Intersect(*clip);
        FillDevice(dc, cell, state.bkColour);
    }
    const FontRecord* record = FindFont(state.font);
    TextRun::Look look;
    look.colour = state.textColour;
    look.underline = record != nullptr && record->logFont.lfUnderline != 0;
    look.strikeOut = record != nullptr && record->logFont.lfStrikeOut != 0;
    // Drawn last, over both backgrounds; a null clip leaves the text unbounded by the rectangle.
    TextRun::Draw(dc, *font, {left, baseline}, characters, advances.data(), look, clip ? &*clip : nullptr);
    return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    // Refused before the cast, which would turn -1 into 4294967295 units.
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size)
{
    // A null text is accepted with a count of 0, which still reports the font's height.
    if (size == nullptr || count < 0 || (text == nullptr && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    auto font = context == nullptr ? nullptr : TextRun::FontOf(dc);
    if (font == nullptr)
        return FALSE;
    const std::u32string characters = FontEngine::CodePoints(text, LengthOf(text, count));
    size->cx = UnscaleX(context->state, TextRun::Width(TextRun::Advances(*font, characters)));
    size->cy = UnscaleY(context->state, font->Measures().height);
    return TRUE;
}
