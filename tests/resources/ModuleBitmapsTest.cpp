// The module's glyphs: the sizes and background colours that the buttons and the warning
// dialog rely on, and how they look, pinned by a picture.
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PictureComparison.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/BitmapResources.h"
#include "platform/win32/Library.h"
#include "platform/win32/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// What callers must know in advance to draw one glyph: its resource id, its size in pixels and the
// colour to leave out.
struct Glyph {
    WORD id;
    int width;
    int height;
    COLORREF background; // the top-left pixel, drawn transparent
};

// Start, Stop, help; the invalid-setting mark; the batteries good, low, critical, unknown, empty.
constexpr Glyph kGlyphs[] = {
    {120, 16, 16, RGB(192, 192, 192)}, {125, 16, 16, RGB(192, 192, 192)}, {202, 16, 16, RGB(192, 192, 192)},
    {201, 12, 12, RGB(192, 192, 192)}, {192, 11, 19, RGB(255, 1, 252)},   {189, 11, 19, RGB(255, 1, 252)},
    {193, 11, 19, RGB(255, 1, 252)},   {191, 11, 19, RGB(255, 1, 252)},   {190, 11, 19, RGB(255, 1, 252)},
};

// Each glyph pixel becomes a 4 by 4 block, which makes a difference in the picture easy to see.
constexpr int kScale = 4;
constexpr int kGap = 2;

TEST(ModuleBitmaps, EveryGlyphHasItsSizeAndBackground)
{
    HINSTANCE module = GetModuleHandleW(nullptr); // the module's resources are linked into the test
    HDC dc = CreateCompatibleDC(nullptr);
    for (const Glyph& glyph : kGlyphs) {
        // LoadBitmapW hands over a bitmap that the caller must delete, which happens at the end of
        // each round.
        HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(glyph.id));
        ASSERT_NE(bitmap, nullptr) << glyph.id;
        BITMAP size{};
        GetObjectW(bitmap, sizeof size, &size);
        EXPECT_EQ(size.bmWidth, glyph.width) << glyph.id;
        EXPECT_EQ(size.bmHeight, glyph.height) << glyph.id;
        HGDIOBJ previous = SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), glyph.background) << glyph.id;
        // A bitmap still selected into a device context cannot be deleted, so the previous one
        // goes back first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
}

TEST(ModuleBitmaps, LookAsDrawn)
{
    // One gap leads and one follows each glyph: 2 + 3 * 66 + 50 + 5 * 46 = 480 across. The tallest
    // glyph sets the height: 19 * 4 + 2 * 2 = 80.
    int width = kGap;
    int height = 0;
    for (const Glyph& glyph : kGlyphs) {
        width += glyph.width * kScale + kGap;
        height = std::max(height, glyph.height * kScale + 2 * kGap);
    }
    BITMAPINFO info{};
    // The negative height stores the top row first, the order in which the comparison reads it. At
    // 32 bits a pixel the rows need no padding.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, strip);
    RECT all{0, 0, width, height};
    // A new section is all zero, so without this fill the transparent parts would show black
    // instead of the face colour of a button.
    FillRect(dc, &all, GetSysColorBrush(COLOR_3DFACE));

    HINSTANCE module = GetModuleHandleW(nullptr);
    HDC source = CreateCompatibleDC(nullptr);
    int x = kGap;
    for (const Glyph& glyph : kGlyphs) {
        HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(glyph.id));
        HGDIOBJ old = SelectObject(source, bitmap);
        // Scales and leaves out the background in one call, with the colour from the table; if it
        // were wrong, the background would appear in the picture.
        EXPECT_TRUE(TransparentBlt(dc, x, kGap, glyph.width * kScale, glyph.height * kScale, source, 0, 0, glyph.width,
                                   glyph.height, glyph.background));
        SelectObject(source, old);
        DeleteObject(bitmap);
        x += glyph.width * kScale + kGap;
    }
    DeleteDC(source);

    // Only a view of the section's memory, with a stride equal to the width in pixels. The
    // comparison therefore has to come before the strip is deleted.
    const Surface drawn{static_cast<std::uint32_t*>(bits), width, height, width};
    std::string difference;
    EXPECT_TRUE(MatchesPicture(drawn, RECURRA_TEST_PICTURES "/glyphs.png", "glyphs-drawn.png", difference))
        << difference;
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(strip);
}

} // namespace
