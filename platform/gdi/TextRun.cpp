#include "platform/gdi/TextRun.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/win32/LastError.h"

namespace TextRun {

using namespace GdiInternals;

std::shared_ptr<FontEngine::RealisedFont> FontOf(HDC dc)
{
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return nullptr;
    const FontRecord* font = FindFont(context->state.font);
    if (font == nullptr)
        font = FindFont(GetStockObject(SYSTEM_FONT));
    const LONG height = font->logFont.lfHeight;
    const int device = height < 0 ? -ScaleY(context->state, -height) : ScaleY(context->state, height);
    std::string problem;
    auto realised = FontEngine::Realise(font->logFont, device, problem);
    if (realised == nullptr)
        SetLastError(ERROR_FILE_NOT_FOUND);
    return realised;
}

std::vector<int> Advances(FontEngine::RealisedFont& font, const std::u32string& text, int tabWidth)
{
    std::vector<int> advances;
    advances.reserve(text.size());
    int x = 0;
    for (char32_t character : text) {
        int advance = font.Glyph(character).advance;
        if (character == U'\t' && tabWidth > 0)
            advance = (x / tabWidth + 1) * tabWidth - x;
        advances.push_back(advance);
        x += advance;
    }
    return advances;
}

int Width(const std::vector<int>& advances)
{
    int width = 0;
    for (int advance : advances)
        width += advance;
    return width;
}

void Draw(HDC dc, FontEngine::RealisedFont& font, POINT pen, const std::u32string& text,
          const std::vector<int>& advances, const Look& look, const PixelRegion* clip)
{
    Canvas canvas;
    if (!CanvasOf(dc, canvas) || canvas.surface.Empty())
        return;
    const std::uint32_t pixel = canvas.Ink(PixelOf(look.colour));
    const FontEngine::Metrics& metrics = font.Measures();
    int x = pen.x;
    const auto line = [&](int left, int right, int top, int thickness) {
        PixelRegion bar(RECT{left, top, right, top + thickness});
        if (clip != nullptr)
            bar.Intersect(*clip);
        canvas.Paint(bar, [&](const RECT& rect) { Raster::FillSolid(canvas.surface, rect, pixel); });
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const FontEngine::GlyphImage& glyph = font.Glyph(text[i]);
        if (glyph.width > 0 && glyph.rows > 0) {
            const RECT box{x + glyph.left, pen.y - glyph.top, x + glyph.left + glyph.width, pen.y - glyph.top + glyph.rows};
            PixelRegion shape(box);
            if (clip != nullptr)
                shape.Intersect(*clip);
            const POINT origin{box.left + canvas.origin.x, box.top + canvas.origin.y};
            canvas.Paint(shape, [&](const RECT& rect) {
                Raster::Glyph(canvas.surface, rect, glyph.coverage.data(), glyph.width, origin, pixel);
            });
        }
        if (static_cast<int>(i) == look.underlinedCharacter)
            line(x, x + advances[i], pen.y + metrics.underlinePosition, metrics.underlineThickness);
        x += advances[i];
    }
    if (look.underline)
        line(pen.x, x, pen.y + metrics.underlinePosition, metrics.underlineThickness);
    if (look.strikeOut)
        line(pen.x, x, pen.y - metrics.strikeoutPosition, metrics.underlineThickness);
}

} // namespace TextRun
