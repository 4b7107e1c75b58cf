// Copies between contexts: plain, scaled, with a transparent colour, through masks, blended.
#include "Canvas.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/Shapes.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 4 source: red left half, blue right half, a green top-left pixel.
void PaintSource(TestCanvas& source)
{
    HBRUSH red = CreateSolidBrush(kRed);
    HBRUSH blue = CreateSolidBrush(kBlue);
    const RECT left{0, 0, 2, 4}, right{2, 0, 4, 4};
    FillRect(source.dc, &left, red);
    FillRect(source.dc, &right, blue);
    SetPixel(source.dc, 0, 0, kGreen);
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(BitBlt, CopiesThePixelsAndOnlyThoseThatTheSourceHas)
{
    TestCanvas source(4, 4);
    PaintSource(source);
    TestCanvas target(10, 10);
    EXPECT_TRUE(BitBlt(target.dc, 3, 3, 4, 4, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.At(3, 3), kGreen);
    EXPECT_EQ(target.At(4, 3), kRed);
    EXPECT_EQ(target.At(6, 6), kBlue);
    EXPECT_EQ(target.At(7, 6), kWhite);
    // A source rectangle reaching past the source copies only what exists.
    target.Fill(kWhite);
    EXPECT_TRUE(BitBlt(target.dc, 0, 0, 8, 8, source.dc, 2, 2, SRCCOPY));
    EXPECT_EQ(target.Count(kBlue), 4);
    EXPECT_EQ(target.At(2, 0), kWhite);
    EXPECT_FALSE(BitBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 0x00123456));
}

TEST(BitBlt, CopyingOntoAnOverlappingPartOfTheSameSurfaceKeepsTheSourcePixels)
{
    TestCanvas canvas(6, 1);
    for (int x = 0; x < 6; ++x)
        SetPixel(canvas.dc, x, 0, RGB(static_cast<BYTE>(x * 10), 0, 0));
    BitBlt(canvas.dc, 1, 0, 5, 1, canvas.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(canvas.At(x, 0), RGB(static_cast<BYTE>((x - 1) * 10), 0, 0)) << x;
}

TEST(StretchBlt, ScalesByTheNearestPixelAndAveragesUnderHalftone)
{
    TestCanvas source(4, 4);
    PaintSource(source);
    TestCanvas target(8, 8);
    StretchBlt(target.dc, 0, 0, 8, 8, source.dc, 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(target.Count(kGreen), 4);
    EXPECT_EQ(target.Count(kRed), 28);
    EXPECT_EQ(target.Count(kBlue), 32);

    TestCanvas half(2, 2);
    SetStretchBltMode(half.dc, HALFTONE);
    StretchBlt(half.dc, 0, 0, 2, 2, source.dc, 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(half.At(0, 0), RGB(191, 64, 0)); // three red pixels and a green one
    EXPECT_EQ(half.At(0, 1), kRed);
    EXPECT_EQ(half.At(1, 1), kBlue);
}

TEST(TransparentBlt, LeavesTheDestinationWhereTheSourceHasTheTransparentColour)
{
    TestCanvas source(4, 4);
    PaintSource(source);
    TestCanvas target(4, 4, kBlack);
    EXPECT_TRUE(TransparentBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 4, 4, kRed));
    EXPECT_EQ(target.Count(kBlack), 7);
    EXPECT_EQ(target.At(0, 0), kGreen);
    EXPECT_EQ(target.At(3, 3), kBlue);
    // Scaled up, the transparent parts scale with it; a source past its surface is refused.
    TestCanvas wide(8, 4, kBlack);
    EXPECT_TRUE(TransparentBlt(wide.dc, 0, 0, 8, 4, source.dc, 0, 0, 4, 4, kBlue));
    EXPECT_EQ(wide.Count(kBlack), 16);
    EXPECT_FALSE(TransparentBlt(wide.dc, 0, 0, 8, 4, source.dc, 1, 0, 4, 4, kBlue));
}

TEST(BitBlt, AMonochromeMaskDrawsAnImageOnlyWhereTheMaskIsBlack)
{
    // The classic masked draw: AND the mask, then OR the image whose background is black.
    TestCanvas source(4, 4);
    PaintSource(source);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(maskDc, mask);
    // Colour to monochrome: the source's background colour becomes white, the rest black.
    SetBkColor(source.dc, kRed);
    BitBlt(maskDc, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(maskDc, 1, 1), kWhite);
    EXPECT_EQ(GetPixel(maskDc, 3, 3), kBlack);
    EXPECT_EQ(GetPixel(maskDc, 0, 0), kBlack);

    TestCanvas image(4, 4, kBlack);
    const RECT right{2, 0, 4, 4};
    HBRUSH blue = CreateSolidBrush(kBlue);
    FillRect(image.dc, &right, blue);
    TestCanvas target(4, 4, kGreen);
    // Monochrome to colour: black becomes the text colour, white the background colour.
    SetTextColor(target.dc, kBlack);
    SetBkColor(target.dc, kWhite);
    BitBlt(target.dc, 0, 0, 4, 4, maskDc, 0, 0, SRCAND);
    BitBlt(target.dc, 0, 0, 4, 4, image.dc, 0, 0, SRCPAINT);
    EXPECT_EQ(target.At(1, 1), kGreen);
    EXPECT_EQ(target.At(3, 3), kBlue);
    EXPECT_EQ(target.At(0, 0), kBlack);
    SelectObject(maskDc, old);
    DeleteObject(mask);
    DeleteDC(maskDc);
    DeleteObject(blue);
}

TEST(AlphaBlend, MixesByTheConstantAlphaAndByAPremultipliedSourceAlpha)
{
    TestCanvas source(2, 1, kRed);
    TestCanvas target(2, 1, kBlue);
    EXPECT_TRUE(AlphaBlend(target.dc, 0, 0, 2, 1, source.dc, 0, 0, 2, 1, {AC_SRC_OVER, 0, 128, 0}));
    EXPECT_EQ(target.At(0, 0), RGB(128, 0, 127));

    // Premultiplied: a half-transparent red pixel and a fully transparent one.
    std::uint32_t* bits = const_cast<std::uint32_t*>(source.Bits());
    bits[0] = 0x80800000;
    bits[1] = 0x00000000;
    target.Fill(kBlue);
    AlphaBlend(target.dc, 0, 0, 2, 1, source.dc, 0, 0, 2, 1, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    EXPECT_EQ(target.At(0, 0), RGB(128, 0, 127));
    EXPECT_EQ(target.At(1, 0), kBlue);
    EXPECT_FALSE(AlphaBlend(target.dc, 0, 0, 2, 1, source.dc, 0, 0, 2, 1, {1, 0, 255, 0}));
}

TEST(PatBlt, InvertsBlackensAndWhitens)
{
    TestCanvas canvas(3, 1, kRed);
    PatBlt(canvas.dc, 0, 0, 1, 1, DSTINVERT);
    PatBlt(canvas.dc, 1, 0, 1, 1, BLACKNESS);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 255, 255));
    EXPECT_EQ(canvas.At(1, 0), kBlack);
    EXPECT_EQ(canvas.At(2, 0), kRed);
}

} // namespace
