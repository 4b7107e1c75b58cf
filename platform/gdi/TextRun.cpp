#include "platform/gdi/TextRun.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/win32/LastError.h"

#include <algorithm>
#include <array>

namespace TextRun {

using namespace GdiInternals;

std::shared_ptr<FontEngine::RealisedFont> FontOf(HDC dc)
{
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return nullptr;
    return FontOf(context->state, FindFont(context->state.font));
}

std::shared_ptr<FontEngine::RealisedFont> FontOf(const DcState& state, const FontRecord* font)
{
    if (font == nullptr)
        font = FindFont(GetStockObject(SYSTEM_FONT));
    const LONG height = font->logFont.lfHeight;
    const int device = height < 0 ? -ScaleY(state, -height) : ScaleY(state, height);
    std::string problem;
    auto realised = FontEngine::Realise(font->logFont, device, problem);
    if (realised == nullptr)
        SetLastError(ERROR_FILE_NOT_FOUND);
    return realised;
}

int AppendAdvances(FontEngine::RealisedFont& font, std::u32string_view text, int tabWidth, std::vector<int>& advances)
{
    const std::size_t start = advances.size();
    advances.resize(start + text.size());
    int* out = advances.data() + start;
    int x = 0;
    if (tabWidth <= 0) { // mostly: every advance the glyph's own
        for (char32_t character : text) {
            const int advance = font.Glyph(character).advance;
            *out++ = advance;
            x += advance;
        }
        return x;
    }
    for (char32_t character : text) {
        int advance = font.Glyph(character).advance;
        if (character == U'\t')
            advance = (x / tabWidth + 1) * tabWidth - x;
        *out++ = advance;
        x += advance;
    }
    return x;
}

std::vector<int> Advances(FontEngine::RealisedFont& font, std::u32string_view text, int tabWidth)
{
    std::vector<int> advances;
    AppendAdvances(font, text, tabWidth, advances);
    return advances;
}

int Width(const int* advances, std::size_t count)
{
    int width = 0;
    for (std::size_t i = 0; i < count; ++i)
        width += advances[i];
    return width;
}

namespace {

// The common part of two rectangles; false, and nothing of use in `out`, when they do not meet.
inline bool Meet(const RECT& a, const RECT& b, RECT& out)
{
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return out.left < out.right && out.top < out.bottom;
}

// A blend depends on nothing but the ink, the coverage and the pixel under it: what the last
// runs worked out serves the next ones of that ink (under the drawing layer's lock). Embossed
// text alternates two inks over a face, so a few are kept; a new one takes the oldest's place.
Raster::GlyphInk& InkOf(std::uint32_t pixel)
{
    constexpr std::size_t kInks = 4;
    static std::array<Raster::GlyphInk, kInks> inks{Raster::GlyphInk(0), Raster::GlyphInk(0), Raster::GlyphInk(0),
                                                    Raster::GlyphInk(0)};
    static std::size_t oldest = 0;
    for (Raster::GlyphInk& ink : inks) {
        if (ink.pixel == pixel)
            return ink;
    }
    Raster::GlyphInk& ink = inks[oldest];
    oldest = (oldest + 1) % kInks;
    ink = Raster::GlyphInk(pixel);
    return ink;
}

} // namespace

void Draw(HDC dc, FontEngine::RealisedFont& font, POINT pen, std::u32string_view text, const int* advances,
          const Look& look, const PixelRegion* clip)
{
    Canvas canvas;
    if (!CanvasOf(dc, canvas) || canvas.surface.Empty())
        return;
    const std::uint32_t pixel = canvas.Ink(PixelOf(look.colour));
    const FontEngine::Metrics& metrics = font.Measures();
    const auto line = [&](int left, int right, int top, int thickness) {
        PixelRegion bar(RECT{left, top, right, top + thickness});
        if (clip != nullptr)
            bar.Intersect(*clip);
        canvas.Paint(bar, [&](const RECT& rect) { Raster::FillSolid(canvas.surface, rect, pixel); });
    };
    // Mostly the reach and the clip are a rectangle each (a status line set every second): a
    // glyph is then clipped to their common rectangle, moved onto the surface once, without
    // regions of its own.
    const bool rectangular = canvas.reach.RectCount() <= 1 && (clip == nullptr || clip->RectCount() <= 1);
    RECT limit = canvas.reach.Box();
    if (rectangular && clip != nullptr && !Meet(limit, clip->Box(), limit))
        limit = RECT{};
    // Kept in locals, which drawing a glyph cannot change.
    const Surface surface = canvas.surface;
    const POINT shift = canvas.origin;
    const RECT limitOnSurface{limit.left + shift.x, limit.top + shift.y, limit.right + shift.x, limit.bottom + shift.y};
    const int underlinedCharacter = look.underlinedCharacter;
    Raster::GlyphInk& ink = InkOf(pixel);
    const auto underline = [&](int left, int right) {
        line(left, right, pen.y + metrics.underlinePosition, metrics.underlineThickness);
    };
    int x = pen.x;
    if (rectangular) {
        // The glyphs go to the engine a line at a time, which looks at the background under
        // them once: as many as a batch holds, and those up to a prefix's underline before it,
        // which lies under the ones after it.
        constexpr std::size_t kBatch = 64;
        std::array<Raster::PlacedGlyph, kBatch> placed;
        // The pen on the surface.
        int penX = pen.x + shift.x;
        const int baseline = pen.y + shift.y;
        for (std::size_t from = 0; from < text.size();) {
            std::size_t to = std::min(text.size(), from + kBatch);
            const bool underlines =
                underlinedCharacter >= static_cast<int>(from) && underlinedCharacter < static_cast<int>(to);
            if (underlines)
                to = static_cast<std::size_t>(underlinedCharacter) + 1;
            Raster::PlacedGlyph* next = placed.data();
            for (std::size_t i = from; i < to; ++i) {
                const FontEngine::GlyphImage& glyph = font.Glyph(text[i]);
                if (glyph.bitmap.width > 0 && glyph.bitmap.rows > 0)
                    *next++ = {&glyph.bitmap, {penX + glyph.left, baseline - glyph.top}};
                penX += advances[i];
            }
            if (next != placed.data())
                Raster::Glyphs(surface, limitOnSurface, placed.data(), static_cast<std::size_t>(next - placed.data()),
                               ink);
            if (underlines)
                underline(penX - shift.x - advances[to - 1], penX - shift.x);
            from = to;
        }
        x = penX - shift.x;
    } else {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const FontEngine::GlyphImage& glyph = font.Glyph(text[i]);
            const Raster::GlyphBitmap& bitmap = glyph.bitmap;
            if (bitmap.width > 0 && bitmap.rows > 0) {
                const POINT origin{x + glyph.left + shift.x, pen.y - glyph.top + shift.y};
                PixelRegion shape(RECT{x + glyph.left, pen.y - glyph.top, x + glyph.left + bitmap.width,
                                       pen.y - glyph.top + bitmap.rows});
                if (clip != nullptr)
                    shape.Intersect(*clip);
                canvas.Paint(shape, [&](const RECT& rect) { Raster::Glyph(surface, rect, bitmap, origin, ink); });
            }
            if (static_cast<int>(i) == underlinedCharacter)
                underline(x, x + advances[i]);
            x += advances[i];
        }
    }
    if (look.underline)
        underline(pen.x, x);
    if (look.strikeOut)
        line(pen.x, x, pen.y - metrics.strikeoutPosition, metrics.underlineThickness);
}

} // namespace TextRun
