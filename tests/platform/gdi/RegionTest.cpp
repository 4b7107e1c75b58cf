// Regions as rectangle lists: what they hold, how they combine, and how clipping follows them.
#include "Canvas.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"

#include <gtest/gtest.h>

namespace {

TEST(Regions, ARectangleHoldsItsLeftAndTopEdgesButNotItsRightAndBottom)
{
    HRGN region = CreateRectRgn(2, 3, 6, 8);
    EXPECT_TRUE(PtInRegion(region, 2, 3));
    EXPECT_TRUE(PtInRegion(region, 5, 7));
    EXPECT_FALSE(PtInRegion(region, 6, 7));
    EXPECT_FALSE(PtInRegion(region, 5, 8));
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 8);
    DeleteObject(region);
}

TEST(Regions, ARoundedRectangleLeavesOutItsCornersAndKeepsItsSides)
{
    // 40 x 20 with corner ellipses of 16 x 16: each corner cuts into the rows nearest it.
    HRGN region = CreateRoundRectRgn(0, 0, 40, 20, 16, 16);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 39, 0));
    EXPECT_FALSE(PtInRegion(region, 0, 19));
    EXPECT_FALSE(PtInRegion(region, 39, 19));
    EXPECT_FALSE(PtInRegion(region, 1, 1));
    EXPECT_TRUE(PtInRegion(region, 8, 0));   // the top edge between the corners
    EXPECT_TRUE(PtInRegion(region, 31, 0));
    EXPECT_TRUE(PtInRegion(region, 0, 8));   // the left edge between the corners
    EXPECT_TRUE(PtInRegion(region, 39, 11)); // the right edge
    EXPECT_TRUE(PtInRegion(region, 3, 3));   // inside the corner's curve
    EXPECT_FALSE(PtInRegion(region, 40, 10));
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(box.bottom, 20);
    // Symmetric: the top-left and bottom-right corners cut the same.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(PtInRegion(region, x, y), PtInRegion(region, 39 - x, 19 - y)) << x << ", " << y;
    DeleteObject(region);
}

TEST(Regions, APolygonHoldsThePixelsWhoseCentresLieInside)
{
    const POINT triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
    EXPECT_TRUE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 8, 0));
    EXPECT_FALSE(PtInRegion(region, 9, 1)); // centre (9.5, 1.5) lies beyond the slope x + y = 10
    EXPECT_TRUE(PtInRegion(region, 0, 8)); // (0, 9) has its centre on the slope: left out
    EXPECT_FALSE(PtInRegion(region, 5, 5));
    DeleteObject(region);

    // A star drawn in one stroke: its middle is outside by ALTERNATE and inside by WINDING.
    const POINT star[] = {{50, 0}, {80, 100}, {0, 35}, {100, 35}, {20, 100}};
    HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
    HRGN winding = CreatePolygonRgn(star, 5, WINDING);
    EXPECT_FALSE(PtInRegion(alternate, 50, 55));
    EXPECT_TRUE(PtInRegion(winding, 50, 55));
    EXPECT_TRUE(PtInRegion(alternate, 50, 10));
    DeleteObject(alternate);
    DeleteObject(winding);
}

TEST(Regions, CombiningAnswersTheKindOfTheResult)
{
    struct Case {
        int mode;
        int kind;
        POINT inside;
        POINT outside;
    };
    // Two overlapping squares: (0, 0)-(10, 10) and (5, 5)-(15, 15).
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {2, 7}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {2, 2}, {12, 12}},
    };
    HRGN first = CreateRectRgn(0, 0, 10, 10);
    HRGN second = CreateRectRgn(5, 5, 15, 15);
    for (const Case& c : cases) {
        HRGN result = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(result, first, second, c.mode), c.kind) << c.mode;
        EXPECT_TRUE(PtInRegion(result, c.inside.x, c.inside.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(result, c.outside.x, c.outside.y)) << c.mode;
        DeleteObject(result);
    }
    HRGN apart = CreateRectRgn(20, 20, 30, 30);
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(none, first, apart, RGN_AND), NULLREGION);
    // The destination may be a source; an unknown mode is refused and changes nothing.
    EXPECT_EQ(CombineRgn(first, first, second, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(CombineRgn(first, first, second, 9), ERROR);
    EXPECT_TRUE(PtInRegion(first, 12, 12));
    HRGN same = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(same, first, nullptr, RGN_COPY);
    EXPECT_TRUE(EqualRgn(same, first));
    for (HRGN region : {first, second, apart, none, same})
        DeleteObject(region);
}

TEST(Regions, ARegionOfNoSuchHandleIsAnError)
{
    HRGN region = CreateRectRgn(0, 0, 4, 4);
    DeleteObject(region);
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), ERROR);
    EXPECT_FALSE(PtInRegion(region, 1, 1));
    EXPECT_EQ(OffsetRgn(region, 1, 1), ERROR);
}

TEST(Clipping, DrawingStaysInsideTheClipRegion)
{
    TestCanvas canvas(40, 20);
    HRGN rounded = CreateRoundRectRgn(0, 0, 40, 20, 16, 16);
    EXPECT_EQ(SelectClipRgn(canvas.dc, rounded), COMPLEXREGION);
    DeleteObject(rounded); // the context keeps its own copy
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT all{0, 0, 40, 20};
    FillRect(canvas.dc, &all, red);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(39, 19), kWhite);
    EXPECT_EQ(canvas.At(20, 0), kRed);
    EXPECT_EQ(canvas.At(20, 10), kRed);

    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(IntersectClipRect(canvas.dc, 0, 0, 10, 20), COMPLEXREGION);
    canvas.Fill(kWhite);
    FillRect(canvas.dc, &all, red);
    EXPECT_EQ(canvas.At(20, 10), kWhite);
    EXPECT_EQ(canvas.At(9, 10), kRed);

    SelectClipRgn(canvas.dc, nullptr);
    FillRect(canvas.dc, &all, red);
    EXPECT_EQ(canvas.Count(kRed), 40 * 20);
    DeleteObject(red);
}

} // namespace
