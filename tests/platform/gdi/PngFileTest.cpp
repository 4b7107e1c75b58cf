// Pictures written to PNG files come back pixel for pixel.
#include "Canvas.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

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
    ASSERT_EQ(picture.width, 24);
    ASSERT_EQ(picture.height, 16);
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

} // namespace
