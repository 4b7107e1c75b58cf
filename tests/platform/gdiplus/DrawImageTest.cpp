// Images made from GDI bitmaps and drawn with remapped and matrix-transformed colours: what
// greys a disabled button's glyph.
#include "platform/gdi/Canvas.h"
#include "platform/gdiplus/Gdiplus.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Gdiplus;

// A 32-bit bitmap whose pixels are given as 0xRRGGBB, rows top first.
HBITMAP MakeBitmap(int width, int height, std::initializer_list<DWORD> pixels)
{
    // The list may be shorter than the bitmap: the resize fills what is missing with zeros, so an
    // empty list gives an all-black bitmap. CreateBitmap copies the bits, so the vector may go
    // when the function returns.
    std::vector<DWORD> bits(pixels);
    bits.resize(static_cast<std::size_t>(width) * height);
    return CreateBitmap(width, height, 1, 32, bits.data());
}

// The disabled glyph's matrix: a share of the channels' sum plus 0.4, faintly blue.
ColorMatrix GreyingMatrix()
{
    // Rows are the incoming red, green, blue, alpha and constant, columns the outgoing channels.
    // Pure red gives 255 * 0.2228831 + 102 = 158.8 in red and green and 255 * 0.2462646 + 102 =
    // 164.8 in blue. White sums to about 1.07 and is clamped to 1.
    const REAL a = 0.2228831F;
    const REAL b = 0.2462646F;
    return {{{a, a, b, 0, 0}, {a, a, b, 0, 0}, {a, a, b, 0, 0}, {0, 0, 0, 1, 0}, {0.4F, 0.4F, 0.4F, 0, 1}}};
}

TEST(GdiplusBitmap, CopiesTheGdiBitmapAsOpaquePixels)
{
    // The first two pixels carry different top bytes, 0x00 and 0x80, yet both must read back with
    // alpha 0xFF.
    HBITMAP gdi = MakeBitmap(2, 2, {0x00112233, 0x80FF0000, 0x0000FF00, 0x000000FF});
    Bitmap bitmap(gdi, nullptr);
    DeleteObject(gdi); // the copy stands on its own
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetWidth(), 2u);
    EXPECT_EQ(bitmap.GetHeight(), 2u);
    EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat32bppRGB);
    Color colour;
    ASSERT_EQ(bitmap.GetPixel(0, 0, &colour), Ok);
    EXPECT_EQ(colour.GetValue(), 0xFF112233u);
    ASSERT_EQ(bitmap.GetPixel(1, 0, &colour), Ok);
    EXPECT_EQ(colour.GetValue(), 0xFFFF0000u) << "the alpha byte of a 32-bit GDI bitmap is not read";
    // Columns run from 0 to 1, so x = 2 is the first one outside.
    EXPECT_EQ(bitmap.GetPixel(2, 0, &colour), InvalidParameter);
}

TEST(GdiplusBitmap, RefusesWhatIsNoFreeBitmap)
{
    EXPECT_EQ(Bitmap::FromHBITMAP(nullptr, nullptr), nullptr);
    // GDI lets a bitmap be selected into one context at a time, so one that a canvas still holds
    // cannot be taken.
    TestCanvas canvas(4, 4); // holds its section selected
    std::unique_ptr<Bitmap> held(Bitmap::FromHBITMAP(canvas.Bitmap(), nullptr));
    EXPECT_EQ(held, nullptr);
    // A context's handle passed off as a bitmap's. A constructor cannot return null as FromHBITMAP
    // does, so the failure is kept in the object's status.
    Bitmap failed(reinterpret_cast<HBITMAP>(canvas.dc), nullptr);
    EXPECT_EQ(failed.GetLastStatus(), InvalidParameter);
    Graphics graphics(canvas.dc);
    EXPECT_EQ(graphics.DrawImage(&failed, 0, 0), InvalidParameter) << "an image that failed draws nothing";
}

TEST(GdiplusDrawImage, GreysTheGlyphAndDropsItsGreyBackground)
{
    HBITMAP gdi = MakeBitmap(4, 1, {0xC0C0C0, 0x000000, 0xFFFFFF, 0xFF0000});
    std::unique_ptr<Bitmap> glyph(Bitmap::FromHBITMAP(gdi, nullptr));
    DeleteObject(gdi);
    ASSERT_NE(glyph, nullptr);

    ImageAttributes attributes;
    // The key needs alpha 0xFF because the bitmap's pixels are read as opaque. Remapping has to
    // come before the matrix: greyed first, 0xC0C0C0 would no longer match the key. The matrix
    // keeps alpha as it is, so the remapped pixel stays transparent.
    const ColorMap transparent{Color(0xFFC0C0C0), Color(0x00000000)};
    ASSERT_EQ(attributes.SetRemapTable(1, &transparent), Ok);
    const ColorMatrix matrix = GreyingMatrix();
    ASSERT_EQ(attributes.SetColorMatrix(&matrix), Ok);

    TestCanvas canvas(6, 3, kGreen);
    Graphics graphics(canvas.dc);
    // Source column n lands on canvas column n + 1, in row 1.
    ASSERT_EQ(graphics.DrawImage(glyph.get(), Rect(1, 1, 4, 1), 0, 0, 4, 1, UnitPixel, &attributes), Ok);
    EXPECT_EQ(canvas.At(1, 1), kGreen) << "the remapped background is transparent";
    EXPECT_EQ(canvas.At(2, 1), RGB(102, 102, 102)) << "black becomes the constant 0.4";
    EXPECT_EQ(canvas.At(3, 1), RGB(255, 255, 255)) << "white saturates";
    EXPECT_EQ(canvas.At(4, 1), RGB(159, 159, 165)) << "red: its share in every channel, blue a little more";
    // Of the 6 * 3 pixels only the three opaque ones may change, which also shows that nothing is
    // drawn outside the target rectangle.
    EXPECT_EQ(canvas.Count(kGreen), 18 - 3);
}

TEST(GdiplusDrawImage, ScalesByTheNearestPixelAndBlendsByAlpha)
{
    HBITMAP gdi = MakeBitmap(2, 1, {0xFF0000, 0x0000FF});
    std::unique_ptr<Bitmap> image(Bitmap::FromHBITMAP(gdi, nullptr));
    DeleteObject(gdi);
    ASSERT_NE(image, nullptr);

    TestCanvas canvas(4, 2, kWhite);
    Graphics graphics(canvas.dc);
    // Two source pixels over four columns give each of them two. Smoothing would show as mixed
    // colours in the middle columns.
    ASSERT_EQ(graphics.DrawImage(image.get(), Rect(0, 0, 4, 1), 0, 0, 2, 1, UnitPixel), Ok);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 0), kRed);
    EXPECT_EQ(canvas.At(2, 0), kBlue);
    EXPECT_EQ(canvas.At(3, 0), kBlue);

    // Half-transparent red over white.
    ImageAttributes attributes;
    // Alpha 0x80 is 128 of 255, so white keeps 127/255 of its green and blue, while red stays at
    // 255 from both sides.
    const ColorMap half{Color(0xFFFF0000), Color(0x80FF0000)};
    ASSERT_EQ(attributes.SetRemapTable(1, &half, ColorAdjustTypeBitmap), Ok);
    // Takes the red source pixel alone and draws it in row 1, which is still white.
    ASSERT_EQ(graphics.DrawImage(image.get(), Rect(0, 1, 1, 1), 0, 0, 1, 1, UnitPixel, &attributes), Ok);
    EXPECT_EQ(canvas.At(0, 1), RGB(255, 127, 127));
}

TEST(GdiplusDrawImage, RefusesSourcesOutsideTheImageAndUnknownSettings)
{
    // All pixels are black, so any drawing that got through would lower the count of white ones
    // below.
    HBITMAP gdi = MakeBitmap(2, 2, {});
    std::unique_ptr<Bitmap> image(Bitmap::FromHBITMAP(gdi, nullptr));
    DeleteObject(gdi);
    TestCanvas canvas(4, 4, kWhite);
    Graphics graphics(canvas.dc);
    // The source would span columns 1 to 2 of an image whose last column is 1. The next call has a
    // target of no width.
    EXPECT_EQ(graphics.DrawImage(image.get(), Rect(0, 0, 2, 2), 1, 0, 2, 2, UnitPixel), InvalidParameter);
    EXPECT_EQ(graphics.DrawImage(image.get(), Rect(0, 0, 0, 2), 0, 0, 2, 2, UnitPixel), InvalidParameter);
    EXPECT_EQ(graphics.DrawImage(nullptr, 0, 0), InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(canvas.Count(kWhite), 16) << "a refused drawing leaves the context as it was";

    ImageAttributes attributes;
    const ColorMatrix matrix = GreyingMatrix();
    // The matrix itself is valid here and only the flag is refused. The unchanged pixel at the end
    // shows that the refused call left no matrix behind.
    EXPECT_EQ(attributes.SetColorMatrix(&matrix, ColorMatrixFlagsSkipGrays), NotImplemented);
    EXPECT_EQ(attributes.SetColorMatrix(nullptr), InvalidParameter);
    EXPECT_EQ(attributes.SetRemapTable(0, nullptr), InvalidParameter);
    EXPECT_EQ(attributes.AdjustBitmapPixel(0xFF123456), 0xFF123456u) << "nothing set changes nothing";
}

} // namespace
