// The invalid-settings message: its caption, the error icon, the mark at its own size right
// after the second line with its background transparent on the face, and OK closing it.
#include "controls/DialogSettingsWarningDlg.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSnapshot.h"
#include "tests/support/BesideTestProgram.h"

#include <gtest/gtest.h>

namespace {

std::uint32_t Pixel(COLORREF colour)
{
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

class DialogSettingsWarningDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformWindows::DestroyAllWindows();
        ModalScript::Reset();
    }
    void TearDown() override
    {
        PlatformWindows::DestroyAllWindows();
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
    }
};

TEST_F(DialogSettingsWarningDlgTest, ShowsTheErrorIconAndTheMarkOnTheFace)
{
    VYRControls::DialogSettingsWarningDlg dialog(static_cast<HWND>(nullptr));
    ASSERT_TRUE(dialog.Create()) << std::string(dialog.GetCreationError().begin(), dialog.GetCreationError().end());
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(dialog.GetWindowText(), u"Kymorex");
    EXPECT_NE(SendMessageW(dialog.GetDlgItem(VYRControls::DialogSettingsWarningDlg::kIconStatic), STM_GETICON, 0, 0),
              0);

    // 252 x 66 units, centred on the work area; the mark of 12 x 12 pixels at (172, 18) units.
    const owl::TRect frame = dialog.GetWindowRect();
    EXPECT_EQ(frame.Width(), 378);
    EXPECT_EQ(frame.Height(), 107);
    const owl::TRect mark = dialog.Mark().GetWindowRect();
    EXPECT_EQ(mark.left - frame.left, 258);
    EXPECT_EQ(mark.top - frame.top, 29);
    EXPECT_EQ(mark.Width(), 12);
    EXPECT_EQ(mark.Height(), 12);

    PlatformWindows::WindowPicture picture;
    std::string error;
    ASSERT_TRUE(PlatformWindows::SnapshotWindow(dialog.GetHandle(), picture, error)) << error;
    ASSERT_TRUE(PlatformWindows::WriteWindowPng(dialog.GetHandle(), BesideTestProgram("invalid-settings.png"), error))
        << error;
    const int x = mark.left - frame.left;
    const int y = mark.top - frame.top;
    EXPECT_EQ(picture.At(x, y), Pixel(GetSysColor(COLOR_3DFACE)));  // the mark's background
    EXPECT_EQ(picture.At(x + 5, y + 1), Pixel(RGB(210, 30, 30)));   // its disc
    EXPECT_EQ(picture.At(x + 5, y + 5), Pixel(RGB(255, 255, 255))); // its cross
    // The error icon at its own size in the top-left corner of control 1001, at (7, 7) units.
    EXPECT_NE(picture.At(11 + 16, 11 + 16), Pixel(GetSysColor(COLOR_3DFACE)));
}

TEST_F(DialogSettingsWarningDlgTest, ItOnlyInformsAndClosesWithOk)
{
    ModalScript::QueueDialogAnswer(IDOK, {}, u"Kymorex");
    VYRControls::DialogSettingsWarningDlg dialog(static_cast<HWND>(nullptr));
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_FALSE(dialog.IsWindow());
}

} // namespace
