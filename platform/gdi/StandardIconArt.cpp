/*
 * Paints icon pictures from geometry instead of stored bitmaps. LayersOf turns a picture into
 * layers listed from bottom to top, each a yes-or-no test over the unit square with one flat
 * colour, built from the small shape tests above it. Draw probes those layers at 16 points in each
 * pixel and averages the hits into a premultiplied pixel. As the shapes know nothing of pixels,
 * the same figures serve whatever size is asked for.
 */
#include "platform/gdi/StandardIconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace StandardIconArt {

namespace {

// A shape over the unit square, y downwards, with the colour it is filled with.
struct Layer {
    std::function<bool(double x, double y)> holds;
    std::uint32_t colour; // 0xRRGGBB, opaque
};

bool InDisc(double x, double y, double cx, double cy, double r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// Within `halfWidth` of the segment from (ax, ay) to (bx, by): a stroke with round ends.
bool OnStroke(double x, double y, double ax, double ay, double bx, double by, double halfWidth)
{
    const double dx = bx - ax, dy = by - ay;
    // Projects the point onto the segment and clamps to its ends, which makes the ends round. For
    // the stroke from (0.5, 0.36) to (0.5, 0.63), the point (0.5, 0.70) gives t = 1.26, clamped to
    // 1; it is 0.07 from that end, so a half-width of 0.065 leaves it out. The two ends must
    // differ, or this divides by zero.
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return InDisc(x, y, ax + t * dx, ay + t * dy, halfWidth);
}

bool InTriangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy)
{
    // The sign tells on which side of the line from p to q the point lies; 0 is on the line.
    auto side = [&](double px, double py, double qx, double qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
    const double d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    // Both signs are accepted, so the corners may be given in either turning direction, and points
    // on an edge count as inside.
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

bool InBox(double x, double y, double left, double top, double right, double bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlueDisc = 0x1E5AC8;

std::vector<Layer> LayersOf(Picture picture)
{
    switch (picture) {
    case Picture::Error:
        return {{[](double x, double y) { return InDisc(x, y, 0.5, 0.5, 0.47); }, 0xC81E1E},
                {[](double x, double y) {
                     return OnStroke(x, y, 0.32, 0.32, 0.68, 0.68, 0.075) || OnStroke(x, y, 0.68, 0.32, 0.32, 0.68, 0.075);
                 },
                 kWhite}};
    case Picture::Warning:
        // The larger dark triangle goes first, so that what the yellow one leaves uncovered shows
        // as a rim.
        return {{[](double x, double y) { return InTriangle(x, y, 0.5, 0.03, 0.98, 0.94, 0.02, 0.94); }, 0x9C6E00},
                {[](double x, double y) { return InTriangle(x, y, 0.5, 0.12, 0.90, 0.89, 0.10, 0.89); }, 0xFAC800},
                {[](double x, double y) {
                     return OnStroke(x, y, 0.5, 0.36, 0.5, 0.63, 0.065) || InDisc(x, y, 0.5, 0.78, 0.07);
                 },
                 0x000000}};
    case Picture::Information:
        return {{[](double x, double y) { return InDisc(x, y, 0.5, 0.5, 0.47); }, kBlueDisc},
                {[](double x, double y) {
                     return InDisc(x, y, 0.5, 0.27, 0.085) || OnStroke(x, y, 0.5, 0.45, 0.5, 0.76, 0.075);
                 },
                 kWhite}};
    case Picture::Question:
        return {{[](double x, double y) { return InDisc(x, y, 0.5, 0.5, 0.47); }, kBlueDisc},
                {[](double x, double y) {
                     // A hook over the top and down the right, a short stem, a dot.
                     const double r = std::hypot(x - 0.5, y - 0.37);
                     // A ring between radii 0.085 and 0.215 without its lower left quarter, y
                     // running downwards. It ends at (0.5, 0.52), exactly where the stem begins.
                     const bool onArc = std::abs(r - 0.15) <= 0.065 && (y <= 0.37 || x >= 0.5);
                     return onArc || OnStroke(x, y, 0.5, 0.52, 0.5, 0.62, 0.065) || InDisc(x, y, 0.5, 0.78, 0.07);
                 },
                 kWhite}};
    case Picture::Application:
        break;
    }
    // The window is a dark box with a white body and a blue title bar laid over it; the gap
    // between y 0.27 and 0.30 lets the box show as a dividing line.
    return {{[](double x, double y) { return InBox(x, y, 0.05, 0.12, 0.95, 0.88); }, 0x404040},
            {[](double x, double y) { return InBox(x, y, 0.10, 0.30, 0.90, 0.83); }, kWhite},
            {[](double x, double y) { return InBox(x, y, 0.10, 0.17, 0.90, 0.27); }, 0x2050B0}};
}

} // namespace

std::vector<std::uint32_t> Draw(Picture picture, int size)
{
    // A negative size counts as 0 and gives an empty result. The cast comes before the
    // multiplication so that the product is not worked out in int.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(size, 0)) * std::max(size, 0), 0);
    const std::vector<Layer> layers = LayersOf(picture);
    constexpr int kSamples = 4;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            unsigned red = 0, green = 0, blue = 0, alpha = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel.
                    const double x = (px + (sx + 0.5) / kSamples) / size;
                    const double y = (py + (sy + 0.5) / kSamples) / size;
                    // Walks from the top layer down and stops at the first hit, so each sample
                    // takes one colour at most; a sample outside every layer adds nothing and
                    // stays transparent.
                    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
                        if (layer->holds(x, y)) {
                            red += (layer->colour >> 16) & 0xFF;
                            green += (layer->colour >> 8) & 0xFF;
                            blue += layer->colour & 0xFF;
                            alpha += 255;
                            break;
                        }
                    }
                }
            }
            constexpr unsigned n = kSamples * kSamples;
            // Dividing by all 16 samples, not by the hits, is what premultiplies the colour. A
            // pixel half covered by white sums to 8 * 255 = 2040 in each channel, and 2040 / 16
            // gives 127, hence 0x7F7F7F7F.
            pixels[static_cast<std::size_t>(py) * size + px] =
                ((alpha / n) << 24) | ((red / n) << 16) | ((green / n) << 8) | (blue / n);
        }
    }
    return pixels;
}

} // namespace StandardIconArt
