// Fonts made real for drawing: FreeType faces of the stand-in font at a pixel size, their
// metrics and their glyphs' coverage, cached by face and size. Device units throughout.
// Not for use outside platform/gdi.
#pragma once

#include "platform/gdi/Fonts.h"
#include "platform/gdi/Raster.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace FontEngine {

struct Metrics {
    int emHeight = 0;
    int ascent = 0;
    int descent = 0;
    int height = 0; // ascent + descent
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlinePosition = 0; // below the baseline
    int underlineThickness = 1;
    int strikeoutPosition = 0; // above the baseline
};

struct GlyphImage {
    int advance = 0;
    int left = 0; // from the pen position to the coverage's left column
    int top = 0;  // from the baseline up to the coverage's top row
    Raster::GlyphBitmap bitmap;
};

class RealisedFont {
public:
    virtual ~RealisedFont() = default;
    virtual const Metrics& Measures() const = 0;
    // Characters below U+0020 have no width and no picture; others without a glyph in the
    // font draw as its missing-glyph box. Every character of a status line is asked for at
    // each paint, measured and drawn: the first 256 are found by index, without a call.
    const GlyphImage& Glyph(char32_t character)
    {
        if (character < kIndexed && mIndexed[character] != nullptr)
            return *mIndexed[character];
        return Indexed(character);
    }
    virtual bool Bold() const = 0;

protected:
    // The character's glyph, made on first use; it stays where it is while the font lives.
    virtual const GlyphImage& Made(char32_t character) = 0;

private:
    static constexpr char32_t kIndexed = 256;

    const GlyphImage& Indexed(char32_t character);

    std::array<const GlyphImage*, kIndexed> mIndexed{};
};

// The font for a description at a height in device pixels (its sign as lfHeight's). Null,
// with the reason in `problem`, when FreeType or the font file fails.
std::shared_ptr<RealisedFont> Realise(const LOGFONTW& font, int deviceHeight, std::string& problem);

// The code points of UTF-16 text; an unpaired surrogate becomes U+FFFD. AppendCodePoints adds
// them to the end of `points`.
std::u32string CodePoints(const char16_t* text, std::size_t length);
void AppendCodePoints(const char16_t* text, std::size_t length, std::u32string& points);

} // namespace FontEngine
