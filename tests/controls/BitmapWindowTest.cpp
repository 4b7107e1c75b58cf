// The bitmap window of the invalid-settings message: the bitmap at its own size with its
// top-left pixel's colour transparent on the face, and a partial repaint that draws the same
// picture as a whole one.
#include "controls/BitmapWindow.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColours.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/MemoryDC.h"
#include "platform/win32/Library.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSnapshot.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255); // the transparent colour, in the top-left corner
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// 12 x 12: the key colour in its top row, red on the left below, blue on the right.
HBITMAP MakeMark()
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 12, 12);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            SetPixel(dc, x, y, y == 0 ? kKey : (x < 6 ? kRed : kBlue));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

std::uint32_t Pixel(COLORREF colour)
{
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

class BitmapWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformWindows::DestroyAllWindows();
        dialog =
            std::make_unique<owl::TDialog>(static_cast<HWND>(nullptr), owl::TResId(u"INVALIDSETTINGSDLG"), &module);
        mark = new VYRControls::BitmapWindow(dialog.get(), 1002, VYRControls::BitmapWindow::kSizeToBitmap, MakeMark());
        ASSERT_TRUE(dialog->Create()) << std::string(dialog->GetCreationError().begin(),
                                                     dialog->GetCreationError().end());
        dialog->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        dialog.reset();
        PlatformWindows::DestroyAllWindows();
    }

    owl::TModule module{nullptr, GetModuleHandleW(nullptr)};
    std::unique_ptr<owl::TDialog> dialog;
    VYRControls::BitmapWindow* mark = nullptr; // the dialog's child
};

TEST_F(BitmapWindowTest, TheMarkShowsAtItsOwnSizeWithItsCornerColourTransparent)
{
    const owl::TRect window = mark->GetWindowRect();
    EXPECT_EQ(window.Width(), 12);
    EXPECT_EQ(window.Height(), 12);
    PlatformWindows::WindowPicture picture;
    std::string error;
    ASSERT_TRUE(PlatformWindows::SnapshotWindow(mark->GetHandle(), picture, error)) << error;
    EXPECT_EQ(picture.At(3, 0), Pixel(GetSysColor(COLOR_3DFACE)));
    EXPECT_EQ(picture.At(2, 5), Pixel(kRed));
    EXPECT_EQ(picture.At(9, 11), Pixel(kBlue));
}

TEST_F(BitmapWindowTest, APartialRepaintDrawsItsPartOfTheSamePicture)
{
    owl::TMemoryDC whole;
    owl::TMemoryDC parts;
    // Colour bitmaps, like the screen's: a fresh memory context's own would be monochrome.
    HDC screen = GetDC(nullptr);
    owl::TBitmap wholeBits(screen, 12, 12);
    owl::TBitmap partBits(screen, 12, 12);
    ReleaseDC(nullptr, screen);
    whole.SelectObject(wholeBits);
    parts.SelectObject(partBits);
    owl::TRect all(0, 0, 12, 12);
    mark->Paint(whole, true, all);
    // Each quarter on its own, as a partly covered window repaints.
    for (owl::TRect quarter :
         {owl::TRect(0, 0, 6, 6), owl::TRect(6, 0, 12, 6), owl::TRect(0, 6, 6, 12), owl::TRect(6, 6, 12, 12)})
        mark->Paint(parts, true, quarter);
    EXPECT_EQ(COLORREF(whole.GetPixel(3, 3)), kRed);
    EXPECT_EQ(COLORREF(whole.GetPixel(9, 9)), kBlue);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(COLORREF(parts.GetPixel(x, y)), COLORREF(whole.GetPixel(x, y))) << x << "," << y;
    }
}

} // namespace
