// Icons: the standard ones as the balloons and message boxes show them, and icons made from
// bitmaps, drawn by their alpha or their mask.
#include "Canvas.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Icons.h"
#include "platform/win32/LastError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Loads, copies, builds and destroys icons, and draws them on canvases to see which pixels they
// cover. A table of StandardIcon rows gives each stock icon a probe point as a fraction of its
// size, so one loop serves 16 and 32 pixels. The other tests contrast shared icons, which survive
// DestroyIcon, with copies and built icons, which the caller owns and must destroy. Icons built
// from bitmaps show when the mask decides and when the alpha does.
struct StandardIcon {
    LPCWSTR name;
    double probeX, probeY; // a point of the picture's ground, clear of its sign, as a part of the size
    COLORREF ground;
    const char* what;
};

TEST(Icons, EachStandardIconDrawsItsOwnPictureAtBothSizes)
{
    const StandardIcon icons[] = {{IDI_ERROR, 0.25, 0.5, RGB(200, 30, 30), "error: red disc"},
                                  {IDI_WARNING, 0.3, 0.8, RGB(250, 200, 0), "warning: yellow triangle"},
                                  {IDI_INFORMATION, 0.25, 0.5, RGB(30, 90, 200), "information: blue disc"},
                                  {IDI_QUESTION, 0.25, 0.5, RGB(30, 90, 200), "question: blue disc"}};
    for (int size : {16, 32}) {
        for (const StandardIcon& standard : icons) {
            HICON icon = static_cast<HICON>(LoadImageW(nullptr, standard.name, IMAGE_ICON, size, size, 0));
            ASSERT_NE(icon, nullptr) << standard.what;
            TestCanvas canvas(size + 4, size + 4, kWhite);
            // Zero width and height without DI_DEFAULTSIZE mean the icon's own size, so the icon
            // covers size pixels from (2, 2) and leaves a margin of 2.
            ASSERT_TRUE(DrawIconEx(canvas.dc, 2, 2, icon, 0, 0, 0, nullptr, DI_NORMAL));
            // The fraction is cut to a whole pixel and moved by the margin: 0.3 of 16 is 4.8,
            // which gives 4 + 2 = 6.
            const int x = 2 + static_cast<int>(standard.probeX * size), y = 2 + static_cast<int>(standard.probeY * size);
            EXPECT_EQ(canvas.At(x, y), standard.ground) << standard.what << " at " << size;
            EXPECT_EQ(canvas.At(2, 2), kWhite) << standard.what << ": the corner shows the background";
            EXPECT_EQ(canvas.At(0, 0), kWhite) << "nothing outside the icon";
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP bitmap{};
            GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
            EXPECT_EQ(bitmap.bmWidth, size);
            // GetIconInfo makes new bitmaps for the caller, so both are deleted here in every
            // round.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            EXPECT_TRUE(DestroyIcon(icon));
        }
    }
    // The error and information icons differ at their centres: a cross against a stem.
    TestCanvas error(32, 32), information(32, 32);
    DrawIcon(error.dc, 0, 0, LoadIconW(nullptr, IDI_ERROR));
    DrawIcon(information.dc, 0, 0, LoadIconW(nullptr, IDI_INFORMATION));
    EXPECT_EQ(error.At(16, 16), kWhite);
    EXPECT_EQ(error.At(16, 8), RGB(200, 30, 30)) << "between the arms of the cross";
    EXPECT_EQ(information.At(16, 8), kWhite) << "the dot of the i";
}

TEST(Icons, SharedIconsStayAndUnknownNamesFail)
{
    HICON shared = LoadIconW(nullptr, IDI_WARNING);
    ASSERT_NE(shared, nullptr);
    // Both names mean the same picture, and a shared icon is loaded once, so the handles are
    // equal.
    EXPECT_EQ(LoadIconW(nullptr, IDI_EXCLAMATION), shared);
    EXPECT_TRUE(DestroyIcon(shared));
    TestCanvas canvas(32, 32);
    EXPECT_TRUE(DrawIcon(canvas.dc, 0, 0, shared)) << "a shared icon outlives DestroyIcon";

    // Cleared first, so that the code read below can only come from the failed load.
    SetLastError(0);
    EXPECT_EQ(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(101))), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(LoadImageW(nullptr, IDI_ERROR, IMAGE_BITMAP, 16, 16, 0), nullptr);

    HICON copy = CopyIcon(shared);
    ASSERT_NE(copy, nullptr);
    // Unlike the shared icon, the copy really ends here; destroying or drawing it afterwards
    // fails.
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_FALSE(DestroyIcon(copy));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ICON_HANDLE);
    EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, copy));
}

TEST(Icons, AnIconFromBitmapsDrawsByItsMaskOrByItsAlpha)
{
    // 4 x 1: red, green opaque; the last two transparent by the mask.
    const std::uint32_t colour[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF};
    const std::uint8_t mask[] = {0x30, 0x00}; // bits 2 and 3 white
    // The highest bit is the leftmost pixel: 0x30 is 0011 0000, so pixels 2 and 3 are transparent.
    // Each mask row takes two bytes, hence the second 0x00.
    ICONINFO info{TRUE, 0, 0, CreateBitmap(4, 1, 1, 1, mask), CreateBitmap(4, 1, 1, 32, colour)};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    // The icon has its own copies of the bitmaps, so these can go before it is drawn.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);

    TestCanvas canvas(4, 1, kWhite);
    // All the colours have a zero top byte, so there is no alpha to use and the mask decides.
    ASSERT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 0), kGreen);
    EXPECT_EQ(canvas.At(2, 0), kWhite);
    EXPECT_EQ(canvas.At(3, 0), kWhite);

    canvas.Fill(kWhite);
    ASSERT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_MASK));
    // DI_MASK shows the mask itself: a 0 bit is black and a 1 bit is white.
    EXPECT_EQ(canvas.At(0, 0), kBlack);
    EXPECT_EQ(canvas.At(3, 0), kWhite);
    DestroyIcon(icon);

    // Premultiplied alpha: half-transparent white over black is mid grey.
    const std::uint32_t half[] = {0x80808080};
    const std::uint8_t none[] = {0x00, 0x00};
    ICONINFO blended{TRUE, 0, 0, CreateBitmap(1, 1, 1, 1, none), CreateBitmap(1, 1, 1, 32, half)};
    HICON translucent = CreateIconIndirect(&blended);
    DeleteObject(blended.hbmMask);
    DeleteObject(blended.hbmColor);
    TestCanvas dark(1, 1, kBlack);
    ASSERT_TRUE(DrawIconEx(dark.dc, 0, 0, translucent, 0, 0, 0, nullptr, DI_NORMAL));
    // The colour already includes its alpha, so 0x80 is added to black as it is. Multiplying by
    // the alpha again would give about 0x40.
    EXPECT_EQ(GetRValue(dark.At(0, 0)), 0x80);
    DestroyIcon(translucent);

    ICONINFO noMask{TRUE, 0, 0, nullptr, nullptr};
    // An icon cannot be made without a mask bitmap.
    EXPECT_EQ(CreateIconIndirect(&noMask), nullptr);
}

} // namespace
