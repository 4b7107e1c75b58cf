// The raster engine: the few primitives that every drawing call comes down to. It sees
// surfaces and rectangles that the device-context layer has already clipped to the surface and
// to the clip region, never a device context; each routine asserts that its rectangle fits.
#pragma once

#include "platform/gdi/Surface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Raster {

// How a new pixel combines with the one on the surface (the binary raster operations in use).
enum class Mix { Copy, And, Or, Xor, NotCopy };

// An 8 x 8 pattern of pixels, row by row. Its cell (0, 0) lies on the surface point `origin`
// and repeats from there; a pixel whose bit in `opaque` (bit y x 8 + x) is clear leaves the
// surface as it is.
struct Pattern {
    std::uint32_t pixels[64];
    std::uint64_t opaque;
    POINT origin;
};

// How source pixels turn into destination pixels before they mix.
struct SourceMap {
    enum class Kind { Same, MonoToColour, ColourToMono } kind = Kind::Same;
    std::uint32_t black = 0; // MonoToColour: what black becomes; ColourToMono: the colour that becomes white
    std::uint32_t white = 0; // MonoToColour: what white becomes
};

enum class StretchMode { Nearest, Average };

void FillSolid(const Surface& surface, const RECT& rect, std::uint32_t pixel, Mix mix = Mix::Copy);
void FillPattern(const Surface& surface, const RECT& rect, const Pattern& pattern, Mix mix = Mix::Copy);

// Copies the part `clipped` of the destination rectangle `whole` from `sourceRect` of `source`,
// scaled when the sizes differ. `sourceRect` lies within the source. With `transparent`, source
// pixels of that colour (compared without alpha, after the map) leave the destination alone.
void Copy(const Surface& destination, const RECT& clipped, const RECT& whole, const Surface& source,
          const RECT& sourceRect, const SourceMap& map = {}, Mix mix = Mix::Copy,
          StretchMode mode = StretchMode::Nearest, const std::uint32_t* transparent = nullptr);

// Blends `sourceRect` of `source` over the part `clipped` of `whole`, scaled as by Copy (nearest
// pixel): destination = source x constantAlpha / 255 + destination x (1 - that alpha), where the
// source is premultiplied when `perPixelAlpha`, and its alpha is then part of that alpha.
void Blend(const Surface& destination, const RECT& clipped, const RECT& whole, const Surface& source,
           const RECT& sourceRect, std::uint8_t constantAlpha, bool perPixelAlpha);

// The colour glyphs are drawn in, with the blend of each coverage over the surface pixel it
// met last: text mostly lies on a background of one colour, so few blends are worked out. It
// may serve every glyph of its colour, on any surface.
struct GlyphInk {
    // Marks an entry of `under` as worked out; no 32-bit pixel has it, so a fresh entry meets none.
    static constexpr std::uint64_t kKnown = std::uint64_t{1} << 32;

    explicit GlyphInk(std::uint32_t colour) : pixel(colour) {}

    std::uint32_t pixel;
    std::uint64_t under[256] = {}; // the surface pixel with kKnown, by coverage
    std::uint32_t blended[256];
};

// A glyph's coverage, one byte a pixel row by row (255 full), with the pictures it keeps of
// itself: text mostly lies on a background of one colour, and a glyph drawn where all it
// covers shows that colour is copied from its picture rather than blended pixel by pixel. A
// picture is made anew for another ink or background; the coverage is set once, before the
// glyph is drawn, which keeps the pictures true to it.
struct GlyphBitmap {
    // The glyph in `ink` over `background`, as blending it pixel by pixel would give.
    struct Picture {
        std::uint32_t ink = 0;
        std::uint32_t background = 0;
        std::vector<std::uint32_t> pixels; // rows x width; empty until made
    };
    // Larger glyphs are blended pixel by pixel: their pictures would cost more memory than they save.
    static constexpr int kMostPictured = 64 * 64;

    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
    // Drawing caches, not part of the glyph's value (under the drawing layer's lock). Two:
    // embossed text draws each glyph in two inks by turns.
    mutable std::array<Picture, 2> pictures;
    mutable std::size_t lastPicture = 0;
};

// Draws the glyph in the ink's colour: the coverage's top-left byte lands on the surface point
// `origin`; only the part of the glyph's box within `clip` is touched, and that part lies within
// the surface.
void Glyph(const Surface& surface, const RECT& clip, const GlyphBitmap& glyph, POINT origin, GlyphInk& ink);

// A glyph of a line of text: its coverage's top-left byte lands on the surface point `origin`.
struct PlacedGlyph {
    const GlyphBitmap* bitmap;
    POINT origin;
};

// Draws the `count` glyphs one after the other as Glyph would. Text mostly lies on a background
// of one colour, as right after its fill: the line is then looked at once, not each glyph's rows.
void Glyphs(const Surface& surface, const RECT& clip, const PlacedGlyph* glyphs, std::size_t count, GlyphInk& ink);

} // namespace Raster
