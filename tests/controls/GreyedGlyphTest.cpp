// A disabled glyph: its grey background left out, the rest greyed by its brightness.
#include "controls/GreyedGlyph.h"
#include "platform/gdi/Canvas.h"
#include "platform/win32/BitmapResources.h"
#include "platform/win32/Library.h"
#include "platform/win32/Resource.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kFace = RGB(212, 208, 200);

TEST(GreyedGlyph, LeavesOutTheGreyBackgroundAndGreysTheRest)
{
    // The Start glyph: 16 x 16, background 192, 192, 192, face 79, 163, 65 at (8, 7).
    HBITMAP glyph = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(120));
    ASSERT_NE(glyph, nullptr);
    TestCanvas canvas(20, 20, kFace);
    ASSERT_TRUE(VYRControls::DrawGreyedGlyph(canvas.dc, 2, 2, glyph, 0, 0, 16, 16));
    EXPECT_EQ(canvas.At(2, 2), kFace) << "the background shows the face";
    EXPECT_EQ(canvas.At(8 + 2, 7 + 2), RGB(170, 170, 178)) << "green becomes a light bluish grey";
    EXPECT_EQ(canvas.InkBox(kFace).left, 3 + 2) << "only the triangle is drawn";
    EXPECT_EQ(canvas.Count(RGB(192, 192, 192)), 0);

    // Part of a cel, and nothing at all.
    TestCanvas part(4, 4, kFace);
    ASSERT_TRUE(VYRControls::DrawGreyedGlyph(part.dc, 0, 0, glyph, 7, 7, 2, 2));
    EXPECT_EQ(part.At(1, 0), RGB(170, 170, 178));
    EXPECT_EQ(part.At(2, 2), kFace);
    EXPECT_TRUE(VYRControls::DrawGreyedGlyph(part.dc, 0, 0, glyph, 0, 0, 0, 0));
    EXPECT_FALSE(VYRControls::DrawGreyedGlyph(part.dc, 0, 0, nullptr, 0, 0, 2, 2)) << "no cel, nothing drawn";
    DeleteObject(glyph);
}

} // namespace
