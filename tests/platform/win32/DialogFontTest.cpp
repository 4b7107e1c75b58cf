// A dialog gets the font its template names, and the font goes with the dialog.
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win32/Dialog.h"
#include "platform/win32/Library.h"
#include "platform/win32/Resource.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DialogFontTest, TheTemplatesFontIsMadeForTheDialogAndItsControls)
{
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(700), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW description{};
    ASSERT_EQ(GetObjectW(font, sizeof(description), &description), static_cast<int>(sizeof(description)));
    EXPECT_EQ(description.lfHeight, -12); // 9 points on a 96-dpi display
    EXPECT_EQ(description.lfWeight, 700);
    EXPECT_EQ(std::u16string(description.lfFaceName), u"MS Shell Dlg 2");

    DestroyWindow(dialog);
    EXPECT_EQ(GetObjectType(font), 0u);
}

} // namespace
