// Filling and outlining, checked pixel by pixel.
#include "Canvas.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/Pens.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"

#include "platform/gdi/Regions.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Draws with brushes, pens and edges on small canvases and compares single pixels and colour
// counts with values worked out by hand. The probes sit on both sides of a border, since right and
// bottom edges are exclusive and an error of one pixel would show there. The counts catch stray
// pixels that the probes miss. Tests that select their own pen or brush put the old one back
// before deleting it, and canvases are filled white again where a second drawing is counted.
TEST(FillRect, FillsExactlyTheRectangleAndNothingBeyondTheSurface)
{
    TestCanvas canvas(20, 10);
    HBRUSH blue = CreateSolidBrush(kBlue);
    const RECT rect{3, 2, 8, 6};
    EXPECT_EQ(FillRect(canvas.dc, &rect, blue), 1);
    // Right and bottom are left out: 8 - 3 = 5 columns and 6 - 2 = 4 rows. The last painted pixel
    // is therefore (7, 5).
    EXPECT_EQ(canvas.Count(kBlue), 5 * 4);
    EXPECT_EQ(canvas.At(3, 2), kBlue);
    EXPECT_EQ(canvas.At(7, 5), kBlue);
    EXPECT_EQ(canvas.At(8, 5), kWhite);
    EXPECT_EQ(canvas.At(7, 6), kWhite);

    // Reaching past every edge paints what lies on the surface only.
    const RECT beyond{-5, -5, 100, 100};
    canvas.Fill(kWhite);
    FillRect(canvas.dc, &beyond, blue);
    EXPECT_EQ(canvas.Count(kBlue), 20 * 10);
    DeleteObject(blue);
}

TEST(FillRect, RectanglesAtTheEndsOfTheIntegerRangeFillWhatLiesOnTheSurface)
{
    TestCanvas canvas(6, 4);
    HBRUSH blue = CreateSolidBrush(kBlue);
    const RECT huge{std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min(),
                    std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};
    // The width of this rectangle does not fit in a LONG, so it has to be clipped before any size
    // is taken from it.
    FillRect(canvas.dc, &huge, blue);
    EXPECT_EQ(canvas.Count(kBlue), 24);
    // A vast shape with corners as vast is made in moments and keeps its corners.
    const int side = 1 << 20;
    // The corner ellipse is as wide and high as the shape itself, which makes a circle of radius
    // side. Its topmost point (0, -side) belongs to it, the corner of the bounding square does
    // not.
    HRGN round = CreateRoundRectRgn(-side, -side, side, side, 2 * side, 2 * side);
    EXPECT_TRUE(PtInRegion(round, 0, 0));
    EXPECT_TRUE(PtInRegion(round, 0, -side));
    EXPECT_FALSE(PtInRegion(round, -side, -side));
    DeleteObject(round);
    DeleteObject(blue);
}

TEST(FillRect, TakesASystemColourIndexPlusOneForABrush)
{
    TestCanvas canvas(4, 4);
    const RECT rect{0, 0, 4, 4};
    // The first and the last index, and one between.
    for (const int index : {0, COLOR_3DFACE, 30}) {
        canvas.Fill(kWhite);
        // One is added because index 0 would otherwise be a null brush; the call has to take it
        // off again to find the colour.
        EXPECT_EQ(FillRect(canvas.dc, &rect, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(index + 1))), 1);
        EXPECT_EQ(canvas.At(2, 2), GetSysColor(index)) << index;
    }
    // No system colour has this number, so the fill reports 0 and not a colour of its own
    // choosing.
    EXPECT_EQ(FillRect(canvas.dc, &rect, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(0x7777))), 0);
}

TEST(FillRect, TheStockDcBrushPaintsInTheContextsBrushColour)
{
    TestCanvas canvas(4, 4);
    const RECT rect{0, 0, 4, 4};
    auto* brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    for (const COLORREF colour : {kRed, kBlue}) {
        // The brush handle stays the same in both rounds; only the context's colour changes, so it
        // must be looked up at each fill.
        SetDCBrushColor(canvas.dc, colour);
        FillRect(canvas.dc, &rect, brush);
        EXPECT_EQ(canvas.Count(colour), 16);
    }
}

TEST(FrameRect, DrawsAOnePixelFrameInsideTheRectangle)
{
    TestCanvas canvas(10, 10);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT rect{1, 1, 6, 5};
    FrameRect(canvas.dc, &rect, red);
    // The rectangle is 5 x 4: two full rows of 5, and 2 more pixels in each side column between
    // them, 14 in all.
    EXPECT_EQ(canvas.Count(kRed), 2 * 5 + 2 * 2);
    EXPECT_EQ(canvas.At(1, 1), kRed);
    EXPECT_EQ(canvas.At(5, 4), kRed);
    EXPECT_EQ(canvas.At(3, 2), kWhite);
    DeleteObject(red);
}

TEST(Shapes, ARectangleIsOutlinedByThePenAndFilledByTheBrush)
{
    TestCanvas canvas(12, 12);
    HPEN pen = CreatePen(PS_SOLID, 2, kBlue);
    HBRUSH brush = CreateSolidBrush(kGreen);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
    // The shape covers x 1 to 10 and y 1 to 8, and the two-pixel pen stays inside it.
    Rectangle(canvas.dc, 1, 1, 11, 9);
    EXPECT_EQ(canvas.At(1, 1), kBlue);
    EXPECT_EQ(canvas.At(2, 2), kBlue);
    EXPECT_EQ(canvas.At(3, 3), kGreen);
    EXPECT_EQ(canvas.At(10, 8), kBlue);
    EXPECT_EQ(canvas.At(11, 8), kWhite);
    // Two pixels of outline on each side leave 10 - 4 = 6 columns and 8 - 4 = 4 rows.
    EXPECT_EQ(canvas.Count(kGreen), 6 * 4);
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(Shapes, ARoundedRectangleLeavesItsCornersAlone)
{
    TestCanvas canvas(30, 20);
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    SelectObject(canvas.dc, GetStockObject(GRAY_BRUSH));
    // The last two numbers are the width and height of the corner ellipse, so each corner curves
    // over 6 pixels and the middles of the sides stay straight.
    RoundRect(canvas.dc, 0, 0, 30, 20, 12, 12);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(29, 19), kWhite);
    EXPECT_EQ(canvas.At(15, 0), kBlack);
    EXPECT_EQ(canvas.At(0, 10), kBlack);
    EXPECT_EQ(canvas.At(15, 10), RGB(128, 128, 128));
}

TEST(Shapes, APolygonIsFilledAndOutlined)
{
    TestCanvas canvas(12, 12);
    // Without a pen only the fill shows, so its size can be counted by itself.
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(canvas.dc, red);
    const POINT square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    Polygon(canvas.dc, square, 4);
    // The fill runs from 2 to 7 both ways, 6 * 6 pixels. The vertices at 8 are outside it and turn
    // black only when the pen draws them below.
    EXPECT_EQ(canvas.Count(kRed), 36);
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    Polygon(canvas.dc, square, 4);
    EXPECT_EQ(canvas.At(8, 8), kBlack); // the outline closes through every vertex
    EXPECT_EQ(canvas.At(5, 2), kBlack);
    EXPECT_EQ(canvas.At(5, 5), kRed);
    SelectObject(canvas.dc, old);
    DeleteObject(red);
}

TEST(Lines, ALineLeavesOutItsLastPointAndMovesTheCurrentPosition)
{
    TestCanvas canvas(10, 10);
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    MoveToEx(canvas.dc, 1, 4, nullptr);
    LineTo(canvas.dc, 6, 4);
    // The line paints x from 1 to 5 and stops before 6.
    EXPECT_EQ(canvas.Count(kBlack), 5);
    EXPECT_EQ(canvas.At(1, 4), kBlack);
    EXPECT_EQ(canvas.At(6, 4), kWhite);
    // Starts from (6, 4), where the first line ended, and so paints the pixel that line left out.
    LineTo(canvas.dc, 6, 8);
    EXPECT_EQ(canvas.At(6, 4), kBlack);
    EXPECT_EQ(canvas.At(6, 7), kBlack);
    EXPECT_EQ(canvas.At(6, 8), kWhite);
    // A diagonal steps one pixel in each direction.
    canvas.Fill(kWhite);
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 5, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(canvas.At(i, i), kBlack);
    EXPECT_EQ(canvas.Count(kBlack), 5);
}

TEST(DrawEdge, DrawsTheClassicRaisedEdgeAndShrinksTheRectangleByIt)
{
    TestCanvas canvas(10, 10);
    RECT rect{0, 0, 10, 10};
    // BF_ADJUST writes the space left inside the edge back into rect, and BF_MIDDLE fills that
    // space with the face colour.
    DrawEdge(canvas.dc, &rect, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
    // The raised edge is two rings of one pixel, so 0 becomes 2 and 10 becomes 8.
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.bottom, 8);
    EXPECT_EQ(canvas.At(0, 5), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.At(1, 5), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(canvas.At(9, 5), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.At(8, 5), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.At(9, 0), GetSysColor(COLOR_3DDKSHADOW)); // the far corner is the bottom-right line's
    EXPECT_EQ(canvas.At(5, 5), GetSysColor(COLOR_3DFACE));

    // Flat: a one-pixel shadow-coloured ring outside, face inside.
    RECT flat{0, 0, 10, 10};
    DrawEdge(canvas.dc, &flat, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
    // One border only, so the rectangle shrinks by 1 and not by 2.
    EXPECT_EQ(flat.left, 1);
    EXPECT_EQ(canvas.At(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.At(9, 9), GetSysColor(COLOR_3DSHADOW));
}

TEST(DrawFocusRect, DotsEveryOtherPixelOfTheFrameAndASecondCallRemovesIt)
{
    TestCanvas canvas(8, 8);
    const RECT rect{0, 0, 8, 8};
    DrawFocusRect(canvas.dc, &rect);
    EXPECT_EQ(canvas.At(0, 0), kBlack);
    EXPECT_EQ(canvas.At(1, 0), kWhite);
    EXPECT_EQ(canvas.At(2, 0), kBlack);
    EXPECT_EQ(canvas.At(3, 3), kWhite);
    // The frame of an 8 x 8 square has 4 * 8 - 4 = 28 pixels, and every other one is dotted.
    EXPECT_EQ(canvas.Count(kBlack), 14);
    // The dots are drawn by inverting, so the same call on the same rectangle turns them white
    // again.
    DrawFocusRect(canvas.dc, &rect);
    EXPECT_EQ(canvas.Count(kWhite), 64);
}

TEST(Brushes, AHatchShowsTheBackgroundColourUnlessTheModeIsTransparent)
{
    TestCanvas canvas(8, 8, kGreen);
    HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, kRed);
    const RECT rect{0, 0, 8, 8};
    SetBkColor(canvas.dc, kBlue);
    FillRect(canvas.dc, &rect, hatch);
    // The horizontal hatch paints one row of 8 in its 8 x 8 pattern; the other 56 pixels take the
    // background colour, or keep the green once the mode is transparent.
    EXPECT_EQ(canvas.Count(kRed), 8);
    EXPECT_EQ(canvas.Count(kBlue), 56);
    canvas.Fill(kGreen);
    SetBkMode(canvas.dc, TRANSPARENT);
    FillRect(canvas.dc, &rect, hatch);
    EXPECT_EQ(canvas.Count(kRed), 8);
    EXPECT_EQ(canvas.Count(kGreen), 56);
    DeleteObject(hatch);
    EXPECT_EQ(CreateHatchBrush(17, kRed), nullptr);
}

} // namespace
