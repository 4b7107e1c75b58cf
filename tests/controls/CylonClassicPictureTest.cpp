// The busy bar's classic picture paints exactly what filling each band and the parts beside the
// segment with a brush of their own paints, clipped alike, and leaves alone what lies outside.
#include "controls/CylonClassicPicture.h"
#include "controls/CylonGradient.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VYRControls::CylonClassicPicture;

constexpr int kWidth = 220;
constexpr int kHeight = 16;
// The colour occurs in no case's bands or back colour, so a pixel painted beyond the inside, or
// left out within it, differs from the reference.
constexpr COLORREF kOutside = RGB(9, 8, 7);
constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kPale = RGB(217, 239, 200);
constexpr COLORREF kSaturated = RGB(79, 163, 65);

// A 32-bit memory context filled with kOutside, optionally clipped.
class Canvas {
public:
    // The fill comes before the clip is selected. The other way round, the pixels outside the clip
    // would never get kOutside.
    explicit Canvas(const RECT* clip = nullptr)
    {
        BITMAPINFO info{};
        // The negative height makes the rows run from the top down, and 32-bit rows need no
        // padding. Pixel i therefore lies at x = i % kWidth, y = i / kWidth, which is what Differs
        // reports.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        former = SelectObject(dc, bitmap);
        pixels = static_cast<const std::uint32_t*>(bits);
        Fill(RECT{0, 0, kWidth, kHeight}, kOutside);
        if (clip != nullptr) {
            // SelectClipRgn takes a copy of the region, so this one can be deleted at once.
            HRGN region = CreateRectRgnIndirect(clip);
            SelectClipRgn(dc, region);
            DeleteObject(region);
        }
    }
    ~Canvas()
    {
        // The context gets its former bitmap back first, because a bitmap must not be deleted
        // while it is selected into a context.
        SelectObject(dc, former);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Fill(const RECT& rect, COLORREF colour)
    {
        // A side of no width comes up when the segment touches an edge of the inside, as in the
        // case with the segment from 3 to 213, where both sides are empty.
        if (rect.right <= rect.left)
            return;
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    // The first pixel that differs from the other canvas's, or "".
    std::string Differs(const Canvas& other) const
    {
        // Stops at the first difference in reading order, so a failure names the topmost row that
        // is wrong.
        for (int i = 0; i < kWidth * kHeight; ++i) {
            if (pixels[i] != other.pixels[i])
                return "at " + std::to_string(i % kWidth) + ", " + std::to_string(i / kWidth) + ": " +
                       std::to_string(pixels[i]) + " where band fills give " + std::to_string(other.pixels[i]);
        }
        return "";
    }

    HDC dc;

private:
    HBITMAP bitmap;
    HGDIOBJ former;
    const std::uint32_t* pixels;
};

// What the bar painted before it kept a picture: a brush and a fill a band, then both sides.
void FillBandByBand(Canvas& canvas, const RECT& inside, const RECT& segment, COLORREF start, COLORREF end,
                    COLORREF back)
{
    // The reference uses the same band rectangles and colours as the bar's gradient code. It
    // checks how the picture is painted, not whether the bands themselves are right; the
    // CylonGradient tests do that.
    VYRControls::ForEachCylonGradientBand(
        segment, start, end, [&](const VYRControls::GradientBand& band) { canvas.Fill(band.rect, band.colour); });
    // With an empty segment at 60 the two sides meet there and cover the whole inside with the
    // back colour.
    canvas.Fill(RECT{inside.left, inside.top, segment.left, inside.bottom}, back);
    canvas.Fill(RECT{segment.right, inside.top, inside.right, inside.bottom}, back);
}

TEST(CylonClassicPicture, PaintsWhatFillingEachBandPaints)
{
    struct Case {
        RECT inside;
        LONG segmentLeft, segmentRight;
        COLORREF start, end, back;
        const char* what;
    };
    // Leaves margins of 3, 2, 7 and 2 pixels on the canvas at left, top, right and bottom, where
    // stray painting would show.
    const RECT panel{3, 2, 213, 14};
    const Case cases[] = {
        {panel, 40, 120, kPale, kSaturated, kBack, "fewer pixels than bands"},
        {panel, 3, 213, kSaturated, kPale, kBack, "the whole inside, reversed"},
        {panel, 60, 60, kPale, kSaturated, kBack, "no segment: all back colour"},
        {panel, 200, 201, kPale, kSaturated, RGB(1, 2, 3), "one pixel, another back colour"},
        {panel, 10, 90, RGB(10, 20, 30), RGB(10, 20, 30), kBack, "one colour"},
        {panel, 10, 90, RGB(0, 0, 0), RGB(0, 0, 255), kBack, "blue only"},
        {RECT{0, 0, kWidth, 1}, 0, 219, kPale, kSaturated, kBack, "one row"},
    };
    CylonClassicPicture picture; // one for all: each look after another
    for (const Case& c : cases) {
        const RECT segment{c.segmentLeft, c.inside.top, c.segmentRight, c.inside.bottom};
        // The canvases are new for each case while the picture is kept, so anything left in it
        // from the case before shows up as a difference.
        Canvas painted, filled;
        ASSERT_TRUE(picture.Paint(painted.dc, c.inside, segment, c.start, c.end, c.back)) << c.what;
        FillBandByBand(filled, c.inside, segment, c.start, c.end, c.back);
        EXPECT_EQ(painted.Differs(filled), "") << c.what;
    }

    // The same look once more, and a part of it only, as a partial repaint clips it.
    const RECT clip{50, 4, 70, 9};
    // The clip lies wholly within this segment, so only bands are compared here and neither side
    // is.
    const RECT segment{40, panel.top, 120, panel.bottom};
    // The first pass follows a different look, the one-row case. The second asks for the same look
    // again, so a picture that is kept must still paint correctly when nothing has changed.
    for (int twice = 0; twice < 2; ++twice) {
        Canvas painted(&clip), filled(&clip);
        ASSERT_TRUE(picture.Paint(painted.dc, panel, segment, kPale, kSaturated, kBack));
        FillBandByBand(filled, panel, segment, kPale, kSaturated, kBack);
        EXPECT_EQ(painted.Differs(filled), "") << "clipped, time " << twice;
    }
}

TEST(CylonClassicPicture, WithoutABitmapOfItsSizeItPaintsNothingAndSaysSo)
{
    Canvas untouched, canvas;
    CylonClassicPicture picture;
    // One pixel wider than the largest bitmap side. The segment is small, so it is the inside's
    // width alone that makes Paint fail.
    const RECT tooWide{0, 0, kMaxBitmapSide + 1, 4};
    EXPECT_FALSE(picture.Paint(canvas.dc, tooWide, RECT{0, 0, 100, 4}, kPale, kSaturated, kBack));
    EXPECT_EQ(canvas.Differs(untouched), "");
    // An empty inside must return true, so that a caller can take false to mean that the picture
    // could not be made.
    EXPECT_TRUE(picture.Paint(canvas.dc, RECT{5, 5, 5, 9}, RECT{5, 5, 5, 9}, kPale, kSaturated, kBack))
        << "nothing to paint is no failure";
    EXPECT_EQ(canvas.Differs(untouched), "");
}

} // namespace
