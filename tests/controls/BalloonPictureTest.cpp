// What a balloon looks like, classic and themed, with its stem on each side: title with icon,
// close button, content and link, each where the layout puts it and in the colours it names,
// and the whole compared with a picture kept beside the test.
#include "BalloonFixture.h"

#include "platform/comctl/StockIcons.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PictureComparison.h"
#include "platform/gdi/Regions.h"
#include "platform/win32/WindowSnapshot.h"

#include <string>

namespace {

using namespace WTL::BalloonOption;

constexpr std::uint32_t kInfoBackground = 0xFFFFE1; // RGB(255, 255, 225)
constexpr std::uint32_t kClassicLink = 0x000084;
// The inner shadow over the frame: each text channel / 3 + 2 x (background channel / 3) outside,
// each background channel / 3 + 170 along the far edges.
constexpr std::uint32_t kShadowDark = 0xAAAA96;
constexpr std::uint32_t kShadowLight = 0xFFFFF5;

struct Look {
    const char* name;
    bool themed;
    POINT anchor;
    bool stemUp;
};

class BalloonPictureTest : public BalloonFixture, public testing::WithParamInterface<Look> {};

TEST_P(BalloonPictureTest, LooksAsItsPicture)
{
    const Look& look = GetParam();
    PlatformVisualStyles::SetAppThemed(look.themed);
    WTL::CBalloonHelp balloon;
    balloon.SetStockIcon(SIID_WARNING);
    balloon.mLinkText = u"Tell me more";
    MoveTo(look.anchor);
    ASSERT_TRUE(balloon.Create(owner, u"Invalid time", u"The recording time must be\nshorter than the interval.",
                               &look.anchor, kShowInstantly | kCloseButton | kInnerShadow | kClickableLink));
    EventQueue::RunDue();
    HWND window = balloon.m_hWnd;

    PlatformWindows::WindowPicture picture;
    std::string error;
    ASSERT_TRUE(PlatformWindows::SnapshotWindow(window, picture, error)) << error;
    RECT rect{};
    GetWindowRect(window, &rect);
    const POINT tip = {look.anchor.x - rect.left, look.anchor.y - rect.top};
    EXPECT_EQ(tip.y, look.stemUp ? 1 : picture.height - 2);
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    origin = {origin.x - rect.left, origin.y - rect.top};

    if (!look.themed) {
        // The frame with its shadow follows the region; the body is the tooltip background;
        // the link is dark blue and underlined.
        const int middle = look.stemUp ? (20 + picture.height) / 2 : (picture.height - 20) / 2;
        EXPECT_EQ(picture.At(0, middle), kShadowDark);
        EXPECT_EQ(picture.At(picture.width - 1, middle), kShadowLight);
        EXPECT_EQ(picture.At(origin.x - 4, origin.y + client.bottom / 2), kInfoBackground);
        EXPECT_EQ(picture.At(origin.x + client.right - 20, origin.y + 20), kInfoBackground);
        bool linkColour = false;
        for (int x = origin.x; x < origin.x + 60; ++x)
            linkColour = linkColour || picture.At(x, origin.y + client.bottom - 1) == kClassicLink;
        EXPECT_TRUE(linkColour) << "the link's underline along the client area's bottom";
    }
    // The icon at the title's left, 2 pixels down at 96 dpi, leaves the corner in the background.
    EXPECT_NE(picture.At(origin.x + 8, origin.y + 2 + 8), picture.At(origin.x + 8, origin.y + 1 + 20));

    std::string difference;
    const std::string name = look.name;
    EXPECT_TRUE(MatchesPicture(picture.View(), std::string(RECURRA_TEST_PICTURES) + "/balloon-" + name + ".png",
                               "balloon-" + name + "-drawn.png", difference))
        << difference;
}

// WM_PRINT draws what the window shows, frame and client, into any context.
class BalloonPrintTest : public BalloonFixture {};

TEST_F(BalloonPrintTest, PrintingDrawsWhatTheWindowShows)
{
    PlatformVisualStyles::SetAppThemed(false);
    WTL::CBalloonHelp balloon;
    const POINT anchor{400, 300};
    MoveTo(anchor);
    ASSERT_TRUE(balloon.Create(owner, u"Title", u"Content", &anchor, kShowInstantly | kCloseButton | kInnerShadow));
    EventQueue::RunDue();
    HWND window = balloon.m_hWnd;
    PlatformWindows::WindowPicture picture;
    std::string error;
    ASSERT_TRUE(PlatformWindows::SnapshotWindow(window, picture, error)) << error;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.width, picture.height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_NONCLIENT | PRF_CLIENT);
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, shape), ERROR);
    int differing = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!PtInRegion(shape, x, y))
                continue;
            const COLORREF printed = GetPixel(memory, x, y);
            const std::uint32_t shown = picture.At(x, y);
            const COLORREF expected = RGB((shown >> 16) & 0xFF, (shown >> 8) & 0xFF, shown & 0xFF);
            differing += printed != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    DeleteObject(shape);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

INSTANTIATE_TEST_SUITE_P(EachLookAndSide, BalloonPictureTest,
                         testing::Values(Look{"classic-up-left", false, {400, 300}, true},
                                         Look{"classic-up-right", false, {1500, 300}, true},
                                         Look{"classic-down-left", false, {400, 800}, false},
                                         Look{"classic-down-right", false, {1500, 800}, false},
                                         Look{"themed-up-right", true, {1500, 300}, true},
                                         Look{"themed-down-left", true, {400, 800}, false}),
                         [](const testing::TestParamInfo<Look>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
