// The tooltip pop-up: its size from the wrapped text, its place beside the pointer and kept on
// the work area, its pale face with a border, and never shown while the host hides the module.
#include "hostclient/ModuleHostFakes.h"

#include "controls/Popup.h"
#include "controls/PopupColour.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSnapshot.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <memory>

namespace {

// Creates pop-ups at chosen pointer positions and compares their window rectangles with sizes
// measured separately by GDI. Measured wraps a text as the pop-up is expected to, and Placed reads
// back where the window ended up. Together they let the tests state positions relative to the
// text's size, whatever the font's metrics. The remaining tests look at a snapshot of the painted
// window and at the host's visibility setting.
constexpr const char16_t* kShort = u"Too short";
constexpr const char16_t* kLong =
    u"The interval between recordings must be longer than the recording itself, or the next one would begin "
    u"before this one has ended.";

class PopupTest : public ModuleHostFakes::HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        PlatformMonitors::Reset(); // 1920 x 1080, work area down to 1040
    }
    void TearDown() override
    {
        // Windows a test left behind are destroyed while the host fixture still stands.
        PlatformWindows::DestroyAllWindows();
        HostFixture::TearDown();
    }

    // What the text measures wrapped at 300 pixels in the default GUI font.
    static SIZE Measured(const char16_t* text)
    {
        HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
        HGDIOBJ previous = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
        RECT rect{0, 0, 300, 0};
        // DT_CALCRECT draws nothing and adjusts the rectangle instead: the height grows with the
        // lines, and a single short line narrows the width from 300.
        DrawTextW(screen, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK);
        // The font is deselected before the context is deleted.
        SelectObject(screen, previous);
        DeleteDC(screen);
        return {rect.right, rect.bottom};
    }
    static RECT Placed(const VYR::Popup& popup)
    {
        RECT rect{};
        GetWindowRect(popup.GetHandle(), &rect);
        return rect;
    }
};

TEST_F(PopupTest, ItStandsBelowRightOfThePointerSizedToItsWrappedText)
{
    auto popup = std::make_unique<VYR::Popup>(nullptr, POINT{500, 400}, VYR::String(kShort));
    ASSERT_NE(popup->GetHandle(), nullptr);
    const SIZE text = Measured(kShort);
    // The corner lies 2 pixels right of and below the pointer. The size is the text's plus 5
    // across and 2 down, border included.
    EXPECT_EQ(Placed(*popup).left, 502);
    EXPECT_EQ(Placed(*popup).top, 402);
    EXPECT_EQ(Placed(*popup).right - 502, text.cx + 5);
    EXPECT_EQ(Placed(*popup).bottom - 402, text.cy + 2);
    EXPECT_TRUE(IsWindowVisible(popup->GetHandle()));
    EXPECT_FALSE(IsWindowEnabled(popup->GetHandle())) << "it never takes input";
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(popup->GetHandle(), GWL_STYLE)) & (WS_POPUP | WS_BORDER),
              WS_POPUP | WS_BORDER);

    auto wrapped = std::make_unique<VYR::Popup>(nullptr, POINT{100, 100}, VYR::String(kLong));
    // 300 pixels of wrapped text plus the 5 added to the width.
    EXPECT_LE(Placed(*wrapped).right - Placed(*wrapped).left, 305);
    EXPECT_GT(Measured(kLong).cy, Measured(kShort).cy) << "wrapped onto several lines";

    // Copied first, because the pop-up can't be asked for its handle once it is deleted.
    HWND handle = popup->GetHandle();
    popup.reset();
    EXPECT_FALSE(IsWindow(handle)) << "deleting it hides it";
}

TEST_F(PopupTest, NearTheRightAndBottomEdgesItStaysOnTheWorkArea)
{
    const SIZE text = Measured(kShort);
    const int width = text.cx + 5, height = text.cy + 2;
    // At x 1900 the pop-up would start at 1902 and run past 1920, so it moves left. At y 1030 its
    // top would be 1032, so it goes 3 pixels above that. In the last case the bottom is exactly
    // 1040, which still counts as fitting, so it isn't moved.
    const struct {
        POINT pointer;
        LONG left, top;
        const char* where;
    } cases[] = {
        {{1900, 500}, 1920 - width - 10, 502, "right edge: 10 pixels left of the work area's edge"},
        {{500, 1030}, 502, 1032 - height - 3, "bottom: above the pointer"},
        {{1915, 1035}, 1920 - width - 10, 1037 - height - 3, "the corner: both"},
        {{500, 1038 - height}, 502, 1040 - height, "just fits above the task bar"},
    };
    for (const auto& c : cases) {
        VYR::Popup popup(nullptr, c.pointer, VYR::String(kShort));
        EXPECT_EQ(Placed(popup).left, c.left) << c.where;
        EXPECT_EQ(Placed(popup).top, c.top) << c.where;
        EXPECT_EQ(Placed(popup).right - Placed(popup).left, width) << c.where << ": its size stays";
    }

    // On a second monitor, that monitor's work area counts.
    PlatformMonitors::AddMonitor({1920, 0, 3200, 1024}, {1920, 0, 3200, 1024});
    // Its top would be 1022. A pop-up up to 18 pixels high would still end within 1040, so moving
    // up shows that the limit used was 1024.
    VYR::Popup right(nullptr, POINT{3190, 1020}, VYR::String(kShort));
    EXPECT_EQ(Placed(right).left, 3200 - width - 10);
    EXPECT_EQ(Placed(right).top, 1022 - height - 3) << "its bottom at 1024, not the first monitor's 1040";
}

bool IsDark(std::uint32_t colour)
{
    // Each channel must be below 96, which takes in smoothed glyph pixels but not the pale yellow
    // face.
    return ((colour >> 16) & 0xFF) < 0x60 && ((colour >> 8) & 0xFF) < 0x60 && (colour & 0xFF) < 0x60;
}

TEST_F(PopupTest, ItPaintsItsTextOnPaleYellowInsideABorder)
{
    VYR::Popup popup(nullptr, POINT{200, 200}, VYR::String(kShort));
    PlatformWindows::WindowPicture picture;
    std::string error;
    ASSERT_TRUE(PlatformWindows::SnapshotWindow(popup.GetHandle(), picture, error)) << error;
    EXPECT_EQ(picture.At(0, 0), 0x000000u) << "the border";
    EXPECT_EQ(picture.At(picture.width - 1, picture.height / 2), 0x000000u);
    // Just inside the border at the top right, clear of the text.
    EXPECT_EQ(picture.At(picture.width - 2, 1), 0xFFFFE1u) << "RGB(255, 255, 225)";
    int dark = 0;
    for (int y = 1; y < picture.height - 1; ++y)
        for (int x = 1; x < picture.width - 1; ++x)
            dark += IsDark(picture.At(x, y)) ? 1 : 0; // the glyphs' edges are smoothed
    EXPECT_GT(dark, 20) << "black text";
    // Column 1 is the first one inside the left border; a glyph drawn without the gap could leave
    // pure black there.
    for (int y = 1; y < picture.height - 1; ++y)
        EXPECT_NE(picture.At(1, y), 0x000000u) << "the text starts a pixel inside the border, row " << y;
}

TEST_F(PopupTest, WhileTheHostHidesTheModuleThePopupIsNeverShown)
{
    // The setting must be in place and the application registered before the pop-up is built,
    // since its constructor is what normally shows it.
    application.settings = &settings;
    settings.visible = FALSE;
    RegisterApplication();
    VYR::Popup popup(nullptr, POINT{200, 200}, VYR::String(kShort));
    EXPECT_TRUE(IsWindow(popup.GetHandle())) << "it exists";
    EXPECT_FALSE(IsWindowVisible(popup.GetHandle()));
    popup.Create();
    EXPECT_FALSE(IsWindowVisible(popup.GetHandle())) << "creating it again shows nothing either";
}

} // namespace
