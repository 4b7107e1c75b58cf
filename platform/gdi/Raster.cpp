#include "platform/gdi/Raster.h"

#include "platform/win32/Assert.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Four pixels read or written at once. A row of four or more is covered by runs of fours from
// its start and a last run that ends at its end and may overlap the one before it; narrower
// rows go by pixel.
using FourPixels = std::uint32_t __attribute__((vector_size(16)));

FourPixels FourAt(const std::uint32_t* pixels)
{
    FourPixels four;
    std::memcpy(&four, pixels, sizeof four);
    return four;
}

void PutFour(std::uint32_t* pixels, FourPixels four) { std::memcpy(pixels, &four, sizeof four); }

// Writes `kRun` pixels, a multiple of four, from `at`, as one straight run of stores.
template <int kRun> void PutRun(std::uint32_t* at, FourPixels four)
{
#pragma GCC unroll 8
    for (int i = 0; i < kRun; i += 4)
        PutFour(at + i, four);
}

// Fills `rows` rows of `count` pixels, `stride` apart, where `count` is at least `kRun`: runs
// of `kRun` from the row's start, and one ending at its end. The run is chosen for the
// rectangle, so a row of up to about twice it takes two runs and no loop to speak of.
template <int kRun>
void FillRows(std::uint32_t* row, std::ptrdiff_t stride, int rows, int count, std::uint32_t pixel)
{
    const FourPixels four = {pixel, pixel, pixel, pixel};
    for (; rows > 0; --rows, row += stride) {
        std::uint32_t* const last = row + count - kRun;
        for (std::uint32_t* at = row; at < last; at += kRun)
            PutRun<kRun>(at, four);
        PutRun<kRun>(last, four);
    }
}

#if defined(__x86_64__)
// Wide rows (a status line's background, a progress bar's) are written eight pixels a store
// where the processor has AVX, as every recent one does; the SSE2 that the build targets
// writes four.
using EightPixels = std::uint32_t __attribute__((vector_size(32)));

// Writes `kRun` pixels, a multiple of eight, from `at`.
template <int kRun>
[[gnu::target("avx"), gnu::always_inline]] inline void PutEights(std::uint32_t* at, const EightPixels& eight)
{
#pragma GCC unroll 8
    for (int i = 0; i < kRun; i += 8)
        std::memcpy(at + i, &eight, sizeof eight);
}

// As FillRows, eight pixels a store.
template <int kRun>
[[gnu::target("avx")]] void FillRowsByEights(std::uint32_t* row, std::ptrdiff_t stride, int rows, int count,
                                             std::uint32_t pixel)
{
    const EightPixels eight = {pixel, pixel, pixel, pixel, pixel, pixel, pixel, pixel};
    for (; rows > 0; --rows, row += stride) {
        std::uint32_t* const last = row + count - kRun;
        for (std::uint32_t* at = row; at < last; at += kRun)
            PutEights<kRun>(at, eight);
        PutEights<kRun>(last, eight);
    }
}

bool HasAvx()
{
    __builtin_cpu_init(); // this library's constructors may run before the one that reads the features
    return __builtin_cpu_supports("avx");
}

const bool kWriteByEights = HasAvx();
#endif

// Rows of at least 32 pixels.
void FillWideRows(std::uint32_t* row, std::ptrdiff_t stride, int rows, int count, std::uint32_t pixel)
{
#if defined(__x86_64__)
    if (kWriteByEights) {
        if (count < 64)
            FillRowsByEights<32>(row, stride, rows, count, pixel);
        else
            FillRowsByEights<64>(row, stride, rows, count, pixel);
        return;
    }
#endif
    FillRows<32>(row, stride, rows, count, pixel);
}

// Rows of one to three pixels (the sides of an edge): the first, middle and last pixel cover them.
void FillNarrowRows(std::uint32_t* row, std::ptrdiff_t stride, int rows, int count, std::uint32_t pixel)
{
    if (count == 1) { // a vertical line: one store a row
        for (; rows > 0; --rows, row += stride)
            *row = pixel;
        return;
    }
    for (; rows > 0; --rows, row += stride) {
        row[0] = pixel;
        row[count / 2] = pixel;
        row[count - 1] = pixel;
    }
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
    const int count = rect.right - rect.left;
    const int rows = rect.bottom - rect.top;
    if (mix == Mix::Copy) {
        std::uint32_t* const row = surface.Row(rect.top) + rect.left;
        if (count < 4)
            FillNarrowRows(row, surface.stride, rows, count, pixel);
        else if (count < 8)
            FillRows<4>(row, surface.stride, rows, count, pixel);
        else if (count < 16)
            FillRows<8>(row, surface.stride, rows, count, pixel);
        else if (count < 32)
            FillRows<16>(row, surface.stride, rows, count, pixel);
        else
            FillWideRows(row, surface.stride, rows, count, pixel);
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

// A row over which the glyph's picture may not hold: where it shows the picture's background
// it takes the picture's pixel, the others (another glyph's edge, another colour) are blended.
// Kept out of the rows' loop, which seldom needs it.
[[gnu::noinline]] void BlendOver(std::uint32_t* target, const std::uint8_t* cover, const std::uint32_t* picture,
                                 int width, std::uint32_t background, GlyphInk& ink)
{
    const std::uint32_t colour = ink.pixel & kColourBits;
    for (int x = 0; x < width; ++x)
        target[x] = target[x] == background ? picture[x] : Inked(ink, colour, cover[x], target[x]);
}

// How a glyph's rows are read and written: pixel by pixel when narrower than four; else by
// their first and last four, which cover a row of up to eight; wider ones by fours between too.
enum class Rows { Narrow, Short, Long };

// Whether every lane of a comparison of fours came out true.
bool AllTrue(FourPixels same)
{
#if defined(__SSE2__)
    return _mm_movemask_epi8(reinterpret_cast<__m128i>(same)) == 0xFFFF;
#else
    return (same[0] & same[1] & same[2] & same[3]) == ~0u;
#endif
}

// Whether the row's `width` pixels all show `background`.
template <Rows kRows> bool RowPlain(const std::uint32_t* row, int width, std::uint32_t background)
{
    if constexpr (kRows == Rows::Narrow) {
        for (int x = 0; x < width; ++x) {
            if (row[x] != background)
                return false;
        }
        return true;
    } else {
        const FourPixels plain = {background, background, background, background};
        auto same = (FourAt(row) == plain) & (FourAt(row + width - 4) == plain);
        if constexpr (kRows == Rows::Long) {
            for (int x = 4; x < width - 4; x += 4)
                same &= FourAt(row + x) == plain;
        }
        return AllTrue(reinterpret_cast<FourPixels>(same));
    }
}

// Whether every pixel of the `rows` rows of `count` pixels (`stride` apart) shows `pixel`: how
// they differ from it is gathered over them all and looked at once. Rows of four or more are
// read by fours from their start and a last four that ends at their end.
bool ShowsOnlyByFours(const std::uint32_t* row, std::ptrdiff_t stride, int rows, int count, std::uint32_t pixel)
{
    if (count < 4) {
        std::uint32_t differ = 0;
        for (; rows > 0; --rows, row += stride) {
            for (int x = 0; x < count; ++x)
                differ |= row[x] ^ pixel;
        }
        return differ == 0;
    }
    const FourPixels plain = {pixel, pixel, pixel, pixel};
    FourPixels differ = {};
    for (; rows > 0; --rows, row += stride) {
        for (int x = 0; x < count - 4; x += 4)
            differ |= FourAt(row + x) ^ plain;
        differ |= FourAt(row + count - 4) ^ plain;
    }
    return AllTrue(reinterpret_cast<FourPixels>(differ == FourPixels{}));
}

#if defined(__x86_64__)
[[gnu::target("avx"), gnu::always_inline]] inline EightPixels EightAt(const std::uint32_t* pixels)
{
    EightPixels eight;
    std::memcpy(&eight, pixels, sizeof eight);
    return eight;
}

// As ShowsOnlyByFours for rows of eight or more, by eights, two at a time.
[[gnu::target("avx")]] bool ShowsOnlyByEights(const std::uint32_t* row, std::ptrdiff_t stride, int rows, int count,
                                              std::uint32_t pixel)
{
    const EightPixels plain = {pixel, pixel, pixel, pixel, pixel, pixel, pixel, pixel};
    EightPixels differ = {};
    const int last = count - 8;
    for (; rows > 0; --rows, row += stride) {
        int x = 0;
        for (; x + 8 < last; x += 16)
            differ |= (EightAt(row + x) ^ plain) | (EightAt(row + x + 8) ^ plain);
        if (x < last)
            differ |= EightAt(row + x) ^ plain;
        differ |= EightAt(row + last) ^ plain;
    }
    const auto bits = reinterpret_cast<__m256i>(differ);
    return _mm256_testz_si256(bits, bits) != 0;
}
#endif

// Whether every pixel of `rect`, within the surface, shows `pixel`.
bool ShowsOnly(const Surface& surface, const RECT& rect, std::uint32_t pixel)
{
    const std::uint32_t* const row = surface.Row(rect.top) + rect.left;
    const int count = rect.right - rect.left;
    const int rows = rect.bottom - rect.top;
#if defined(__x86_64__)
    if (kWriteByEights && count >= 8)
        return ShowsOnlyByEights(row, surface.stride, rows, count, pixel);
#endif
    return ShowsOnlyByFours(row, surface.stride, rows, count, pixel);
}

template <Rows kRows> void CopyRow(std::uint32_t* row, const std::uint32_t* from, int width)
{
    if constexpr (kRows == Rows::Narrow) { // one to three pixels: the first, middle and last cover them
        row[0] = from[0];
        row[width / 2] = from[width / 2];
        row[width - 1] = from[width - 1];
    } else {
        PutFour(row, FourAt(from));
        if constexpr (kRows == Rows::Long) {
            for (int x = 4; x < width - 4; x += 4)
                PutFour(row + x, FourAt(from + x));
        }
        PutFour(row + width - 4, FourAt(from + width - 4));
    }
}

// A picture's rows hold at least eight pixels, the ones past a narrower glyph's width showing
// the background: on a plain line each row of such a glyph is copied as one eight.
constexpr int kPictureRow = 8;

int PicturePitch(int width) { return std::max(width, kPictureRow); }

// Copies `rows` rows of `width` pixels from the glyph's picture (`pitch` apart) onto the
// surface's (`stride` apart).
template <Rows kRows>
void CopyRows(std::uint32_t* target, std::ptrdiff_t stride, const std::uint32_t* picture, int pitch, int width,
              int rows)
{
    for (; rows > 0; --rows, target += stride, picture += pitch)
        CopyRow<kRows>(target, picture, width);
}

// Copies `rows` whole rows of a picture of eight a row onto the surface: one store a row where
// the processor writes eight pixels at once.
void CopyEights(std::uint32_t* target, std::ptrdiff_t stride, const std::uint32_t* picture, int rows)
{
    using Eight = std::uint32_t __attribute__((vector_size(32)));
    for (; rows > 0; --rows, target += stride, picture += kPictureRow) {
        Eight eight;
        std::memcpy(&eight, picture, sizeof eight);
        std::memcpy(target, &eight, sizeof eight);
    }
}

// Draws `rows` rows of `width` pixels from the glyph's picture (`picturePitch` apart) and its
// coverage (`pitch` apart) onto the surface's (`stride` apart): a row that shows only the
// picture's background takes the picture's row, as blending it would give; any other is blended
// where it differs.
template <Rows kRows>
void DrawFromPicture(std::uint32_t* target, std::ptrdiff_t stride, const std::uint32_t* picture, int picturePitch,
                     const std::uint8_t* cover, int pitch, int width, int rows, std::uint32_t background,
                     GlyphInk& ink)
{
    for (; rows > 0; --rows, target += stride, picture += picturePitch, cover += pitch) {
        if (RowPlain<kRows>(target, width, background))
            CopyRow<kRows>(target, picture, width);
        else
            BlendOver(target, cover, picture, width, background, ink);
    }
}

// Makes the glyph's picture in the ink over `background` in the place of the one used longest ago.
const std::uint32_t* MakePicture(const GlyphBitmap& glyph, GlyphInk& ink, std::uint32_t background)
{
    glyph.lastPicture = (glyph.lastPicture + 1) % glyph.pictures.size();
    GlyphBitmap::Picture& picture = glyph.pictures[glyph.lastPicture];
    picture.ink = ink.pixel;
    picture.background = background;
    const int pitch = PicturePitch(glyph.width);
    picture.pixels.assign(static_cast<std::size_t>(pitch) * glyph.rows, background);
    for (int y = 0; y < glyph.rows; ++y) {
        BlendRow(picture.pixels.data() + static_cast<std::size_t>(y) * pitch,
                 glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width, glyph.width, ink,
                 ink.pixel & kColourBits);
    }
    return picture.pixels.data();
}

// The glyph's picture in the ink over `background` among the ones it keeps, made when it has
// none for them; null when the glyph is too large to keep one. Kept out of the drawing path,
// which mostly finds the picture it used last.
[[gnu::noinline]] const std::uint32_t* FindOrMakePicture(const GlyphBitmap& glyph, GlyphInk& ink,
                                                         std::uint32_t background)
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
    return MakePicture(glyph, ink, background);
}

// The glyph's picture in the ink over `background`; null when the glyph is too large to keep one.
inline const std::uint32_t* PictureOf(const GlyphBitmap& glyph, GlyphInk& ink, std::uint32_t background)
{
    const GlyphBitmap::Picture& last = glyph.pictures[glyph.lastPicture];
    if (last.ink == ink.pixel && last.background == background && !last.pixels.empty())
        return last.pixels.data();
    return FindOrMakePicture(glyph, ink, background);
}

// A glyph too large to keep a picture of, blended pixel by pixel.
[[gnu::noinline]] void BlendRows(std::uint32_t* target, std::ptrdiff_t stride, const std::uint8_t* cover, int pitch,
                                 int width, int rows, GlyphInk& ink)
{
    const std::uint32_t colour = ink.pixel & kColourBits;
    for (; rows > 0; --rows, target += stride, cover += pitch)
        BlendRow(target, cover, width, ink, colour);
}

// The part of the glyph's box within `clip`, and the column and row of the glyph on that part's
// top-left pixel; false when they do not meet.
bool GlyphPart(const RECT& clip, const GlyphBitmap& glyph, POINT origin, RECT& part, POINT& from)
{
    part = {std::max<LONG>(clip.left, origin.x), std::max<LONG>(clip.top, origin.y),
            std::min<LONG>(clip.right, origin.x + glyph.width), std::min<LONG>(clip.bottom, origin.y + glyph.rows)};
    if (part.left >= part.right || part.top >= part.bottom)
        return false;
    from = {part.left - origin.x, part.top - origin.y};
    return true;
}

// How DrawPart copies a part over a plain background: by its rows as they are, or (a whole
// glyph of up to eight columns, with the eight from its left within the plain band) as eights.
enum class Plain { No, Rows, Eights };

// Draws the part of the glyph from its column and row `from`, in pictures over `background`;
// with `kPlain` every pixel of the part shows it, so its rows are copied without a look at them.
template <Plain kPlain>
[[gnu::always_inline]] inline void DrawPart(const Surface& surface, const RECT& part, POINT from,
                                            const GlyphBitmap& glyph, std::uint32_t background, GlyphInk& ink)
{
    RECURRA_ASSERT(surface.Holds(part) && "a glyph reaches the engine clipped to its surface");
    // Kept in locals: the pixels written could otherwise alias the surface and the glyph.
    const std::ptrdiff_t stride = surface.stride;
    const int pitch = glyph.width;
    const int width = part.right - part.left;
    const int rows = part.bottom - part.top;
    std::uint32_t* target = surface.Row(part.top) + part.left;
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(from.y) * pitch + from.x;
    const std::uint32_t* picture = PictureOf(glyph, ink, background);
    if (picture == nullptr) {
        BlendRows(target, stride, glyph.coverage.data() + first, pitch, width, rows, ink);
        return;
    }
    const int picturePitch = PicturePitch(pitch);
    picture += static_cast<std::ptrdiff_t>(from.y) * picturePitch + from.x;
    if constexpr (kPlain == Plain::Eights) {
        CopyEights(target, stride, picture, rows);
    } else if constexpr (kPlain == Plain::Rows) {
        if (width < 4)
            CopyRows<Rows::Narrow>(target, stride, picture, picturePitch, width, rows);
        else if (width <= 8)
            CopyRows<Rows::Short>(target, stride, picture, picturePitch, width, rows);
        else
            CopyRows<Rows::Long>(target, stride, picture, picturePitch, width, rows);
    } else {
        const std::uint8_t* cover = glyph.coverage.data() + first;
        if (width < 4)
            DrawFromPicture<Rows::Narrow>(target, stride, picture, picturePitch, cover, pitch, width, rows, background,
                                          ink);
        else if (width <= 8)
            DrawFromPicture<Rows::Short>(target, stride, picture, picturePitch, cover, pitch, width, rows, background,
                                         ink);
        else
            DrawFromPicture<Rows::Long>(target, stride, picture, picturePitch, cover, pitch, width, rows, background,
                                        ink);
    }
}

// Draws glyphs over `band`, which shows only `background`, as Glyphs does; with `kWithin`
// every glyph's box lies within the clip, so none is cut.
template <bool kWithin>
[[gnu::always_inline]] inline void GlyphsOnPlain(const Surface& surface, const RECT& clip, const RECT& band,
                                                 const PlacedGlyph* glyphs, std::size_t count,
                                                 std::uint32_t background, GlyphInk& ink)
{
    // The band shows its background to the right of every glyph drawn so far: a glyph that
    // starts there needs no look at its rows. One that reaches back over another is drawn as
    // Glyph draws it.
    LONG drawnRight = band.left;
    for (const PlacedGlyph* placed = glyphs; placed != glyphs + count; ++placed) {
        const GlyphBitmap& glyph = *placed->bitmap;
        RECURRA_ASSERT(glyph.coverage.size() == static_cast<std::size_t>(glyph.width) * glyph.rows &&
                       "a glyph's coverage fills its box");
        RECT part;
        POINT from{0, 0};
        if constexpr (kWithin) {
            part = {placed->origin.x, placed->origin.y, placed->origin.x + glyph.width, placed->origin.y + glyph.rows};
        } else if (!GlyphPart(clip, glyph, placed->origin, part, from)) {
            continue;
        }
        if (part.left < drawnRight) {
            DrawPart<Plain::No>(surface, part, from, glyph, surface.Row(part.top)[part.left], ink);
            drawnRight = std::max(drawnRight, part.right);
            continue;
        }
        // Past the part, the eight's pixels show the background, which the picture's row
        // holds there too.
        if (kWithin && glyph.width <= kPictureRow && part.left + kPictureRow <= band.right)
            DrawPart<Plain::Eights>(surface, part, from, glyph, background, ink);
        else
            DrawPart<Plain::Rows>(surface, part, from, glyph, background, ink);
        drawnRight = part.right;
    }
}

#if defined(__x86_64__)
// The same where the processor writes eight pixels at once.
[[gnu::target("avx")]] void GlyphsOnPlainByEights(const Surface& surface, const RECT& clip, const RECT& band,
                                                  const PlacedGlyph* glyphs, std::size_t count,
                                                  std::uint32_t background, GlyphInk& ink)
{
    GlyphsOnPlain<true>(surface, clip, band, glyphs, count, background, ink);
}
#endif

} // namespace

void Glyph(const Surface& surface, const RECT& clip, const GlyphBitmap& glyph, POINT origin, GlyphInk& ink)
{
    RECURRA_ASSERT(glyph.coverage.size() == static_cast<std::size_t>(glyph.width) * glyph.rows &&
                   "a glyph's coverage fills its box");
    RECT part;
    POINT from;
    if (!GlyphPart(clip, glyph, origin, part, from))
        return;
    // The background is taken from the glyph's first pixel drawn, mostly one it leaves uncovered.
    const std::uint32_t background = surface.Row(part.top)[part.left];
    DrawPart<Plain::No>(surface, part, from, glyph, background, ink);
}

void Glyphs(const Surface& surface, const RECT& clip, const PlacedGlyph* glyphs, std::size_t count, GlyphInk& ink)
{
    // The line's band: its glyphs' boxes together.
    RECT whole{clip.right, clip.bottom, clip.left, clip.top};
    for (std::size_t i = 0; i < count; ++i) {
        const PlacedGlyph& placed = glyphs[i];
        whole.left = std::min(whole.left, placed.origin.x);
        whole.top = std::min(whole.top, placed.origin.y);
        whole.right = std::max<LONG>(whole.right, placed.origin.x + placed.bitmap->width);
        whole.bottom = std::max<LONG>(whole.bottom, placed.origin.y + placed.bitmap->rows);
    }
    const RECT band{std::max(whole.left, clip.left), std::max(whole.top, clip.top), std::min(whole.right, clip.right),
                    std::min(whole.bottom, clip.bottom)};
    if (band.left >= band.right || band.top >= band.bottom)
        return; // no glyph reaches into the clip
    RECURRA_ASSERT(surface.Holds(band) && "a line of glyphs reaches the engine clipped to its surface");
    const std::uint32_t background = surface.Row(band.top)[band.left];
    if (!ShowsOnly(surface, band, background)) {
        for (std::size_t i = 0; i < count; ++i)
            Glyph(surface, clip, *glyphs[i].bitmap, glyphs[i].origin, ink);
        return;
    }
    // Mostly the clip holds the whole line (a status line's text fits its control).
    if (band.left == whole.left && band.top == whole.top && band.right == whole.right && band.bottom == whole.bottom) {
#if defined(__x86_64__)
        if (kWriteByEights) {
            GlyphsOnPlainByEights(surface, clip, band, glyphs, count, background, ink);
            return;
        }
#endif
        GlyphsOnPlain<true>(surface, clip, band, glyphs, count, background, ink);
    } else {
        GlyphsOnPlain<false>(surface, clip, band, glyphs, count, background, ink);
    }
}

} // namespace Raster
