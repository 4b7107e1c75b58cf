// The error marker: where it sits and which icon it shows, the balloon that pointing at it or
// pressing it opens, its callback, and the tooltip mode's timing.
#include "ControlTestFrame.h"

#include "controls/ErrorProvider.h"
#include "controls/MonitorDpi.h"
#include "controls/Popup.h"
#include "platform/win32/Monitor.h"
#include "support/WindowPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using VYRControls::ErrorProvider;

constexpr int kMarker = 1155;
// The template's static: 8 x 7 dialog units at (20, 20) of the frame, which lies at (100, 100).
constexpr RECT kTemplate{20, 20, 32, 31};

class ErrorProviderTest : public ControlTestBase {
protected:
    void SetUp() override
    {
        // The base clears windows, queue and mouse first. The monitors are reset as well, since
        // one test sets a DPI of 144 that the next must not inherit.
        ControlTestBase::SetUp();
        PlatformMonitors::Reset();
        VYR::MonitorDpiTesting::Reset();
    }
    void TearDown() override
    {
        // The frame object goes before the base destroys whatever windows are left. The marker
        // pointer is dangling from here on.
        frame.reset();
        ControlTestBase::TearDown();
    }

    // Builds frame, marker and window in the order that binding needs. A test that calls it again
    // must reset the frame first, as the link test does.
    void Make(std::uint32_t style = VYRControls::kErrorProviderBalloon | VYRControls::kErrorProviderErrorIcon)
    {
        frame = std::make_unique<TControlTestFrame>(std::vector<TemplateChild>{{WC_STATICW, kMarker, kTemplate}});
        // The marker must exist before Create, because it finds its static by id while the frame
        // sets up its window. The frame owns it, so nothing here deletes it.
        marker = new ErrorProvider(frame.get(), kMarker);
        marker->mStyle = style;
        ASSERT_TRUE(frame->Create());
        marker->mTitle = u"Invalid Number of Days";
        marker->mContent = u"Number of days must be in the range 1 to 30.";
        marker->ShowWindow(SW_SHOW);
        EventQueue::RunDue();
    }
    // A mouse message straight to the marker, at a client point.
    void Send(UINT message, int x, int y) const
    {
        // Sent directly, the message reaches the marker even while a balloon holds the mouse.
        // MoveTo and Press go through the mouse and respect the capture.
        SendMessageW(marker->GetHandle(), message, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    // The balloon that holds the mouse, or null.
    static HWND Balloon() { return GetCapture(); }
    static std::u16string TextOf(HWND window)
    {
        // Holds 63 characters and the terminator; a longer text would come back cut.
        WCHAR text[64] = {};
        GetWindowTextW(window, text, 64);
        return text;
    }

    std::unique_ptr<TControlTestFrame> frame;
    ErrorProvider* marker = nullptr; // the frame's child
};

TEST_F(ErrorProviderTest, ItTakesTheIconsSizeWithItsBottomLeftCornerWhereTheTemplatesWas)
{
    Make();
    RECT rect{};
    GetWindowRect(marker->GetHandle(), &rect);
    // The frame's 100 plus the template's 20. The bottom is 100 + 31 = 131, so an icon 12 high
    // starts at 119, one pixel above the template's top.
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.bottom, 131);
    EXPECT_EQ(rect.right - rect.left, 12);
    EXPECT_EQ(rect.bottom - rect.top, 12);
    EXPECT_EQ(marker->Attr.W, 12) << "the template's size stays for the balloon";
    EXPECT_EQ(marker->Attr.H, 11);
    // A static without SS_NOTIFY lets mouse messages through to its parent, and the marker could
    // then be neither pointed at nor pressed.
    EXPECT_NE(GetWindowLongW(marker->GetHandle(), GWL_STYLE) & static_cast<LONG>(SS_NOTIFY), 0);
    ASSERT_NE(marker->mIcons, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(marker->mIcons), 3);
}

TEST_F(ErrorProviderTest, ItScalesWithTheMonitorsDpi)
{
    // Set before Make, because the marker has its size once it is created. 12 x 144 / 96 gives 18,
    // and with the bottom still at 131 the marker grows upwards.
    PlatformMonitors::SetDpi(PlatformMonitors::PrimaryMonitor(), 144);
    Make();
    RECT rect{};
    GetWindowRect(marker->GetHandle(), &rect);
    EXPECT_EQ(rect.right - rect.left, 18);
    EXPECT_EQ(rect.bottom - rect.top, 18);
    EXPECT_EQ(rect.bottom, 131);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(marker->mIcons, &width, &height));
    EXPECT_EQ(width, 18);
}

TEST_F(ErrorProviderTest, TheStyleKeepsOneIconAndOneMode)
{
    struct Case {
        std::uint32_t style;
        std::uint32_t settled;
    };
    // The bits as these cases use them: 0x01 balloon, 0x02 tooltip, 0x04 icon only, 0x08 error,
    // 0x10 warning, 0x20 information, 0x40 link. Where several of a kind are set one is kept, and
    // where none is set balloon and error are filled in. For example, 0x45 asks for balloon, icon
    // only and link: balloon wins, error is added, and the result is 0x49.
    const Case cases[] = {
        {0x18, 0x11},               // error and warning: warning
        {0x00, 0x09}, {0x26, 0x22}, // tooltip wins over icon only
        {0x45, 0x49},               // the link bit stays
        {0x2C, 0x0C},               // error comes before information
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorProvider::NormalisedStyle(c.style), c.settled) << std::hex << c.style;
}

TEST_F(ErrorProviderTest, PointingOpensABalloonWithTheTextsOnlyAfterTheMouseMovedMoreThanThreePixels)
{
    Make();
    // Counted once the frame and marker exist, so every window beyond this number is a balloon.
    const std::size_t windows = PlatformWindows::WindowCount();
    struct Step {
        int x, y;
        std::size_t balloons;
    };
    // From (0, 0) after construction, then from where the last balloon opened.
    const Step steps[] = {{2, 2, 0}, {5, 0, 1}, {8, 0, 1}, {9, 0, 2}, {9, 4, 3}};
    // The balloon opened at x = 5 sets the new starting point: 8 is only 3 away and opens none, 9
    // is 4 away and does. The last step moves 4 pixels down only, so height counts too. Earlier
    // balloons stay open, as Send does not go through them.
    for (const Step& step : steps) {
        Send(WM_MOUSEMOVE, step.x, step.y);
        EXPECT_EQ(PlatformWindows::WindowCount() - windows, step.balloons) << step.x << "," << step.y;
    }
    // The capture belongs to the balloon opened last, and its title doubles as its window text.
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(TextOf(Balloon()), u"Invalid Number of Days");
}

TEST_F(ErrorProviderTest, TheBalloonClosesWhenTheMouseLeavesTheTemplatesRectangle)
{
    Make();
    // Screen coordinates: the marker's corner is at (120, 119), so this is its client point (5,
    // 6), far enough from (0, 0) to open a balloon.
    MoveTo(125, 125);
    HWND balloon = Balloon();
    ASSERT_NE(balloon, nullptr);
    MoveTo(127, 126); // still on the marker
    EXPECT_TRUE(IsWindow(balloon));
    // The template's right edge is at 132 on the screen, so 160 is clearly outside it. The balloon
    // is closed from the loop, which needs a little time on the clock.
    MoveTo(160, 126);
    RunFor(10);
    EXPECT_FALSE(IsWindow(balloon)) << "closed and deleted itself";
    EXPECT_EQ(GetCapture(), nullptr);
}

// While its balloon holds the mouse, a press on the marker stays with the balloon: no second
// balloon opens over the first and the owner hears no click.
TEST_F(ErrorProviderTest, APressOnTheMarkerWhileItsBalloonShowsStaysWithTheBalloon)
{
    Make();
    int clicks = 0;
    marker->mOnClick = [&clicks] { ++clicks; };
    MoveTo(125, 125);
    HWND balloon = Balloon();
    ASSERT_NE(balloon, nullptr);
    // Counted with the balloon already open, so that a second one would show.
    const std::size_t windows = PlatformWindows::WindowCount();
    // Pressed through the mouse rather than with Send, because only then does the capture decide
    // who gets the press.
    Press();
    Release();
    EXPECT_EQ(PlatformWindows::WindowCount(), windows);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(GetCapture(), balloon);
}

TEST_F(ErrorProviderTest, EveryLeftPressCallsTheOwnerAndEveryPressOpensABalloon)
{
    Make();
    int clicks = 0;
    marker->mOnClick = [&clicks] { ++clicks; };
    const std::size_t windows = PlatformWindows::WindowCount();
    // All four presses go straight to the marker at the same point, past the balloons that already
    // hold the mouse, so each one opens another.
    Send(WM_LBUTTONDOWN, 5, 5);
    Send(WM_LBUTTONDOWN, 5, 5);
    Send(WM_RBUTTONDOWN, 5, 5);
    Send(WM_MBUTTONDOWN, 5, 5);
    // Only the two left presses call the owner; the right and middle ones just open balloons.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(PlatformWindows::WindowCount() - windows, 4u) << "no distance asked of a press";
    // The next move is therefore still measured from (0, 0), not from the pressed point (5, 5).
    EXPECT_EQ(marker->mLastMousePos.x, 0) << "a press does not move the place of the last balloon";
}

// The link line makes the balloon taller; without any of the three it opens as a plain one.
TEST_F(ErrorProviderTest, TheBalloonShowsTheLinkOnlyWithTheStyleItsTextAndItsAction)
{
    struct Case {
        const char* what;
        std::uint32_t style;
        const char16_t* link;
        bool action;
    };
    const Case cases[] = {
        {"all three", 0x49, u"More about the range", true},
        {"no link style", 0x09, u"More about the range", true},
        {"no text", 0x49, u"", true},
        {"no action", 0x49, u"More about the range", false},
    };
    std::vector<LONG> heights;
    for (const Case& c : cases) {
        // Each case gets a new frame and marker, so no link text or action is carried over from
        // the one before.
        Make(c.style);
        marker->mLinkText = c.link;
        if (c.action)
            marker->mOnLinkClick = [] {};
        // A press opens the balloon without any distance to cover, so the cases differ in nothing
        // but style, text and action.
        Send(WM_LBUTTONDOWN, 5, 5);
        ASSERT_NE(Balloon(), nullptr) << c.what;
        RECT rect{};
        GetWindowRect(Balloon(), &rect);
        heights.push_back(rect.bottom - rect.top);
        // Destroyed before the next case, whose Balloon() would otherwise find this one if its own
        // failed to open.
        DestroyWindow(Balloon());
        frame.reset();
    }
    // The heights are in the order of the cases. Equal heights in the last three mean that no room
    // is left for a link that is not shown.
    EXPECT_GT(heights[0], heights[1]);
    EXPECT_EQ(heights[2], heights[1]);
    EXPECT_EQ(heights[3], heights[1]);
}

TEST_F(ErrorProviderTest, InTooltipModeThePopupComesAfterFiftyMillisecondsAndGoesAfterFiveSecondsOrWhenTheMouseLeaves)
{
    Make(VYRControls::kErrorProviderTooltip | VYRControls::kErrorProviderWarningIcon);
    MoveTo(125, 125);
    // The move alone opens nothing in this mode; the popup waits for the time to pass.
    EXPECT_EQ(marker->mPopup, nullptr);
    RunFor(50);
    ASSERT_NE(marker->mPopup, nullptr);
    RECT popup{};
    GetWindowRect(marker->mPopup->GetHandle(), &popup);
    EXPECT_EQ(popup.left, 125 - 3 + 2);
    EXPECT_EQ(popup.top, 125 + 19 + 2);
    // 50 + 4950 = 5000 ms since the mouse came. The popup goes only when the count passes 5000, so
    // it takes the next 50 ms to close it.
    RunFor(4950);
    EXPECT_NE(marker->mPopup, nullptr) << "5000 ms counted";
    RunFor(50);
    EXPECT_EQ(marker->mPopup, nullptr) << "beyond 5000 ms";
    // The count starts afresh, but mPopupShown stays set until the mouse leaves, which is why the
    // move below brings nothing.
    EXPECT_EQ(marker->mHoverMs, 0);

    MoveTo(126, 125);
    RunFor(50);
    EXPECT_EQ(marker->mPopup, nullptr) << "shown once since the mouse came";
    // Outside the frame altogether, which starts at (100, 100). Ten milliseconds are enough to
    // notice it, less than the delay before a popup.
    MoveTo(20, 20);
    RunFor(10);
    EXPECT_FALSE(marker->mPopupShown) << "the mouse left";
    MoveTo(125, 125);
    RunFor(50);
    EXPECT_NE(marker->mPopup, nullptr);
    MoveTo(20, 20);
    RunFor(10);
    EXPECT_EQ(marker->mPopup, nullptr);
}

TEST_F(ErrorProviderTest, AnEmptyContentShowsNoPopup)
{
    Make(VYRControls::kErrorProviderTooltip);
    // Emptied after Make, which fills it. The title stays, so a title alone is not enough for a
    // popup.
    marker->mContent = u"";
    MoveTo(125, 125);
    // Four times the delay, so a popup that was merely late would be caught.
    RunFor(200);
    EXPECT_EQ(marker->mPopup, nullptr);
}

// Error, a style of error and warning (the warning shows), and information, on a dialog face.
TEST_F(ErrorProviderTest, ItShowsTheIconOfItsStyle)
{
    frame = std::make_unique<TControlTestFrame>(std::vector<TemplateChild>{
        {WC_STATICW, 1, {10, 10, 22, 21}}, {WC_STATICW, 2, {30, 10, 42, 21}}, {WC_STATICW, 3, {50, 10, 62, 21}}});
    // Wide and high enough for all three markers, of which the last ends at 62 and the lowest at
    // 21.
    frame->Attr.W = 70;
    frame->Attr.H = 30;
    const std::uint32_t styles[] = {0x9, 0x18, 0x21};
    // Ids count from 1 and styles from 0. As in Make, each marker is bound and given its style
    // before Create, and the frame owns it.
    for (int id = 1; id <= 3; ++id)
        (new ErrorProvider(frame.get(), id))->mStyle = styles[id - 1];
    ASSERT_TRUE(frame->Create());
    EventQueue::RunDue();
    EXPECT_TRUE(DrawsAsPicture(frame->GetHandle(), "error-providers"));
}

} // namespace
