#include "platform/gdi/Raster.h"

#include "platform/win32/Assert.h"

#include <algorithm>
#include <cstring>

namespace Raster {
namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFF;

std::uint32_t Combine(std::uint32_t surface, std::uint32_t pixel, Mix mix)
{
    switch (mix) {
    case Mix::Copy:
        return pixel;
    case Mix::And:
        return surface & pixel;
    case Mix::Or:
        return surface | pixel;
    case Mix::Xor:
        return surface ^ (pixel & kColourBits);
    case Mix::NotCopy:
        return ~pixel & kColourBits;
    }
    return pixel;
}

std::uint32_t Mapped(std::uint32_t pixel, const SourceMap& map)
{
    switch (map.kind) {
    case SourceMap::Kind::Same:
        return pixel;
    case SourceMap::Kind::MonoToColour:
        return (pixel & kColourBits) == 0 ? map.black : map.white;
    case SourceMap::Kind::ColourToMono:
        return (pixel & kColourBits) == (map.black & kColourBits) ? kColourBits : 0;
    }
    return pixel;
}

// Four pixels read or written at once. A row of four or more is covered by fours from its
// start and a last four, which may overlap the one before it; narrower ones go by pixel.
using FourPixels = std::uint32_t __attribute__((vector_size(16)));

FourPixels FourAt(const std::uint32_t* pixels)
{
    FourPixels four;
    std::memcpy(&four, pixels, sizeof four);
    return four;
}

void FillRow(std::uint32_t* row, int count, std::uint32_t pixel)
{
    if (count < 4) {
        std::fill_n(row, count, pixel);
        return;
    }
    const FourPixels four = {pixel, pixel, pixel, pixel};
    // Walked by pointer, eight fours a step: a wide row's loop then costs little beside its stores.
    std::uint32_t* at = row;
    std::uint32_t* const end = row + count;
    for (; end - at >= 32; at += 32) {
        std::memcpy(at, &four, sizeof four);
        std::memcpy(at + 4, &four, sizeof four);
        std::memcpy(at + 8, &four, sizeof four);
        std::memcpy(at + 12, &four, sizeof four);
        std::memcpy(at + 16, &four, sizeof four);
        std::memcpy(at + 20, &four, sizeof four);
        std::memcpy(at + 24, &four, sizeof four);
        std::memcpy(at + 28, &four, sizeof four);
    }
    for (; end - at >= 4; at += 4)
        std::memcpy(at, &four, sizeof four);
    if (at < end)
        std::memcpy(end - 4, &four, sizeof four);
}

[[maybe_unused]] bool Within(const RECT& inner, const RECT& outer) // for the assertions
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The source column or row for destination position `d` of a span of `wholeLength` that maps
// onto `sourceLength` pixels from `sourceStart`: the pixel under the destination pixel's centre.
int SourceAt(int d, int wholeStart, int wholeLength, int sourceStart, int sourceLength)
{
    const long long offset = (2LL * (d - wholeStart) + 1) * sourceLength / (2LL * wholeLength);
    return sourceStart + static_cast<int>(offset);
}

std::uint32_t AverageOver(const Surface& source, int x0, int x1, int y0, int y1, const SourceMap& map)
{
    unsigned long long red = 0, green = 0, blue = 0, alpha = 0, count = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row = source.Row(y);
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t pixel = Mapped(row[x], map);
            alpha += pixel >> 24;
            red += (pixel >> 16) & 0xFF;
            green += (pixel >> 8) & 0xFF;
            blue += pixel & 0xFF;
            ++count;
        }
    }
    const auto mean = [count](unsigned long long sum) { return static_cast<std::uint32_t>((sum + count / 2) / count); };
    return (mean(alpha) << 24) | (mean(red) << 16) | (mean(green) << 8) | mean(blue);
}

} // namespace

void FillSolid(const Surface& surface, const RECT& rect, std::uint32_t pixel, Mix mix)
{
    RECURRA_ASSERT(surface.Holds(rect) && "a fill reaches the engine clipped to its surface");
    // Copied rows are written here four pixels at a time: for the rectangles painted (a status
    // line's background, the lines of an edge) that costs less than pixman's fill sets out.
    if (mix == Mix::Copy) {
        for (int y = rect.top; y < rect.bottom; ++y)
            FillRow(surface.Row(y) + rect.left, rect.right - rect.left, pixel);
        return;
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::uint32_t* row = surface.Row(y);
        for (int x = rect.left; x < rect.right; ++x)
            row[x] = Combine(row[x], pixel, mix);
    }
}

void FillPattern(const Surface& surface, const RECT& rect, const Pattern& pattern, Mix mix)
{
    RECURRA_ASSERT(surface.Holds(rect) && "a pattern fill reaches the engine clipped to its surface");
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::uint32_t* row = surface.Row(y);
        const int py = ((y - pattern.origin.y) % 8 + 8) % 8;
        for (int x = rect.left; x < rect.right; ++x) {
            const int cell = py * 8 + ((x - pattern.origin.x) % 8 + 8) % 8;
            if ((pattern.opaque >> cell) & 1)
                row[x] = Combine(row[x], pattern.pixels[cell], mix);
        }
    }
}

void Copy(const Surface& destination, const RECT& clipped, const RECT& whole, const Surface& source,
          const RECT& sourceRect, const SourceMap& map, Mix mix, StretchMode mode, const std::uint32_t* transparent)
{
    RECURRA_ASSERT(destination.Holds(clipped) && Within(clipped, whole) && "a copy reaches the engine clipped");
    RECURRA_ASSERT(source.Holds(sourceRect) && "a copy reads only its source's pixels");
    const int wholeWidth = whole.right - whole.left;
    const int wholeHeight = whole.bottom - whole.top;
    const int sourceWidth = sourceRect.right - sourceRect.left;
    const int sourceHeight = sourceRect.bottom - sourceRect.top;
    const bool average = mode == StretchMode::Average && (sourceWidth > wholeWidth || sourceHeight > wholeHeight);
    // Mostly a bitmap is copied at its own size (a button's glyph): each pixel then comes from
    // the same place in the source, which SourceAt would work out with a division a pixel.
    if (wholeWidth == sourceWidth && wholeHeight == sourceHeight) {
        for (int y = clipped.top; y < clipped.bottom; ++y) {
            std::uint32_t* row = destination.Row(y);
            const std::uint32_t* sourceRow = source.Row(sourceRect.top + (y - whole.top));
            for (int x = clipped.left, sx = sourceRect.left + (clipped.left - whole.left); x < clipped.right; ++x, ++sx) {
                const std::uint32_t pixel = Mapped(sourceRow[sx], map);
                if (transparent != nullptr && (pixel & kColourBits) == (*transparent & kColourBits))
                    continue;
                row[x] = Combine(row[x], pixel, mix);
            }
        }
        return;
    }
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        std::uint32_t* row = destination.Row(y);
        const int sy = SourceAt(y, whole.top, wholeHeight, sourceRect.top, sourceHeight);
        const std::uint32_t* sourceRow = source.Row(sy);
        for (int x = clipped.left; x < clipped.right; ++x) {
            std::uint32_t pixel;
            if (average) {
                const auto edge = [](int d, int start, int length, int sourceStart, int sourceLength) {
                    return sourceStart + static_cast<int>(static_cast<long long>(d - start) * sourceLength / length);
                };
                const int x0 = edge(x, whole.left, wholeWidth, sourceRect.left, sourceWidth);
                const int x1 = std::max(x0 + 1, edge(x + 1, whole.left, wholeWidth, sourceRect.left, sourceWidth));
                const int y0 = edge(y, whole.top, wholeHeight, sourceRect.top, sourceHeight);
                const int y1 = std::max(y0 + 1, edge(y + 1, whole.top, wholeHeight, sourceRect.top, sourceHeight));
                pixel = AverageOver(source, x0, x1, y0, y1, map);
            } else {
                pixel = Mapped(sourceRow[SourceAt(x, whole.left, wholeWidth, sourceRect.left, sourceWidth)], map);
            }
            if (transparent != nullptr && (pixel & kColourBits) == (*transparent & kColourBits))
                continue;
            row[x] = Combine(row[x], pixel, mix);
        }
    }
}

void Blend(const Surface& destination, const RECT& clipped, const RECT& whole, const Surface& source,
           const RECT& sourceRect, std::uint8_t constantAlpha, bool perPixelAlpha)
{
    RECURRA_ASSERT(destination.Holds(clipped) && Within(clipped, whole) && "a blend reaches the engine clipped");
    RECURRA_ASSERT(source.Holds(sourceRect) && "a blend reads only its source's pixels");
    const int wholeWidth = whole.right - whole.left;
    const int wholeHeight = whole.bottom - whole.top;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        std::uint32_t* row = destination.Row(y);
        const std::uint32_t* sourceRow =
            source.Row(SourceAt(y, whole.top, wholeHeight, sourceRect.top, sourceRect.bottom - sourceRect.top));
        for (int x = clipped.left; x < clipped.right; ++x) {
            const std::uint32_t s =
                sourceRow[SourceAt(x, whole.left, wholeWidth, sourceRect.left, sourceRect.right - sourceRect.left)];
            const std::uint32_t d = row[x];
            const unsigned sourceAlpha = perPixelAlpha ? (s >> 24) * constantAlpha / 255 : constantAlpha;
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const unsigned sc = (s >> shift) & 0xFF;
                const unsigned dc = (d >> shift) & 0xFF;
                // A premultiplied source is scaled by the constant alpha only; a plain one by its alpha.
                const unsigned part = perPixelAlpha ? sc * constantAlpha / 255 : sc * sourceAlpha / 255;
                const unsigned value = std::min(255u, part + dc * (255 - sourceAlpha) / 255);
                out |= value << shift;
            }
            row[x] = out;
        }
    }
}

namespace {

// A coverage's blend over a pixel, worked out when the ink has not met the pair last; kept out of
// the glyph's loop, which then holds its values in registers. The three colour bytes are blended
// side by side, 16 bits apart, each rounded to the nearest as (x + 1 + x / 256) / 256 does exactly
// for a sum x of up to 255 x 255 + 127.
[[gnu::noinline]] std::uint32_t BlendAndKeep(GlyphInk& ink, unsigned a, std::uint32_t d)
{
    constexpr std::uint64_t kLanes = 0x0000000100010001;
    const auto spread = [](std::uint32_t pixel) {
        return (pixel & 0xFFu) | (static_cast<std::uint64_t>(pixel & 0xFF00u) << 8) |
               (static_cast<std::uint64_t>(pixel & 0xFF0000u) << 16);
    };
    const std::uint64_t sum = spread(ink.pixel) * a + spread(d) * (255 - a) + 127 * kLanes;
    const std::uint64_t lanes = ((sum + kLanes + ((sum >> 8) & (0xFF * kLanes))) >> 8) & (0xFF * kLanes);
    const auto out = static_cast<std::uint32_t>((lanes & 0xFF) | ((lanes >> 8) & 0xFF00) | ((lanes >> 16) & 0xFF0000)) |
                     (d & 0xFF000000);
    ink.under[a] = d | GlyphInk::kKnown;
    ink.blended[a] = out;
    return out;
}

// One pixel of coverage `a` over `d` in the ink's colour (`colour`, without alpha).
inline std::uint32_t Inked(GlyphInk& ink, std::uint32_t colour, unsigned a, std::uint32_t d)
{
    if (a == 0)
        return d;
    if (ink.under[a] == (d | GlyphInk::kKnown))
        return ink.blended[a];
    if (a == 255) // full coverage takes the colour as it is, which the blend would give too
        return colour | (d & 0xFF000000);
    return BlendAndKeep(ink, a, d);
}

void BlendRow(std::uint32_t* target, const std::uint8_t* cover, int width, GlyphInk& ink, std::uint32_t colour)
{
    for (int x = 0; x < width; ++x) {
        if (cover[x] != 0)
            target[x] = Inked(ink, colour, cover[x], target[x]);
    }
}

// Pixels of a row over which the glyph's picture may not hold: where they show the picture's
// background they take its pixel, the others (another glyph's edge, another colour) are blended.
void BlendOver(std::uint32_t* target, const std::uint8_t* cover, const std::uint32_t* picture, int width,
               std::uint32_t background, GlyphInk& ink)
{
    const std::uint32_t colour = ink.pixel & kColourBits;
    for (int x = 0; x < width; ++x)
        target[x] = target[x] == background ? picture[x] : Inked(ink, colour, cover[x], target[x]);
}

// Whether all of `rows` rows of `width` pixels, `stride` apart, show the background.
bool Plain(const std::uint32_t* target, std::ptrdiff_t stride, int width, int rows, std::uint32_t background)
{
    if (width < 4) {
        std::uint32_t differs = 0;
        for (int y = 0; y < rows; ++y) {
            const std::uint32_t* row = target + y * stride;
            for (int x = 0; x < width; ++x)
                differs |= row[x] ^ background;
        }
        return differs == 0;
    }
    const FourPixels plain = {background, background, background, background};
    FourPixels differs = {};
    for (int y = 0; y < rows; ++y) {
        const std::uint32_t* row = target + y * stride;
        for (int x = 0; x + 4 < width; x += 4)
            differs |= FourAt(row + x) ^ plain;
        differs |= FourAt(row + width - 4) ^ plain;
    }
    return (differs[0] | differs[1] | differs[2] | differs[3]) == 0;
}

// Copies `rows` rows of `width` pixels, `pitch` apart, onto the surface's, `stride` apart.
void CopyRows(std::uint32_t* target, std::ptrdiff_t stride, const std::uint32_t* picture, int pitch, int width, int rows)
{
    if (width < 4) {
        for (int y = 0; y < rows; ++y)
            std::copy_n(picture + y * static_cast<std::ptrdiff_t>(pitch), width, target + y * stride);
        return;
    }
    for (int y = 0; y < rows; ++y) {
        std::uint32_t* row = target + y * stride;
        const std::uint32_t* from = picture + y * static_cast<std::ptrdiff_t>(pitch);
        for (int x = 0; x + 4 < width; x += 4)
            std::memcpy(row + x, from + x, sizeof(FourPixels));
        std::memcpy(row + width - 4, from + width - 4, sizeof(FourPixels));
    }
}

// The glyph's picture in the ink over `background`, made when it has none for them; null
// when the glyph is too large to keep one.
const std::uint32_t* PictureOf(const GlyphBitmap& glyph, GlyphInk& ink, std::uint32_t background)
{
    if (glyph.width * glyph.rows > GlyphBitmap::kMostPictured)
        return nullptr;
    for (std::size_t i = 0; i < glyph.pictures.size(); ++i) {
        const GlyphBitmap::Picture& picture = glyph.pictures[i];
        if (picture.ink == ink.pixel && picture.background == background && !picture.pixels.empty()) {
            glyph.lastPicture = i;
            return picture.pixels.data();
        }
    }
    glyph.lastPicture = (glyph.lastPicture + 1) % glyph.pictures.size();
    GlyphBitmap::Picture& picture = glyph.pictures[glyph.lastPicture];
    picture.ink = ink.pixel;
    picture.background = background;
    picture.pixels.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, background);
    for (int y = 0; y < glyph.rows; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * glyph.width;
        BlendRow(picture.pixels.data() + start, glyph.coverage.data() + start, glyph.width, ink, ink.pixel & kColourBits);
    }
    return picture.pixels.data();
}

} // namespace

void Glyph(const Surface& surface, const RECT& clipped, const GlyphBitmap& glyph, POINT origin, GlyphInk& ink)
{
    RECURRA_ASSERT(surface.Holds(clipped) && "a glyph reaches the engine clipped to its surface");
    RECURRA_ASSERT(clipped.left >= origin.x && clipped.top >= origin.y && clipped.right <= origin.x + glyph.width &&
                   clipped.bottom <= origin.y + glyph.rows && "a glyph is clipped to its own box");
    RECURRA_ASSERT(glyph.coverage.size() == static_cast<std::size_t>(glyph.width) * glyph.rows &&
                   "a glyph's coverage fills its box");
    // Kept in locals: the pixels written could otherwise alias the rectangle, the surface and the ink.
    const std::uint32_t colour = ink.pixel & kColourBits;
    const std::ptrdiff_t stride = surface.stride;
    const int width = clipped.right - clipped.left;
    const int rows = clipped.bottom - clipped.top;
    if (width <= 0 || rows <= 0)
        return;
    const int pitch = glyph.width;
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(clipped.top - origin.y) * pitch + (clipped.left - origin.x);
    const std::uint8_t* cover = glyph.coverage.data() + first;
    std::uint32_t* target = surface.Row(clipped.top) + clipped.left;
    // The background is taken from the glyph's first pixel drawn, mostly one it leaves uncovered.
    const std::uint32_t background = *target;
    const std::uint32_t* picture = PictureOf(glyph, ink, background);
    if (picture != nullptr && Plain(target, stride, width, rows, background)) {
        CopyRows(target, stride, picture + first, pitch, width, rows);
        return;
    }
    for (int y = 0; y < rows; ++y) {
        std::uint32_t* row = target + y * stride;
        const std::ptrdiff_t at = y * static_cast<std::ptrdiff_t>(pitch);
        if (picture != nullptr)
            BlendOver(row, cover + at, picture + first + at, width, background, ink);
        else
            BlendRow(row, cover + at, width, ink, colour);
    }
}

} // namespace Raster
