// Image lists: masks from bitmaps and from a colour, alpha kept in 32-bit lists, icons added at
// the list's size, and the drawing styles.
#include "../gdi/Canvas.h"

#include "platform/comctl/CommonControls.h"
#include "platform/comctl/ImageList.h"
#include "platform/comctl/StockIcons.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Icons.h"
#include "platform/win32/LastError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Reads the same as a COLORREF and as a 0xRRGGBB pixel, because its red and blue are equal; for
// red or blue alone the byte order differs.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Two 2 x 2 images side by side: the first red with a magenta (to be transparent) top-left
// pixel, the second blue with a magenta bottom-right one.
HBITMAP TwoImages()
{
    // Each source row is four pixels, two per image, so columns 0 and 1 form the first image and 2
    // and 3 the second.
    const std::uint32_t pixels[] = {0xFF00FF, 0xFF0000, 0x0000FF, 0x0000FF,  //
                                    0xFF0000, 0xFF0000, 0x0000FF, 0xFF00FF};
    return CreateBitmap(4, 2, 1, 32, pixels);
}

TEST(ImageList, AMaskedDrawLeavesTheBackgroundWhereTheMaskIs)
{
    HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR24 | ILC_MASK, 2, 0);
    ASSERT_NE(list, nullptr);
    HBITMAP bitmap = TwoImages();
    // The width of 4 holds two images of width 2, and the return value is the index of the first
    // one.
    EXPECT_EQ(ImageList_AddMasked(list, bitmap, kMagenta), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);

    // Image 0 covers columns 1 and 2, image 1 columns 3 and 4, both on rows 1 and 2. The masked
    // corners therefore fall on (1, 1) and (4, 2), and column 0 must stay green.
    TestCanvas canvas(6, 3, kGreen);
    ASSERT_TRUE(ImageList_Draw(list, 0, canvas.dc, 1, 1, ILD_NORMAL));
    ASSERT_TRUE(ImageList_Draw(list, 1, canvas.dc, 3, 1, ILD_TRANSPARENT));
    EXPECT_EQ(canvas.At(1, 1), kGreen) << "masked";
    EXPECT_EQ(canvas.At(2, 1), kRed);
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(3, 1), kBlue);
    EXPECT_EQ(canvas.At(4, 2), kGreen) << "masked";
    EXPECT_EQ(canvas.At(0, 0), kGreen) << "nothing outside the image";

    // On a background colour the masked pixels take it; the mask and the image alone.
    ASSERT_TRUE(ImageList_DrawEx(list, 0, canvas.dc, 1, 1, 0, 0, kWhite, CLR_NONE, ILD_NORMAL));
    EXPECT_EQ(canvas.At(1, 1), kWhite);
    ASSERT_TRUE(ImageList_Draw(list, 0, canvas.dc, 1, 1, ILD_MASK));
    EXPECT_EQ(canvas.At(1, 1), kWhite);
    EXPECT_EQ(canvas.At(2, 1), kBlack);
    ASSERT_TRUE(ImageList_Draw(list, 0, canvas.dc, 1, 1, ILD_IMAGE));
    EXPECT_EQ(canvas.At(1, 1), kBlack) << "a masked pixel is black in the image, as on Windows";

    // A mask bitmap: white is transparent.
    const std::uint8_t mask[] = {0x40, 0x00, 0x00, 0x00}; // row 0: second pixel white
    HBITMAP maskBitmap = CreateBitmap(2, 2, 1, 1, mask);
    EXPECT_EQ(ImageList_Add(list, bitmap, maskBitmap), 2) << "the first of the two new images";
    canvas.Fill(kGreen);
    ASSERT_TRUE(ImageList_Draw(list, 2, canvas.dc, 0, 0, ILD_TRANSPARENT));
    // With an explicit mask magenta is an ordinary colour: it's drawn here, and the pixel the mask
    // marks stays green.
    EXPECT_EQ(canvas.At(0, 0), kMagenta);
    EXPECT_EQ(canvas.At(1, 0), kGreen);

    // Four images give indexes 0 to 3, so 4 is the first one refused.
    EXPECT_FALSE(ImageList_Draw(list, 4, canvas.dc, 0, 0, ILD_NORMAL));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 4) << "a failed add changes nothing";
    DeleteObject(maskBitmap);
    DeleteObject(bitmap);
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), -1);
}

TEST(ImageList, AThirtyTwoBitListKeepsAlphaAndTakesIconsAtItsSize)
{
    HIMAGELIST list = ImageList_Create(12, 12, ILC_COLOR32 | ILC_MASK, 3, 0);
    ASSERT_NE(list, nullptr);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 12);
    EXPECT_EQ(cy, 12);
    for (SHSTOCKICONID id : {SIID_ERROR, SIID_WARNING, SIID_INFO}) {
        SHSTOCKICONINFO info{};
        // The call checks cbSize, so it has to be set before; wrongSize below leaves it 0 and is
        // refused.
        info.cbSize = sizeof(info);
        ASSERT_EQ(SHGetStockIconInfo(id, SHGSI_ICON | SHGSI_SMALLICON, &info), S_OK);
        ICONINFO parts{};
        ASSERT_TRUE(GetIconInfo(info.hIcon, &parts));
        BITMAP bitmap{};
        GetObjectW(parts.hbmColor, sizeof(bitmap), &bitmap);
        EXPECT_EQ(bitmap.bmWidth, 16) << "the small size";
        // GetIconInfo hands out bitmaps that the caller must delete; the icon itself is separate
        // and is destroyed after the list has taken its image.
        DeleteObject(parts.hbmColor);
        DeleteObject(parts.hbmMask);
        EXPECT_GE(ImageList_AddIcon(list, info.hIcon), 0);
        DestroyIcon(info.hIcon);
    }
    EXPECT_EQ(ImageList_GetImageCount(list), 3);

    TestCanvas canvas(14, 14, kWhite);
    ASSERT_TRUE(ImageList_DrawEx(list, 0, canvas.dc, 1, 1, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL));
    EXPECT_EQ(canvas.At(1, 1), kWhite) << "the icon's transparent corner";
    EXPECT_EQ(canvas.At(0, 7), kWhite);
    const RECT ink = canvas.InkBox(kWhite);
    EXPECT_GE(ink.left, 1);
    EXPECT_LE(ink.right, 13) << "scaled into 12 x 12";
    // In each sum the first number is the drawing origin and the second the place inside the 12 x
    // 12 image.
    EXPECT_EQ(canvas.At(1 + 2, 1 + 6), RGB(200, 30, 30)) << "the red of the error disc";

    SHSTOCKICONINFO wrongSize{};
    EXPECT_EQ(SHGetStockIconInfo(SIID_ERROR, SHGSI_ICON, &wrongSize), E_INVALIDARG);
    SHSTOCKICONINFO other{};
    other.cbSize = sizeof(other);
    EXPECT_EQ(SHGetStockIconInfo(static_cast<SHSTOCKICONID>(3), SHGSI_ICON, &other), E_INVALIDARG);
    ImageList_Destroy(list);
}

TEST(ImageList, SizesOutOfRangeAndBadRecordsAreRefused)
{
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR32, 1, 1), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(ImageList_Create(16, 257, ILC_COLOR32, 1, 1), nullptr);
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&init));
    // The structure has two four-byte members, so a size of 4 is too small and the call fails.
    init.dwSize = 4;
    EXPECT_FALSE(InitCommonControlsEx(&init));
}

} // namespace
