#include "platform/gdi/FontEngine.h"

#include "platform/gdi/EightUnits.h"
#include "platform/gdi/GdiInternals.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <tuple>

namespace FontEngine {
namespace {

constexpr int kMaxEm = 1000; // pixels; larger requests draw at this size
constexpr int kDefaultCell = 16;
// The stand-in face is set this many hundredths as wide as its em is high: DejaVu Sans is wider
// than the dialog font it stands in for, and dialog templates size their controls for that
// font's texts, so at full width a template's texts would be cut short or wrap out of sight.
constexpr int kWidthPercent = 84;

int Narrowed(int width) { return width * kWidthPercent / 100; }

int Scaled(long units, int em, int unitsPerEm)
{
    return static_cast<int>(std::lround(static_cast<double>(units) * em / unitsPerEm));
}

class Library {
public:
    ~Library()
    {
        for (auto& [path, face] : mFaces)
            FT_Done_Face(face);
        if (mLibrary != nullptr)
            FT_Done_FreeType(mLibrary);
    }

    FT_Face Face(const char* path, std::string& problem)
    {
        if (mLibrary == nullptr && FT_Init_FreeType(&mLibrary) != 0) {
            mLibrary = nullptr;
            problem = "FreeType cannot start";
            return nullptr;
        }
        if (auto found = mFaces.find(path); found != mFaces.end())
            return found->second;
        FT_Face face = nullptr;
        if (FT_New_Face(mLibrary, path, 0, &face) != 0) {
            problem = std::string("the font ") + path + " cannot be opened: install fonts-dejavu-core";
            return nullptr;
        }
        mFaces[path] = face;
        return face;
    }

private:
    FT_Library mLibrary = nullptr;
    std::map<std::string, FT_Face, std::less<>> mFaces; // found by a path without a string made for it
};

Library& TheLibrary()
{
    static Library library;
    return library;
}

class FreeTypeFont : public RealisedFont {
public:
    FreeTypeFont(FT_Face face, int em, bool bold) : mFace(face), mBold(bold)
    {
        const int unitsPerEm = face->units_per_EM;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const long winAscent = os2 != nullptr ? os2->usWinAscent : face->ascender;
        const long winDescent = os2 != nullptr ? os2->usWinDescent : -face->descender;
        mMetrics.emHeight = em;
        mMetrics.ascent = Scaled(winAscent, em, unitsPerEm);
        mMetrics.descent = Scaled(winDescent, em, unitsPerEm);
        mMetrics.height = mMetrics.ascent + mMetrics.descent;
        const long lineGap = face->height - (face->ascender - face->descender);
        const long extra = lineGap - ((winAscent + winDescent) - (face->ascender - face->descender));
        mMetrics.externalLeading = std::max(0, Scaled(extra, em, unitsPerEm));
        mMetrics.aveCharWidth = Narrowed(os2 != nullptr ? Scaled(os2->xAvgCharWidth, em, unitsPerEm) : em / 2);
        mMetrics.maxCharWidth = Narrowed(Scaled(face->bbox.xMax - face->bbox.xMin, em, unitsPerEm));
        mMetrics.underlinePosition = std::max(1, Scaled(-face->underline_position, em, unitsPerEm));
        mMetrics.underlineThickness = std::max(1, Scaled(face->underline_thickness, em, unitsPerEm));
        mMetrics.strikeoutPosition =
            os2 != nullptr ? Scaled(os2->yStrikeoutPosition, em, unitsPerEm) : mMetrics.ascent / 3;
    }

    const Metrics& Measures() const override { return mMetrics; }
    bool Bold() const override { return mBold; }

private:
    const GlyphImage& Made(char32_t character) override
    {
        if (auto found = mGlyphs.find(character); found != mGlyphs.end())
            return found->second;
        GlyphImage& image = mGlyphs[character];
        if (character < 0x20)
            return image;
        // Faces are shared between sizes: set this one's before each glyph is made.
        if (FT_Set_Pixel_Sizes(mFace, static_cast<FT_UInt>(Narrowed(mMetrics.emHeight)),
                               static_cast<FT_UInt>(mMetrics.emHeight)) != 0)
            return image;
        const FT_UInt index = FT_Get_Char_Index(mFace, character);
        if (FT_Load_Glyph(mFace, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(mFace->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return image;
        const FT_GlyphSlot slot = mFace->glyph;
        image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        image.left = slot->bitmap_left;
        image.top = slot->bitmap_top;
        Raster::GlyphBitmap& bitmap = image.bitmap;
        bitmap.width = static_cast<int>(slot->bitmap.width);
        bitmap.rows = static_cast<int>(slot->bitmap.rows);
        bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
        for (int y = 0; y < bitmap.rows; ++y)
            std::copy_n(slot->bitmap.buffer + static_cast<std::ptrdiff_t>(y) * slot->bitmap.pitch, bitmap.width,
                        bitmap.coverage.data() + static_cast<std::size_t>(y) * bitmap.width);
        return image;
    }

    FT_Face mFace;
    bool mBold;
    Metrics mMetrics;
    std::map<char32_t, GlyphImage> mGlyphs; // nodes stay put, so the index may point into them
};

} // namespace

const GlyphImage& RealisedFont::Indexed(char32_t character)
{
    const GlyphImage& image = Made(character);
    if (character < kIndexed)
        mIndexed[character] = &image;
    return image;
}

std::shared_ptr<RealisedFont> Realise(const LOGFONTW& font, int deviceHeight, std::string& problem)
{
    static std::map<std::tuple<bool, int>, std::shared_ptr<RealisedFont>> cache;
    // A status line's font is asked for at each paint: found by the request, without opening
    // the face or working out the em again. Fonts are never dropped, which keeps it true.
    static std::map<std::tuple<bool, int>, std::shared_ptr<RealisedFont>> byRequest;
    const bool bold = font.lfWeight >= FW_SEMIBOLD;
    // Mostly the request is the one before (a status line painted each time): its answer is
    // kept at hand, which the fonts never being dropped keeps true as well.
    static std::tuple<bool, int> lastRequest;
    static std::shared_ptr<RealisedFont> lastAnswer;
    if (lastAnswer != nullptr && lastRequest == std::tuple{bold, deviceHeight})
        return lastAnswer;
    if (auto found = byRequest.find({bold, deviceHeight}); found != byRequest.end()) {
        lastRequest = {bold, deviceHeight};
        lastAnswer = found->second;
        return found->second;
    }
    FT_Face face = TheLibrary().Face(bold ? RECURRA_FONT_BOLD : RECURRA_FONT_REGULAR, problem);
    if (face == nullptr)
        return nullptr;
    // A cell height asks for the em that gives that ascent + descent.
    int em = 0;
    if (deviceHeight < 0) {
        em = -deviceHeight;
    } else {
        const int cell = deviceHeight == 0 ? kDefaultCell : deviceHeight;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const long units = os2 != nullptr ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
        em = static_cast<int>(std::lround(static_cast<double>(cell) * face->units_per_EM / units));
    }
    em = std::clamp(em, 1, kMaxEm);
    auto& slot = cache[{bold, em}];
    if (slot == nullptr)
        slot = std::make_shared<FreeTypeFont>(face, em, bold);
    byRequest[{bold, deviceHeight}] = slot;
    return slot;
}

std::u32string CodePoints(const char16_t* text, std::size_t length)
{
    std::u32string points;
    AppendCodePoints(text, length, points);
    return points;
}

void AppendCodePoints(const char16_t* text, std::size_t length, std::u32string& points)
{
    // Written in place, the string sized once: a status line is converted at each paint.
    const std::size_t start = points.size();
    points.resize(start + length);
    char32_t* out = points.data() + start;
    // Eight units at a time while none of them is a surrogate: each is its code point.
    using EightPoints = std::uint32_t __attribute__((vector_size(32)));
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        const EightUnits::Units units = EightUnits::Load(text + i);
        if (EightUnits::Any((units & 0xF800) == 0xD800))
            break;
        const EightPoints widened = __builtin_convertvector(units, EightPoints);
        std::memcpy(out, &widened, sizeof widened);
        out += 8;
    }
    for (; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit < 0xD800 || unit >= 0xE000) {
            *out++ = unit;
        } else if (unit < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            *out++ = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else {
            *out++ = 0xFFFD;
        }
    }
    points.resize(static_cast<std::size_t>(out - points.data()));
}

} // namespace FontEngine
