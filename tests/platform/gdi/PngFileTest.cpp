// Pictures written to PNG files come back pixel for pixel.
#include "Canvas.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/FrameControl.h"
#include "platform/gdi/Pens.h"
#include "platform/gdi/PictureComparison.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Sends drawings made on in-memory canvases out to PNG files and back, and compares canvases with
// stored pictures. A call that fails answers false and puts the reason in a string, which most
// assertions print. A comparison looks straight at the bitmap's pixels, so drawing on the canvas
// changes what the next comparison sees.
TEST(PngFile, AWrittenDrawingReadsBackTheSame)
{
    TestCanvas canvas(24, 16, RGB(212, 208, 200));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 132));
    HRGN rounded = CreateRoundRectRgn(2, 2, 22, 14, 8, 8);
    FillRgn(canvas.dc, rounded, blue);
    const std::string path = (std::filesystem::temp_directory_path() / "recurra-png-test.png").string();
    std::string error;
    ASSERT_TRUE(WriteBitmapPng(canvas.Bitmap(), path, error)) << error;
    PngPicture picture;
    ASSERT_TRUE(ReadPng(path, picture, error)) << error;
    // The sizes are asserted first because the loop below indexes the pixels by a width of 24 and
    // a height of 16.
    ASSERT_EQ(picture.width, 24);
    ASSERT_EQ(picture.height, 16);
    // Rows follow each other without padding, so (3, 2) is element 2 * 24 + 3 = 51. The mask drops
    // the top byte, leaving only the colour to compare.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(picture.pixels[static_cast<std::size_t>(y) * 24 + x] & 0xFFFFFF, canvas.Bits()[y * 24 + x] & 0xFFFFFF);
    std::remove(path.c_str());
    DeleteObject(rounded);
    DeleteObject(blue);
}

TEST(PngFile, WhatCannotBeWrittenOrReadSaysWhy)
{
    TestCanvas canvas(2, 2);
    std::string error;
    EXPECT_FALSE(WriteBitmapPng(canvas.Bitmap(), "/no/such/folder/x.png", error));
    EXPECT_NE(error.find("/no/such/folder/x.png cannot be written"), std::string::npos) << error;
    PngPicture picture;
    EXPECT_FALSE(ReadPng("/no/such/folder/x.png", picture, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_FALSE(WriteBitmapPng(nullptr, "x.png", error));
}

TEST(PngFile, AComparisonNamesTheFirstDifferenceAndKeepsTheDrawing)
{
    const auto folder = std::filesystem::temp_directory_path();
    const std::string kept = (folder / "recurra-kept.png").string();
    const std::string drawnPath = (folder / "recurra-drawn.png").string();
    TestCanvas canvas(4, 3);
    std::string error;
    ASSERT_TRUE(WriteBitmapPng(canvas.Bitmap(), kept, error)) << error;
    BITMAP info{};
    GetObjectW(canvas.Bitmap(), sizeof info, &info);
    // The surface points at the canvas's own pixels, so it shows later drawing and must not
    // outlive the canvas. The last 4 is the pixels from one row to the next.
    const Surface drawn{static_cast<std::uint32_t*>(info.bmBits), 4, 3, 4};
    std::string difference;
    EXPECT_TRUE(MatchesPicture(drawn, kept, drawnPath, difference)) << difference;
    // A match leaves no drawing behind. This holds only if no earlier file has that name, hence
    // the removal at the end.
    EXPECT_FALSE(std::filesystem::exists(drawnPath));

    SetPixel(canvas.dc, 2, 1, kRed);
    EXPECT_FALSE(MatchesPicture(drawn, kept, drawnPath, difference));
    EXPECT_NE(difference.find("1 pixels differ, the first at (2, 1) is #FF0000 where"), std::string::npos) << difference;
    EXPECT_TRUE(std::filesystem::exists(drawnPath));
    // The same pixels seen as 2 x 2: the row step stays 4 though the width shrinks. The message
    // gives the kept picture's size first.
    const Surface smaller{drawn.bits, 2, 2, 4};
    EXPECT_FALSE(MatchesPicture(smaller, kept, drawnPath, difference));
    EXPECT_NE(difference.find("is 4 x 3 pixels, the drawing 2 x 2"), std::string::npos) << difference;
    std::filesystem::remove(kept);
    std::filesystem::remove(drawnPath);
}

// The shapes a balloon and a button are made of, without text (whose anti-aliasing may change
// with FreeType): a rounded body with its stem, a raised edge with a focus mark, the close
// button, a hatch and a dotted line. The kept picture was looked at and found right.
TEST(PngFile, TheShapesMatchTheirKeptPicture)
{
    TestCanvas canvas(96, 48, GetSysColor(COLOR_3DFACE));
    HRGN balloon = CreateRoundRectRgn(40, 2, 94, 30, 12, 12);
    const POINT stem[] = {{56, 29}, {68, 29}, {56, 42}};
    HRGN tail = CreatePolygonRgn(stem, 3, ALTERNATE);
    // The stem's top row, 29, is also the body's last, so the union is one shape and the frame
    // runs round both without a line between them.
    CombineRgn(balloon, balloon, tail, RGN_OR);
    HBRUSH info = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
    FillRgn(canvas.dc, balloon, info);
    // The frame lies within the region's edge, so it has to follow the fill, which would cover it.
    FrameRgn(canvas.dc, balloon, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    RECT close{76, 6, 90, 20};
    DrawFrameControl(canvas.dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_FLAT);
    RECT button{2, 2, 36, 24};
    DrawEdge(canvas.dc, &button, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    // BF_ADJUST has shrunk the button to the inside of its two-pixel edge, (4, 4)-(34, 22), which
    // puts the focus mark at (5, 5)-(33, 21).
    const RECT focus{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1};
    DrawFocusRect(canvas.dc, &focus);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 0));
    const RECT hatched{2, 28, 30, 46};
    FillRect(canvas.dc, &hatched, hatch);
    HPEN dots = CreatePen(PS_DOT, 1, RGB(0, 0, 132));
    HGDIOBJ old = SelectObject(canvas.dc, dots);
    MoveToEx(canvas.dc, 32, 46, nullptr);
    LineTo(canvas.dc, 94, 36);
    // The pen must leave the context before it can be deleted below.
    SelectObject(canvas.dc, old);

    BITMAP info2{};
    GetObjectW(canvas.Bitmap(), sizeof info2, &info2);
    const Surface drawn{static_cast<std::uint32_t*>(info2.bmBits), 96, 48, 96};
    std::string difference;
    // On a mismatch the drawing is written to the working directory, to be looked at beside the
    // kept picture.
    EXPECT_TRUE(MatchesPicture(drawn, RECURRA_TEST_PICTURES "/shapes.png", "shapes-drawn.png", difference))
        << difference;
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(balloon), static_cast<HGDIOBJ>(tail), static_cast<HGDIOBJ>(info),
                           static_cast<HGDIOBJ>(hatch), static_cast<HGDIOBJ>(dots)})
        DeleteObject(object);
}

} // namespace
